// The five window classes, in registration order: each one's name, the
// maker of its windows' objects and the cursor its class carries.
#pragma once
#include "tessel/control_base.h"
#include "tessel/controller.h"
#include "tessel/gradient.h"
#include "tessel/picker.h"
#include "tessel/slider.h"
#include "tessel/tessel.h"
#include "tessel/well.h"

#include <iterator>

namespace tessel {

enum class class_cursor {
    arrow,
    // The picker's drag cursor: when our own ring cursor loads the class
    // carries none (the picker sets its cursor on every move); otherwise
    // the drag cursor is IDC_CROSS and the class keeps the arrow.
    picker_drag,
};

struct control_class {
    const char* name;
    control_base* (*make)();  // a new object, or null when out of memory
    class_cursor cursor;
};

constexpr control_class control_classes[] = {
    {TESSEL_CLASS_WELL, make_well, class_cursor::arrow},
    {TESSEL_CLASS_SLIDER, make_slider, class_cursor::arrow},
    {TESSEL_CLASS_PICKER, make_picker, class_cursor::picker_drag},
    {TESSEL_CLASS_GRADIENT, make_gradient, class_cursor::arrow},
    {TESSEL_CLASS_CONTROLLER, make_controller, class_cursor::arrow},
};
constexpr int control_class_count = int(std::size(control_classes));

// The class of that name, matched without regard to case, or null.
const control_class* find_control_class(const char* name);

}  // namespace tessel
