#include "tessel/controls.h"

#include "tessel/controller.h"
#include "tessel/gradient.h"
#include "tessel/picker.h"
#include "tessel/slider.h"
#include "tessel/well.h"

namespace tessel {

control_base* make_control(int class_index) {
    switch (class_index) {
        case 0: return make_well();
        case 1: return make_slider();
        case 2: return make_picker();
        case 3: return make_gradient();
        case 4: return make_controller();
        default: return nullptr;
    }
}

}  // namespace tessel
