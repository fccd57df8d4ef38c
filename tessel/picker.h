// The tessel_picker window class's object: the two-dimensional colour
// field, which holds the colour of a linked set.
#pragma once
#include "tessel/control_base.h"

namespace tessel {

control_base* make_picker();

}  // namespace tessel
