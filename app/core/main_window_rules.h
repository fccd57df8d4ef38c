// Decisions of the main window that need no window system: tab wrap, the
// View menu's mark and the position recorded for the next start.
#pragma once
#include "ui/core/desktop_rect.h"

namespace corvelle {

// With n tabs: above n - 1 becomes 0, below 0 becomes n - 1. Wide, so a
// stored index at the end of the int range can still be stepped by one.
int wrap_tab_index(long long value, int tab_count);

// The View command to mark for a tab index; 0 when none is.
int view_command_for_tab(int tab_index, int ruler_command, int picker_command);

struct window_edges { int left, top, right, bottom; };
struct position { int x, y; };

// Kept on the monitor the window is on or nearest to (the whole monitor,
// taskbar or not): flush with its right or bottom edge when the window
// reaches past it, never beyond its left or top. A minimised window
// records 0, 0 (it opens centred next time) wherever the system parks it:
// Windows at -32000, Wine without a window manager at the bottom of the
// screen.
position recorded_position(const window_edges& window, const monitor_areas& monitor, bool minimised);

// Where the window, laid out at the screen's DPI, opens on the monitor its
// stored place is on. At 96 DPI the place stands, partly off or not. At
// another DPI the window grew from a place chosen for its 96-DPI size, so
// it is moved in by the least distance until it lies wholly on the
// monitor; one larger than the monitor keeps its top-left corner on it.
position kept_on_monitor_at_dpi(const window_edges& window, const monitor_areas& monitor, int dpi);

}  // namespace corvelle
