#include "tessel/picker.h"

#include <new>

namespace tessel {

namespace {

// Not built yet: a bare control on the shared base.
class picker : public passive_control {
public:
    void paint(const PAINTSTRUCT&) override {}
};

}  // namespace

control_base* make_picker() { return new (std::nothrow) picker(); }

}  // namespace tessel
