#include "tessel/controls.h"

#include <new>

namespace tessel {

namespace {

// The controls' own behaviours (strips, field, swatch, linking) are not
// built yet; for now each class is a bare control on the shared base.
class bare_control : public passive_control {
public:
    void paint(const PAINTSTRUCT&) override {}
};

}  // namespace

control_base* make_control(int class_index) {
    if (class_index < 0 || class_index >= class_count) return nullptr;
    return new (std::nothrow) bare_control();
}

}  // namespace tessel
