/*
 * Places a window by plain integer arithmetic, working out the horizontal and vertical positions
 * independently.
 */
#include "ui/core/desktop_rect.h"

namespace corvelle {

namespace {
int kept_edge(int low, int high, int area_low, int area_high) {
    const int kept = high > area_high ? area_high - (high - low) : low;
    // The low edge is checked last so that it wins: in 0..100, a window at 50..200 moves to -50,
    // then to 0.
    return kept < area_low ? area_low : kept;
}
}  // namespace

desktop_point centred_in(const desktop_rect& area, int width, int height) {
    return {area.left + (area.width() - width) / 2, area.top + (area.height() - height) / 2};
}

desktop_point kept_inside(const desktop_rect& area, const desktop_rect& window) {
    return {kept_edge(window.left, window.right, area.left, area.right),
            kept_edge(window.top, window.bottom, area.top, area.bottom)};
}

}  // namespace corvelle
