// The tessel_well window class's object: a framed swatch of one colour.
#pragma once
#include "tessel/control_base.h"

namespace tessel {

control_base* make_well();

}  // namespace tessel
