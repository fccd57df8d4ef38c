// Start-up decisions that need no window system: the command line, the
// main window's size and its first position.
#pragma once

namespace corvelle {

// Only the exact word "min" starts the program minimised.
bool starts_minimised(const wchar_t* command_line);

struct system_metrics_for_size {
    int cx_border, cx_edge;
    int cy_size, cy_menu_size, cy_border, cy_edge;
};

struct size { int width, height; };

// 576 x 318 client pixels at 96 DPI, grown with the DPI, plus borders,
// edges, caption buttons and menu.
size main_window_size(const system_metrics_for_size& m, int dpi = 96);

struct start_position {
    int x, y;
    bool write_back;  // the position was centred and is stored at once
};

// Stored (0, 0) means "not placed yet": centre on the screen. Any other
// pair, -1 included, is used unchanged.
start_position choose_start_position(int stored_x, int stored_y, int screen_cx, int screen_cy, size window);

}  // namespace corvelle
