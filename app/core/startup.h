// Start-up decisions that need no window system: the command line, the
// main window's size and its first position.
#pragma once
#include "ui/core/desktop_rect.h"

#include <string>
#include <vector>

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

// A monitor's work area: the monitor without the taskbar.
using work_area = desktop_rect;

// The window's title bar can be reached in the area: at least grip
// pixels of the window's width lie across it, the top edge is at least
// grip pixels above its bottom, and at least grip pixels of the window
// show below its top.
bool within_reach(int x, int y, size window, const work_area& area, int grip);

// Stored (0, 0) means "not placed yet": centre in the primary monitor's
// work area. So does a pair that leaves the window out of reach of every
// work area (a monitor that is gone). Any other pair, -1 included, is
// used unchanged.
start_position choose_start_position(int stored_x, int stored_y, const work_area& primary, size window,
                                     const std::vector<work_area>& work_areas, int grip);

// The name of a kernel object that keeps to one program per desktop of a
// user's session ("instance", "started"): in the session's namespace, the
// desktop's name in it with any backslash, which would make a path of it,
// replaced.
std::wstring instance_object_name(const std::wstring& desktop, const wchar_t* what);

}  // namespace corvelle
