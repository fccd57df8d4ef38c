// The "Color Picker" tab's pane (class_cpicker): the colour controls, the
// six mode radio buttons, "Hide" and the editable controls bar, keeping
// hsbrgb and currentcolor in step with the controls.
#pragma once
#include "panel/recent_menu.h"

#include <windows.h>

#include <memory>

namespace corvelle {

struct color_controls;

// Children of the pane.
constexpr int IDC_MODE_HUE = 7500;
constexpr int IDC_MODE_SATURATION = 7501;
constexpr int IDC_MODE_BRIGHTNESS = 7502;
constexpr int IDC_MODE_RED = 7503;
constexpr int IDC_MODE_GREEN = 7504;
constexpr int IDC_MODE_BLUE = 7505;
constexpr int IDC_HTML_LABEL = 7600;
constexpr int IDC_HIDE = 7800;

// The pane's creation record, owned by its creator.
struct picker_pane_params {
    int x = 9, y = 29, width = 548, height = 266;
    HWND main_window = nullptr;            // minimised by "Hide"
    int* colour_settings = nullptr;        // hsbrgb, then htmlformat and currentcolor (pane_setting order)
    int* copy_action = nullptr;
    color_controls* controls = nullptr;    // filled in once the controls exist, before MSG_PANE_INIT
    recent_list recent;                    // filled in with the controls
};

// What the pane's creator keeps of it.
struct picker_pane_window {
    HWND window = nullptr;
    picker_pane_params params;
};

// Registers class_cpicker if needed and creates the pane on the tab
// control, shown. Raises winexception when a window cannot be made.
std::unique_ptr<picker_pane_window> create_picker_pane(HINSTANCE instance, HWND tab_control, HWND main_window,
                                               int* colour_settings, int* copy_action);

}  // namespace corvelle
