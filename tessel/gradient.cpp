#include "tessel/gradient.h"

#include <new>

namespace tessel {

namespace {

// Not built yet: a bare control on the shared base.
class gradient : public passive_control {
public:
    void paint(const PAINTSTRUCT&) override {}
};

}  // namespace

control_base* make_gradient() { return new (std::nothrow) gradient(); }

}  // namespace tessel
