#include "ruler/screen_copy.h"

namespace corvelle {

void screen_copy::grab_screen() {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    geometry_.screen_width = width;
    geometry_.screen_height = height;
    HDC screen = GetDC(nullptr);
    if (copy_.make(screen, width, height)) BitBlt(copy_.dc, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ReleaseDC(nullptr, screen);
    geometry_.has_capture = true;
}

void screen_copy::build_cache() {
    const pixel_rect& c = geometry_.cache;
    const int zoom = geometry_.zoom;
    if (!copy_.dc || !cache_.make(copy_.dc, c.right - c.left, c.bottom - c.top)) return;
    const screen_area from = cache_source(c, zoom);
    StretchBlt(cache_.dc, 0, 0, from.width * zoom, from.height * zoom, copy_.dc, from.x, from.y, from.width,
               from.height, SRCCOPY);
    ++magnifications_;
}

void screen_copy::capture_at(int x, int y, int zoom, int width, int height, int border) {
    grab_screen();
    corvelle::capture_at(geometry_, x, y, zoom, width, height, border, geometry_.screen_width,
                         geometry_.screen_height);
    build_cache();
}

void screen_copy::set_zoom_and_view(int zoom, const pixel_rect& view) {
    if (corvelle::set_zoom_and_view(geometry_, zoom, view)) build_cache();
}

void screen_copy::release() {
    cache_.release();
    copy_.release();
}

}  // namespace corvelle
