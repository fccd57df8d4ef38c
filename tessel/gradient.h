// The tessel_gradient window class's object.
#pragma once
#include "tessel/control_base.h"

namespace tessel {

control_base* make_gradient();

}  // namespace tessel
