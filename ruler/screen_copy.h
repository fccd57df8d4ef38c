// The still copy of the screen behind the capture view, and the magnified
// cache round the view rectangle that every paint copies from.
#pragma once
#include <windows.h>

#include "ruler/core/view_geometry.h"
#include "ruler/memory_picture.h"

namespace corvelle {

class screen_copy {
public:
    screen_copy() = default;
    ~screen_copy() { release(); }
    screen_copy(const screen_copy&) = delete;
    screen_copy& operator=(const screen_copy&) = delete;

    const view_geometry& geometry() const { return geometry_; }
    bool has_capture() const { return geometry_.has_capture; }
    int zoom() const { return geometry_.zoom; }
    const pixel_rect& view() const { return geometry_.view; }
    HDC cache_dc() const { return cache_.dc; }
    // How often the screen was magnified into the cache.
    int magnifications() const { return magnifications_; }

    // Copies the whole virtual screen and shows it from screen point (x, y),
    // which may lie left of or above the primary monitor.
    void capture_at(int x, int y, int zoom, int width, int height, int border);
    // Clamps, and magnifies afresh only when the zoom changed or the view
    // left the cache.
    void set_zoom_and_view(int zoom, const pixel_rect& view);
    void release();

private:
    // The virtual screen copied, in screen coordinates.
    pixel_rect grab_screen();
    void build_cache();

    view_geometry geometry_;
    memory_picture copy_;
    memory_picture cache_;
    int cache_width_ = 0, cache_height_ = 0;  // the bitmap's size, at least the cache's
    int magnifications_ = 0;
};

}  // namespace corvelle
