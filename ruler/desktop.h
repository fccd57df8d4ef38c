// The desktop as the system shows it now: the virtual screen round every
// monitor, and a copy of it with black where no monitor shows.
#pragma once
#include <windows.h>

#include "ruler/core/view_geometry.h"

#include <vector>

namespace corvelle {

struct desktop {
    pixel_rect bounds;  // the virtual screen, in screen coordinates
    std::vector<pixel_rect> monitors;
};

// One monitor, the primary, when the system lists none.
desktop current_desktop();

// Copies the virtual screen into dc from (0, 0); the parts that no
// monitor covers come out black, whatever the display holds there. False
// when the screen could not be read.
bool copy_desktop(HDC dc, const desktop& d);

}  // namespace corvelle
