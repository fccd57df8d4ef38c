/*
 * Turns an arrow key into a step on one axis and returns the clamped position, leaving the actual
 * move to the caller.
 */
#include "ruler/core/capture_keys.h"

#include <algorithm>

namespace corvelle {

pixel_point pointer_after_arrow(pixel_point pointer, arrow_key key, bool shift, const pixel_rect& screen) {
    const int step = shift ? capture_key_shift_step : capture_key_step;
    int dx = 0, dy = 0;
    switch (key) {
        case arrow_key::left: dx = -step; break;
        case arrow_key::right: dx = step; break;
        case arrow_key::up: dy = -step; break;
        case arrow_key::down: dy = step; break;
    }
    // An empty screen has no pixel to keep to: the pointer stays.
    if (screen.right <= screen.left || screen.bottom <= screen.top) return pointer;
    // std::clamp needs low <= high, which the check above ensures. From x = 1915 on a 1920 wide
    // screen, a step of 10 stops at 1919.
    return {std::clamp(pointer.x + dx, screen.left, screen.right - 1),
            std::clamp(pointer.y + dy, screen.top, screen.bottom - 1)};
}

}  // namespace corvelle
