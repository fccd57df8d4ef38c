/*
 * Turns an arrow's direction and cell count into a new pointer position, a shifted view rectangle,
 * or both. The pointer is first brought into the picture and then moved by whole cells of zoom
 * pixels. For a ruler corner, the cells that do not fit are passed on to the view rectangle.
 */
#include "ruler/core/view_keys.h"

#include <algorithm>

namespace corvelle {

namespace {

// The picture's span on one axis: lo <= p < hi.
struct span {
    int lo, hi;
};

// hi is at least border + 1, so the span holds one point even when the borders fill the view, and
// the clamp's bounds stay in order.
span picture_span(int size, int border) { return {border, std::max(border + 1, size - border)}; }

int into(int p, span s) { return std::clamp(p, s.lo, s.hi - 1); }

// The whole cells of zoom pixels (at most cells) that p can move in
// direction d and stay inside s.
int cells_inside(int p, int d, int cells, int zoom, span s) {
    if (d == 0 || zoom <= 0) return 0;
    // With hi = 385, p = 380 and zoom 2, the room is 4 pixels, so two cells fit.
    const int room = d > 0 ? s.hi - 1 - p : p - s.lo;
    return std::min(cells, room / zoom);
}

pixel_rect shifted(const pixel_rect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

pixel_point pointer_into_picture(pixel_point p, int width, int height, int border) {
    return {into(p.x, picture_span(width, border)), into(p.y, picture_span(height, border))};
}

pixel_point key_pointer_move(pixel_point p, key_direction d, int cells, int zoom, int width, int height,
                             int border) {
    const span sx = picture_span(width, border), sy = picture_span(height, border);
    const pixel_point in = pointer_into_picture(p, width, height, border);
    return {in.x + d.dx * cells_inside(in.x, d.dx, cells, zoom, sx) * zoom,
            in.y + d.dy * cells_inside(in.y, d.dy, cells, zoom, sy) * zoom};
}

corner_move key_corner_move(pixel_point p, const pixel_rect& view, key_direction d, int cells, int zoom, int width,
                            int height, int border) {
    const span sx = picture_span(width, border), sy = picture_span(height, border);
    const pixel_point in = pointer_into_picture(p, width, height, border);
    const int mx = cells_inside(in.x, d.dx, cells, zoom, sx), my = cells_inside(in.y, d.dy, cells, zoom, sy);
    // Ten cells asked for with two that fit leave eight to scroll; an axis the arrow does not use
    // leaves none.
    const int rest_x = d.dx == 0 ? 0 : cells - mx, rest_y = d.dy == 0 ? 0 : cells - my;
    return {{in.x + d.dx * mx * zoom, in.y + d.dy * my * zoom},
            shifted(view, d.dx * rest_x * zoom, d.dy * rest_y * zoom)};
}

pixel_rect key_hand_move(const pixel_rect& view, key_direction d, int cells, int zoom) {
    return shifted(view, -d.dx * cells * zoom, -d.dy * cells * zoom);
}

}  // namespace corvelle
