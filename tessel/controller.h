// The tessel_controller window class's object: an invisible coordinator
// that keeps a picker, slider and well (or three sliders and a well) on
// one colour and one mode, applies an optional palette and reports the
// colour to its parent.
#pragma once
#include "tessel/control_base.h"

namespace tessel {

control_base* make_controller();

}  // namespace tessel
