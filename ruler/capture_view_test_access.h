// What tests and benchmarks read of a capture view and the hook they set
// in it; the program itself uses none of this.
#pragma once
#include <windows.h>

#include "ruler/core/view_geometry.h"

#include <functional>

namespace corvelle {

// What a view shows and has done so far, for tests and benchmarks.
struct capture_view_state {
    int zoom = 1;
    pixel_rect view{0, 0, 0, 0};  // magnified, from the primary monitor's top-left
    int magnifications = 0;       // screen copies magnified into the cache
    int paints = 0;
    RECT last_paint = {};         // the update rectangle of the last paint
};
capture_view_state capture_view_state_of(HWND view);

// Runs hook at the end of each auto-scroll step the view performs, after
// its paint, as if that paint took its time.
void set_auto_scroll_step_hook(HWND view, std::function<void()> hook);

}  // namespace corvelle
