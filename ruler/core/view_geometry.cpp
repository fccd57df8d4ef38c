/*
 * Keeps the view rectangle, the cache rectangle round it and the offset between them in step, and
 * converts between client, magnified and screen coordinates. A capture stores the screen size
 * first, because clamping the view and trimming the cache both read it. Later zooms and pans go
 * through set_zoom_and_view, which moves the cache only when the zoom changed or the view left it.
 * Nothing is drawn here; the caller learns from the result that the cache's pixels are out of
 * date.
 */
#include "ruler/core/view_geometry.h"

#include <algorithm>
#include <cstdint>

namespace corvelle {

int effective_border(bool full_screen, int windowed_border) {
    return full_screen ? view_full_screen_border : windowed_border;
}

bool is_view_zoom(int zoom) {
    return zoom == 1 || zoom == 2 || zoom == 4 || zoom == 8 || zoom == 16;
}

// The setting is an exponent: 3 gives 1 << 3 = 8. The range test also keeps a negative shift count
// out.
int zoom_of_default(int defzoom) { return defzoom >= 0 && defzoom <= 4 ? 1 << defzoom : 1; }

// -7 at zoom 4 becomes -4, as -7 % 4 is -3. zoom must not be 0.
int trunc_to_zoom(int v, int zoom) { return v - v % zoom; }

pixel_rect cache_rect(const pixel_rect& view, int zoom) {
    const int w = (view.right - view.left) / 2;
    const int h = (view.bottom - view.top) / 2;
    // A view from 110 to 310 at zoom 8 has w = 100, so 10 and 410 are truncated to 8 and 408.
    return {trunc_to_zoom(view.left - w, zoom), trunc_to_zoom(view.top - h, zoom),
            trunc_to_zoom(view.right + w, zoom), trunc_to_zoom(view.bottom + h, zoom)};
}

pixel_rect cache_on_screen(const pixel_rect& view, int zoom, int screen_width, int screen_height) {
    const pixel_rect c = cache_rect(view, zoom);
    // The magnified screen size is itself a multiple of zoom, so trimmed edges still fall on whole
    // screen pixels.
    return {std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, screen_width * zoom),
            std::min(c.bottom, screen_height * zoom)};
}

screen_area cache_source(const pixel_rect& cache, int zoom) {
    // The divisions are exact as long as the cache's edges are multiples of zoom, as cache_rect
    // and cache_on_screen leave them.
    return {cache.left / zoom, cache.top / zoom, (cache.right - cache.left) / zoom,
            (cache.bottom - cache.top) / zoom};
}

pixel_rect clamp_to_magnified_screen(pixel_rect r, int screen_width, int screen_height, int zoom) {
    const int right_edge = screen_width * zoom;
    const int bottom_edge = screen_height * zoom;
    const int right_overhang = r.right - right_edge;
    const int bottom_overhang = r.bottom - bottom_edge;
    if (r.left < 0) {
        r.right -= r.left;
        r.left = 0;
    }
    if (r.top < 0) {
        r.bottom -= r.top;
        r.top = 0;
    }
    if (r.right > right_edge) {
        // On a magnified screen 1000 wide, 900 to 1100 becomes 800 to 1000. The too wide -50 to
        // 1100 is first shifted to 0 to 1150, then ends as -100 to 1000.
        r.left -= right_overhang;
        r.right = right_edge;
    }
    if (r.bottom > bottom_edge) {
        r.top -= bottom_overhang;
        r.bottom = bottom_edge;
    }
    return r;
}

bool set_zoom_and_view(view_geometry& g, int zoom, const pixel_rect& r) {
    const int old_zoom = g.zoom;
    g.zoom = zoom;
    g.view = clamp_to_magnified_screen(r, g.screen_width, g.screen_height, zoom);
    const pixel_rect& v = g.view;
    // The clamped view is compared, not the requested rectangle. Without a capture there is no
    // cache to move, and the result is false.
    const bool rebuild = g.has_capture &&
                         (zoom != old_zoom || v.left < g.cache.left || v.top < g.cache.top ||
                          v.bottom > g.cache.bottom || v.right > g.cache.right);
    if (rebuild) g.cache = cache_on_screen(v, zoom, g.screen_width, g.screen_height);
    // A pan inside the cache changes the offsets too, so they are taken whether or not the cache
    // moved.
    g.offset_x = v.left - g.cache.left;
    g.offset_y = v.top - g.cache.top;
    return rebuild;
}

pixel_rect view_rect_at(int left, int top, int width, int height, int border) {
    return {left, top, left + width - 2 * border, top + height - 2 * border};
}

void capture_at(view_geometry& g, int x, int y, int zoom, int width, int height, int border,
                int screen_width, int screen_height) {
    g.screen_width = screen_width;
    g.screen_height = screen_height;
    g.has_capture = true;
    // The clamp reads the screen size from g, so the size must be stored before this call.
    set_zoom_and_view(g, zoom, view_rect_at(x * zoom, y * zoom, width, height, border));
    // The new screen copy is magnified afresh whatever the old cache held.
    renew_cache(g);
}

void renew_cache(view_geometry& g) {
    // Uses g.view as it stands, without clamping it. The offsets follow, since they depend on the
    // new cache.
    g.cache = cache_on_screen(g.view, g.zoom, g.screen_width, g.screen_height);
    g.offset_x = g.view.left - g.cache.left;
    g.offset_y = g.view.top - g.cache.top;
}

void resize_view(view_geometry& g, int width, int height, int border) {
    // The result can be ignored because the cache is renewed in either case.
    set_zoom_and_view(g, g.zoom, view_rect_at(g.view.left, g.view.top, width, height, border));
    renew_cache(g);
}

namespace {

// Division truncates, so -1 / 4 is 0; a remainder with differing signs takes one off and gives the
// floor, -1.
int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int ceil_div(int a, int b) { return -floor_div(-a, b); }

}  // namespace

magnified_part screen_behind(const pixel_rect& part, const view_geometry& g, int border) {
    const int z = g.zoom;
    // first rounds down and end rounds up, so pixels that are partly covered count: magnified 6 to
    // 13 at zoom 4 gives first 1 and end 4.
    auto first = [&](int p, int origin, int size) {
        return std::clamp(floor_div(magnified_at(p, origin, border), z), 0, size);
    };
    auto end = [&](int p, int origin, int size) {
        return std::clamp(ceil_div(magnified_at(p, origin, border), z), 0, size);
    };
    const int x0 = first(part.left, g.view.left, g.screen_width), y0 = first(part.top, g.view.top, g.screen_height);
    // Keeps the width from going negative when part's right lies left of its left.
    const int x1 = std::max(x0, end(part.right, g.view.left, g.screen_width));
    const int y1 = std::max(y0, end(part.bottom, g.view.top, g.screen_height));
    // The first block can start up to zoom - 1 client pixels before part, as pixel 1 at zoom 4
    // starts at 4 when part starts at 6.
    return {{x0, y0, x1 - x0, y1 - y0}, {view_at(x0 * z, g.view.left, border), view_at(y0 * z, g.view.top, border)}};
}

void capture_at(view_geometry& g, int x, int y, int zoom, int width, int height, int border,
                const pixel_rect& desktop) {
    g.origin = {desktop.left, desktop.top};
    // With a desktop whose left is -1920, screen x -1900 becomes column 20 of the copy.
    capture_at(g, x - desktop.left, y - desktop.top, zoom, width, height, border, desktop.right - desktop.left,
               desktop.bottom - desktop.top);
}

pixel_rect ruler_view(const view_geometry& g) {
    // The origin is in screen pixels and must be scaled first: -1920 at zoom 2 shifts the
    // rectangle by -3840.
    const int dx = g.origin.x * g.zoom, dy = g.origin.y * g.zoom;
    return {g.view.left + dx, g.view.top + dy, g.view.right + dx, g.view.bottom + dy};
}

pixel_point capture_point(unsigned long long wparam) {
    // The 16-bit signed step extends the sign, so a low word of 0xFFF0 gives -16 and not 65520.
    return {std::int16_t(std::uint16_t(wparam & 0xFFFF)),
            std::int16_t(std::uint16_t((wparam >> 16) & 0xFFFF))};
}

int magnified_at(int p, int origin, int border) { return origin + p - border; }

int screen_at(int p, int origin, int border, int zoom) {
    return magnified_at(p, origin, border) / zoom;
}

int view_at(int magnified, int origin, int border) { return magnified - origin + border; }

pixel_point screen_pixel_at(pixel_point p, const pixel_rect& view, int border, int zoom) {
    return {screen_at(p.x, view.left, border, zoom), screen_at(p.y, view.top, border, zoom)};
}

bool in_picture(int px, int py, int width, int height, int border) {
    return px >= border && px < width - border && py >= border && py < height - border;
}

bool strictly_in_picture(int px, int py, int width, int height, int border) {
    return px > border && px < width - border && py > border && py < height - border;
}

bool in_corner_square(int px, int py, int width, int border) {
    // All four tests are strict, so a border of 15 gives a square of 14 x 14 pixels.
    return width - border < px && px < width && 0 < py && py < border;
}

press_area classify_press(int px, int py, int width, int height, int border, bool has_capture) {
    // Tested first, because the square lies in the border and would otherwise count as outside.
    if (has_capture && in_corner_square(px, py, width, border)) return press_area::corner_square;
    if (!in_picture(px, py, width, height, border)) return press_area::outside;
    return press_area::picture;
}

std::optional<zoom_change> zoom_about_point(const pixel_rect& view, int zoom, int border, int px,
                                            int py, bool zoom_in) {
    const int new_zoom = zoom_in ? zoom * 2 : zoom / 2;
    // Zooming in from 16 gives 32 and zooming out from 1 gives 0; both are refused here.
    if (new_zoom < view_zoom_min || new_zoom > view_zoom_max) return std::nullopt;
    const int w = view.right - view.left;
    const int h = view.bottom - view.top;
    const int mx = magnified_at(px, view.left, border);
    const int my = magnified_at(py, view.top, border);
    const int cx = zoom_in ? mx * 2 : mx / 2;
    const int cy = zoom_in ? my * 2 : my / 2;
    // A click at magnified 100 moves to 200 when zooming in; with w = 300 the new view runs from
    // 50 to 350.
    const int left = cx - w / 2;
    const int top = cy - h / 2;
    return zoom_change{new_zoom, {left, top, left + w, top + h}};
}

pixel_rect hand_drag_rect(const pixel_rect& at_press, pixel_point press, pixel_point now) {
    const int dx = now.x - press.x;
    const int dy = now.y - press.y;
    // The difference is taken from the rectangle at the press, not from the last step, so no error
    // builds up during a drag. The pointer going 10 right moves the view 10 left.
    return {at_press.left - dx, at_press.top - dy, at_press.right - dx, at_press.bottom - dy};
}

}  // namespace corvelle
