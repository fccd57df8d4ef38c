// The four colour controls of the colour tab, made from tessel.dll's
// classes on the colour pane and shared with the ruler pane, so that both
// tabs work on one colour.
#pragma once
#include "ui/window_record.h"

#include <windows.h>

namespace corvelle {

// Control ids of the set, which the panes also use to tell who notified.
constexpr int IDC_CONTROLLER = 7000;
constexpr int IDC_WELL = 7001;
constexpr int IDC_PICKER_FIELD = 7002;
constexpr int IDC_SLIDER = 7003;

struct color_controls {
    window_record controller, picker, slider, well;
};

// Creates the slider, the controller, the well and the picker field on
// the pane, in that order, and links them through the controller. Raises
// winexception when a control cannot be made.
color_controls* create_color_controls(HINSTANCE instance, HWND pane);

}  // namespace corvelle
