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

// The window's title bar, taken as its top grip pixels, can be reached on
// the monitor (its whole rectangle: a taskbar may stand over it): at least
// grip pixels of its width lie across the monitor, it ends above the
// monitor's bottom, and it does not lie wholly above the monitor's top.
bool within_reach(int x, int y, size window, const desktop_rect& monitor, int grip);

// Stored (0, 0) means "not placed yet": centre on the primary monitor. So
// does a pair that leaves the title bar out of reach of every monitor (a
// monitor that is gone). Any other pair, -1 included, is used unchanged.
start_position choose_start_position(int stored_x, int stored_y, const monitor_areas& primary, size window,
                                     const std::vector<monitor_areas>& monitors, int grip);

// The name of a kernel object that keeps to one program per desktop of a
// user's session ("instance", "started"): in the session's namespace, the
// desktop's name in it with any backslash, which would make a path of it,
// replaced.
std::wstring instance_object_name(const std::wstring& desktop, const wchar_t* what);

}  // namespace corvelle
