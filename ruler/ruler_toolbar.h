// The windowed ruler toolbar (class_prtoolbar, "Pixel Ruler"): a column in
// the ruler pane that starts a capture, picks the tool, enters full screen
// and shows the selection's size with a copy button for each number.
#pragma once
#include "ruler/ruler_toolbar_ids.h"

#include <windows.h>

#include <memory>

namespace corvelle {

// The toolbar's creation record, made by the ruler pane.
struct ruler_toolbar_params {
    int x = 274, y = 4, width = 60, height = 266;
    HWND main_window = nullptr;  // receives MSG_COPY_TEXT
    int* copy_action = nullptr;
    int* current_action = nullptr;
};

struct ruler_toolbar_window {
    HWND window = nullptr;
    std::unique_ptr<ruler_toolbar_params> params;
};

// Registers the class if needed and creates the toolbar, shown, as a child
// of the pane. The pane is sent MSG_CAPTURE_BEGIN, MSG_CAPTURE_TRACK,
// MSG_CAPTURE_END and MSG_ENTER_FULLSCREEN; it sends MSG_SHOW_SIZE.
// Raises winexception when a window cannot be made.
std::unique_ptr<ruler_toolbar_window> create_ruler_toolbar(HINSTANCE instance, HWND pane, HWND main_window,
                                                           int* copy_action, int* current_action);

}  // namespace corvelle
