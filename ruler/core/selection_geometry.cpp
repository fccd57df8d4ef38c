/*
 * Tracks a dragged selection in screen pixels and turns it into an outline in view coordinates.
 * Starting a selection stores the border, zoom and view that later updates use to map the pointer,
 * and each drawing refreshes them. The maximum coordinates must be set before the start, since
 * every corner is clamped to them.
 */
#include "ruler/core/selection_geometry.h"

#include <cstdlib>

namespace corvelle {

namespace {

int clamp_to(int v, int largest) { return v < 1 ? 1 : (v > largest ? largest : v); }

// The smaller end moves out by one block (the second when equal) so that
// the outline covers whole magnified pixels on both sides.
void widen(int& a, int& b, int zoom) {
    // Coordinates are 1-based, so x * zoom is the far edge of its block. At zoom 4, columns 3 and
    // 5 give 12 and 20, widened to 8 and 20: three blocks, whichever corner is the anchor.
    if (a < b) a -= zoom;
    else b -= zoom;
    if (a > b) {
        const int t = a;
        a = b;
        b = t;
    }
}

}  // namespace

int selection_coordinate(int p, int origin, int border, int zoom, int largest) {
    return clamp_to(screen_at(p, origin, border, zoom) + 1, largest);
}

void start_selection(ruler_selection& s, int px, int py, int border, int zoom, const pixel_rect& view) {
    s.visible = true;
    s.border = border;
    s.zoom = zoom;
    s.view = view;
    s.x1 = s.x2 = selection_coordinate(px, view.left, border, zoom, s.max_x);
    s.y1 = s.y2 = selection_coordinate(py, view.top, border, zoom, s.max_y);
}

void update_selection(ruler_selection& s, int px, int py) {
    s.x2 = selection_coordinate(px, s.view.left, s.border, s.zoom, s.max_x);
    s.y2 = selection_coordinate(py, s.view.top, s.border, s.zoom, s.max_y);
    // Dragging back onto the anchor hides the selection, and moving off it shows it again.
    s.visible = !(s.x2 == s.x1 && s.y2 == s.y1);
}

selection_size size_of(const ruler_selection& s) {
    return {std::abs(s.x2 - s.x1) + 1, std::abs(s.y2 - s.y1) + 1};
}

selection_size shown_size(selection_size size) {
    if (size.width == 1 && size.height == 1) return {0, 0};
    return size;
}

std::optional<pixel_rect> draw_selection(ruler_selection& s, int zoom, const pixel_rect& view,
                                         int border) {
    // Stored before the visibility test, so a hidden selection also follows the latest view.
    s.border = border;
    s.zoom = zoom;
    s.view = view;
    if (!s.visible) return std::nullopt;
    int xa = s.x1 * zoom - view.left + border;
    int xb = s.x2 * zoom - view.left + border;
    int ya = s.y1 * zoom - view.top + border;
    int yb = s.y2 * zoom - view.top + border;
    widen(xa, xb, zoom);
    widen(ya, yb, zoom);
    return pixel_rect{xa, ya, xb, yb};
}

}  // namespace corvelle
