// The ruler pane's swatch (class_cvwell): the last picked colour in a
// grey frame. The pane writes the colour into the record and asks for a
// repaint with MSG_SWATCH_REPAINT.
#pragma once
#include <windows.h>

#include <memory>

namespace corvelle {

// Shares its number with the pane's MSG_PANE_INIT; it goes to the swatch.
constexpr UINT MSG_SWATCH_REPAINT = 25710;

struct picked_color_well_params {
    int x = 348, y = 4, width = 98, height = 60;
    COLORREF colour = 0;
};

struct picked_color_well_window {
    HWND window = nullptr;
    std::unique_ptr<picked_color_well_params> params;
};

// Registers class_cvwell if needed and makes the swatch, shown, as a child
// of parent. Raises winexception when no window is made.
std::unique_ptr<picked_color_well_window> create_picked_color_well(HINSTANCE instance, HWND parent);

}  // namespace corvelle
