// The keys of capture mode, free of windows.h: an arrow moves the pointer
// by one screen pixel, with Shift by ten, and never off the virtual screen.
#pragma once
#include "ruler/core/view_geometry.h"

namespace corvelle {

enum class arrow_key { left, right, up, down };

constexpr int capture_key_step = 1;
constexpr int capture_key_shift_step = 10;

// The pointer after the arrow, kept inside screen (right and bottom
// exclusive, so the last pixel is right - 1, bottom - 1).
pixel_point pointer_after_arrow(pixel_point pointer, arrow_key key, bool shift, const pixel_rect& screen);

}  // namespace corvelle
