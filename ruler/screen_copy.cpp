#include "ruler/screen_copy.h"

#include "ruler/core/magnify.h"
#include "ruler/desktop.h"
#include "handles/handles.h"

#include <cstddef>

namespace corvelle {

pixel_rect screen_copy::grab_screen() {
    const desktop d = current_desktop();
    const int width = d.bounds.right - d.bounds.left;
    const int height = d.bounds.bottom - d.bounds.top;
    geometry_.screen_width = width;
    geometry_.screen_height = height;
    const window_dc screen(nullptr);
    if (copy_.make_dib(screen.get(), width, height)) copy_desktop(copy_.dc, d);
    geometry_.has_capture = true;
    return d.bounds;
}

void screen_copy::build_cache() {
    const pixel_rect& c = geometry_.cache;
    const int zoom = geometry_.zoom;
    const screen_area from = cache_source(c, zoom);
    if (!copy_.bits || from.width <= 0 || from.height <= 0) return;
    const int width = c.right - c.left, height = c.bottom - c.top;
    // A large bitmap costs far more to make than to fill, so one that holds
    // the new cache is written over, unless it is four times too large.
    const bool fits = width <= cache_width_ && height <= cache_height_;
    const bool wasteful = double(width) * height * 4 < double(cache_width_) * cache_height_;
    if (!cache_.bits || !fits || wasteful) {
        cache_width_ = cache_height_ = 0;
        if (!cache_.make_dib(copy_.dc, width, height)) return;
        cache_width_ = width;
        cache_height_ = height;
    }
    GdiFlush();  // the grab's copy is done before its pixels are read
    const pixel_view source = {copy_.bits + std::ptrdiff_t(from.y) * geometry_.screen_width + from.x,
                               geometry_.screen_width};
    magnify(source, from.width, from.height, {cache_.bits, cache_width_}, zoom);
    ++magnifications_;
}

void screen_copy::capture_at(int x, int y, int zoom, int width, int height, int border) {
    const pixel_rect desktop = grab_screen();
    corvelle::capture_at(geometry_, x, y, zoom, width, height, border, desktop);
    build_cache();
}

void screen_copy::set_zoom_and_view(int zoom, const pixel_rect& view) {
    if (corvelle::set_zoom_and_view(geometry_, zoom, view)) build_cache();
}

void screen_copy::release() {
    cache_.release();
    cache_width_ = cache_height_ = 0;
    copy_.release();
}

}  // namespace corvelle
