// The four colour controls of the colour tab, made from tessel.dll's
// classes on the colour pane and shared with the ruler pane, so that both
// tabs work on one colour.
#pragma once
#include "panel/core/kept_colour.h"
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
    kept_colour kept;  // the colour last given to them, as given
    // The program's own sets under way: a notification that comes while
    // none is reports a control the user moved.
    int program_sets = 0;
};

// Creates the slider, the controller, the well and the picker field on
// the pane, in that order, tells each the layout's DPI, and links them
// through the controller. Raises winexception when a control cannot be
// made.
color_controls* create_color_controls(HINSTANCE instance, HWND pane);

// The colour both panes show and save: the one last given while the
// controls still show what they made of it, else the controller's.
COLORREF current_colour(color_controls& set);
// TSM_SETCOLOR to the controller, the colour kept as given.
void give_colour(color_controls& set, COLORREF colour);
// TSM_SETHUE, TSM_SETSATURATION or TSM_SETBRIGHTNESS to the picker field.
void set_picker_value(color_controls& set, UINT message, int value);
// Whether the controller's notification now comes from a control the user
// moved (a drag, click or key), not from a set of the program's.
bool moved_by_user(const color_controls& set);
// TSM_SETMODE to the controller (mode with its flags); the colour stays
// the one shown before, given again in the new mode.
void set_mode_keeping_colour(color_controls& set, int mode);

}  // namespace corvelle
