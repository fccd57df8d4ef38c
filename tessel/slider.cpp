#include "tessel/slider.h"

#include <new>

namespace tessel {

namespace {

// Not built yet: a bare control on the shared base.
class slider : public passive_control {
public:
    void paint(const PAINTSTRUCT&) override {}
};

}  // namespace

control_base* make_slider() { return new (std::nothrow) slider(); }

}  // namespace tessel
