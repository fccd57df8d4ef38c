// The full-screen toolbar (class_fsrulertoolbar): a floating palette over
// the capture view in full-screen mode that picks the tool, goes back to
// windowed mode and shows the selection's size and the last picked
// colour's HTML code, each with a copy button. Dragged by its top strip.
#pragma once
#include "ruler/ruler_toolbar_ids.h"

#include <windows.h>

namespace corvelle {

struct color_controls;

// Made and owned by the capture view; it outlives the toolbar.
struct fullscreen_toolbar_params {
    int* current_action = nullptr;
    // The selection's size, written by the view before each MSG_FS_SHOW_SIZE.
    int width = 0, height = 0;
    int margin = 15;  // the toolbar keeps this far from the view's edges
    HWND main_window = nullptr;  // receives MSG_COPY_TEXT
    int* copy_action = nullptr;
    // The colour controls, whose picker field gives the H, S, B of Copy as.
    color_controls* const* controls = nullptr;
    // The ruler's figures in a one-line strip under the HTML field, set by
    // the view before each show; the toolbar grows by that line only then.
    bool figures_line = false;
};

constexpr int fullscreen_toolbar_width = 84, fullscreen_toolbar_height = 270;
// The figures strip's line, at 96 DPI, added below the toolbar's height.
constexpr int fullscreen_figures_line = 18;

// Registers the class if needed and creates the toolbar hidden, a child of
// the view. It sends the view MSG_LEAVE_FULLSCREEN. Raises winexception.
HWND create_fullscreen_toolbar(HINSTANCE instance, HWND view, fullscreen_toolbar_params* params);

// Moves the toolbar to its default place, the view's top-right corner
// inside the margin, and shows it.
void show_fullscreen_toolbar(HWND toolbar);

// MSG_FS_SHOW_FIGURES: the strip's text (lParam a zero-terminated wide text).

}  // namespace corvelle
