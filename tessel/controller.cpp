#include "tessel/controller.h"

#include <new>

namespace tessel {

namespace {

// Not built yet: a bare control on the shared base.
class controller : public passive_control {
public:
    void paint(const PAINTSTRUCT&) override {}
};

}  // namespace

control_base* make_controller() { return new (std::nothrow) controller(); }

}  // namespace tessel
