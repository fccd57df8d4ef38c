#include "tessel/well.h"

#include <new>

namespace tessel {

namespace {

// Not built yet: a bare control on the shared base.
class well : public passive_control {
public:
    void paint(const PAINTSTRUCT&) override {}
};

}  // namespace

control_base* make_well() { return new (std::nothrow) well(); }

}  // namespace tessel
