#include "ruler/screen_copy.h"

#include "ruler/core/magnify.h"
#include "ruler/desktop.h"
#include "handles/handles.h"

#include <cstddef>

namespace corvelle {

bool (*screen_copy::allocation_fault)(copy_picture) = nullptr;

bool screen_copy::make(memory_picture& picture, copy_picture which, HDC compatible_with, int width, int height) {
    if (allocation_fault && allocation_fault(which)) {
        picture.release();
        return false;
    }
    return picture.make_dib(compatible_with, width, height);
}

std::optional<pixel_rect> screen_copy::grab_screen() {
    const desktop d = current_desktop();
    const int width = d.bounds.right - d.bounds.left;
    const int height = d.bounds.bottom - d.bounds.top;
    // Made beside the old copy, which goes only once the new one is whole.
    auto fresh = std::make_unique<memory_picture>();
    const window_dc screen(nullptr);
    if (!make(*fresh, copy_picture::screen, screen.get(), width, height) || !copy_desktop(fresh->dc, d))
        return std::nullopt;
    copy_ = std::move(fresh);
    return d.bounds;
}

void screen_copy::build_cache() {
    const pixel_rect& c = geometry_.cache;
    const int zoom = geometry_.zoom;
    const screen_area from = cache_source(c, zoom);
    if (!copy_ || from.width <= 0 || from.height <= 0) return;
    const int width = c.right - c.left, height = c.bottom - c.top;
    // A large bitmap costs far more to make than to fill, so one that holds
    // the new cache is written over, unless it is four times too large.
    const bool fits = width <= cache_width_ && height <= cache_height_;
    const bool wasteful = double(width) * height * 4 < double(cache_width_) * cache_height_;
    if (!cache_.bits || !fits || wasteful) {
        cache_width_ = cache_height_ = 0;
        // Refused: paints magnify from the copy meanwhile, and the next
        // setting of the view tries again.
        if (!make(cache_, copy_picture::cache, copy_->dc, width, height)) return;
        cache_width_ = width;
        cache_height_ = height;
    }
    GdiFlush();  // the grab's copy is done before its pixels are read
    const pixel_view source = {copy_->bits + std::ptrdiff_t(from.y) * geometry_.screen_width + from.x,
                               geometry_.screen_width};
    magnify(source, from.width, from.height, {cache_.bits, cache_width_}, zoom);
    ++magnifications_;
}

bool screen_copy::capture_at(int x, int y, int zoom, int width, int height, int border) {
    const std::optional<pixel_rect> desktop = grab_screen();
    if (!desktop) return false;
    corvelle::capture_at(geometry_, x, y, zoom, width, height, border, *desktop);
    build_cache();
    return true;
}

void screen_copy::set_zoom_and_view(int zoom, const pixel_rect& view) {
    const bool moved_out = corvelle::set_zoom_and_view(geometry_, zoom, view);
    const bool missing = geometry_.has_capture && !cache_.dc;
    // A cache tried again is one round the view of now.
    if (missing && !moved_out) renew_cache(geometry_);
    if (moved_out || missing) build_cache();
}

void screen_copy::magnify_onto(HDC dc, const RECT& part, int border) const {
    if (!copy_) return;
    const int z = geometry_.zoom;
    const magnified_part m =
        screen_behind({int(part.left), int(part.top), int(part.right), int(part.bottom)}, geometry_, border);
    StretchBlt(dc, m.at.x, m.at.y, m.from.width * z, m.from.height * z, copy_->dc, m.from.x, m.from.y, m.from.width,
               m.from.height, SRCCOPY);
}

kept_capture screen_copy::hand_over() {
    kept_capture kept{std::move(copy_), geometry_};
    release();
    geometry_ = {};
    return kept;
}

void screen_copy::take_over(kept_capture kept, int width, int height, int border) {
    if (!kept.copy || !kept.geometry.has_capture) return;
    release();
    copy_ = std::move(kept.copy);
    geometry_ = kept.geometry;
    resize_view(geometry_, width, height, border);
    build_cache();
}

std::optional<std::uint32_t> screen_copy::pixel(int x, int y) const {
    const view_geometry& g = geometry_;
    if (!copy_ || !copy_->bits || x < 0 || y < 0 || x >= g.screen_width || y >= g.screen_height) return std::nullopt;
    GdiFlush();  // the grab has written every pixel
    return copy_->bits[std::ptrdiff_t(y) * g.screen_width + x] & 0xFFFFFFu;
}

void screen_copy::release() {
    cache_.release();
    cache_width_ = cache_height_ = 0;
    copy_.reset();
}

}  // namespace corvelle
