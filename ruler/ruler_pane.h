// The "Eyedropper and Pixel Ruler" tab's pane (class_cruler): the capture
// view, the ruler toolbar, the swatch of the last picked colour, the
// read-only controls bar and "Hide". It passes picked colours to the
// settings, the colour tab and the swatch, runs capture mode for the
// toolbar and switches the view to full screen.
#pragma once
#include "panel/recent_menu.h"

#include <windows.h>

#include <memory>

namespace corvelle {

struct color_controls;

// Children of the pane besides the view, the toolbar and the bars.
constexpr int IDC_RULER_HTML_LABEL = 7600;
constexpr int IDC_RULER_HIDE = 7800;

// The pane's creation record, made and owned by the pane container.
struct ruler_pane_params {
    int x = 9, y = 29, width = 548, height = 266;
    HWND main_window = nullptr;
    bool* side_rulers = nullptr;
    int* current_action = nullptr;
    int* colour_settings = nullptr;  // hsbrgb, htmlformat, currentcolor (pane_setting order)
    int* copy_action = nullptr;
    int default_zoom = 0;            // the defzoom setting, 0 to 4
    color_controls* controls = nullptr;  // filled in by the container before MSG_PANE_INIT
    recent_list recent;                  // filled in with the controls
    bool* status_ruler = nullptr;        // the statusruler setting, filled in with the controls
    HWND view = nullptr;                 // the capture view, filled in by the pane
};

// What the pane's creator keeps of it.
struct ruler_pane_window {
    HWND window = nullptr;
    ruler_pane_params params;
};

// Registers class_cruler if needed and creates the pane on the tab
// control, shown. Raises winexception when a window cannot be made.
std::unique_ptr<ruler_pane_window> create_ruler_pane(HINSTANCE instance, HWND tab_control, HWND main_window,
                                              bool* side_rulers, int* current_action, int* colour_settings,
                                              int* copy_action, int default_zoom);

}  // namespace corvelle
