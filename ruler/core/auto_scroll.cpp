/*
 * Grades the pointer's distance outside the picture into a signed speed class per axis and shifts
 * the view rectangle by the matching step.
 */
#include "ruler/core/auto_scroll.h"

namespace corvelle {

int scroll_direction(int i, int n) {
    // The tests ascend, so each needs only an upper limit. The two sides differ by one: -5 already
    // gives -2, while n + 5 still gives 1.
    if (i <= -10) return -3;
    if (i <= -5) return -2;
    if (i <= -1) return -1;
    if (i <= n) return 0;
    if (i <= n + 5) return 1;
    if (i <= n + 9) return 2;
    return 3;
}

scroll_directions auto_scroll_directions(int px, int py, int width, int height, int border) {
    return {scroll_direction(px - border, width - 2 * border),
            scroll_direction(py - border, height - 2 * border)};
}

int scroll_step(int direction, int zoom) {
    static const int screen_pixels[] = {0, 1, 4, 10};
    const int magnitude = direction < 0 ? -direction : direction;
    // Scaling by zoom keeps moves to whole screen pixels: direction -2 at zoom 4 gives -16.
    const int step = screen_pixels[magnitude > 3 ? 3 : magnitude] * zoom;
    return direction < 0 ? -step : step;
}

pixel_rect auto_scroll_step(const pixel_rect& view, scroll_directions d, int zoom) {
    const int w = view.right - view.left;
    const int h = view.bottom - view.top;
    const int left = view.left + scroll_step(d.dx, zoom);
    const int top = view.top + scroll_step(d.dy, zoom);
    return {left, top, left + w, top + h};
}

}  // namespace corvelle
