// The desktop of one or more monitors, free of windows.h: the virtual
// screen round them all, the monitor a point is on, and the parts of the
// virtual screen that no monitor covers. Rectangles are in screen
// coordinates, where the primary monitor's top-left is (0, 0).
#pragma once
#include "ruler/core/view_geometry.h"

#include <vector>

namespace corvelle {

// The smallest rectangle holding every monitor; empty (all 0) for none.
pixel_rect virtual_screen_of(const std::vector<pixel_rect>& monitors);

// The monitor holding p, else the one nearest to it; (0, 0, 0, 0) for none.
pixel_rect monitor_at(const std::vector<pixel_rect>& monitors, pixel_point p);

// What is left of bounds once the monitors are taken out of it, as
// rectangles that do not overlap.
std::vector<pixel_rect> uncovered_parts(const pixel_rect& bounds, const std::vector<pixel_rect>& monitors);

pixel_rect moved_by(const pixel_rect& r, int dx, int dy);

}  // namespace corvelle
