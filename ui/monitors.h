// The desktop's monitors as the window system reports them: the one a
// window is on or nearest to, the primary one, and every one.
#pragma once
#include "ui/core/desktop_rect.h"

#include <windows.h>

#include <vector>

namespace corvelle {

// The monitor the window is on or nearest to; the primary one for no window.
monitor_areas monitor_of_window(HWND window);
// The monitor the rectangle lies on most, or the one nearest to it.
monitor_areas monitor_of_rect(const RECT& r);
monitor_areas primary_monitor();
// Every monitor of the desktop; the primary screen alone when the system
// lists none.
std::vector<monitor_areas> every_monitor();

}  // namespace corvelle
