// The tessel_picker window class's object: the two-dimensional colour
// field, which holds the colour of a linked set.
#pragma once
#include "tessel/control_base.h"

namespace tessel {

control_base* make_picker();

// How many times the picker of this window has filled its field; -1 for
// any other window. For tests of pickers registered from this module.
int field_fills_of(HWND window);

}  // namespace tessel
