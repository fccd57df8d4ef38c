// The colour value panel (class_сcontrolsbar): hue to black and the HTML
// code of the shared colour in framed edits, with a copy button. In an
// editable bar every keystroke is checked and applied at once.
#pragma once
#include "panel/controls_bar_ids.h"

#include <windows.h>

#include <memory>

namespace corvelle {

struct color_controls;

// The bar's creation record, made by its creator.
struct controls_bar_params {
    HWND target = nullptr;            // receives MSG_COPY_TEXT: the main window
    int* copy_action = nullptr;
    unsigned char editable = 1;
    int width = 161, height = 185;
    // Set by the owning pane before every MSG_FIELDS_REFRESH.
    int* colour_settings = nullptr;   // hsbrgb, htmlformat, currentcolor (pane_setting order)
    color_controls* controls = nullptr;
    // The refresh follows a control the user moved: typed values are no
    // longer held as shown.
    bool moved_by_user = false;
};

struct controls_bar_window {
    HWND window = nullptr;
    std::unique_ptr<controls_bar_params> params;
};

// Registers the class if needed and creates the bar at (x, y), shown.
// Raises winexception when a window cannot be made.
std::unique_ptr<controls_bar_window> create_controls_bar(HINSTANCE instance, HWND parent, HWND target, int* copy_action,
                                                         bool editable, int x, int y);

}  // namespace corvelle
