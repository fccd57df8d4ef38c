// The still copy of the screen behind the capture view, and the magnified
// cache round the view rectangle that every paint copies from.
#pragma once
#include <windows.h>

#include "ruler/core/view_geometry.h"
#include "ruler/memory_picture.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace corvelle {

enum class copy_picture { screen, cache };

// A capture carried from one view to another: the screen copy and where
// the view stood on it.
struct kept_capture {
    std::unique_ptr<memory_picture> copy;
    view_geometry geometry;
};

class screen_copy {
public:
    screen_copy() = default;
    ~screen_copy() { release(); }
    screen_copy(const screen_copy&) = delete;
    screen_copy& operator=(const screen_copy&) = delete;

    // Test seam: a picture for which this answers true is not made, as if
    // the system had refused the memory. Never set otherwise.
    static bool (*allocation_fault)(copy_picture picture);

    const view_geometry& geometry() const { return geometry_; }
    bool has_capture() const { return geometry_.has_capture; }
    int zoom() const { return geometry_.zoom; }
    const pixel_rect& view() const { return geometry_.view; }
    // Null while no cache could be made: paints then magnify from the copy.
    HDC cache_dc() const { return cache_.dc; }
    // How often the screen was magnified into the cache.
    int magnifications() const { return magnifications_; }
    // The copy's pixel (x, y), counted from its top-left, as 0xRRGGBB;
    // nothing outside the copy or without one.
    std::optional<std::uint32_t> pixel(int x, int y) const;

    // Copies the whole virtual screen and shows it from screen point (x, y),
    // which may lie left of or above the primary monitor. False when the
    // screen could not be copied: the previous capture stays as it was,
    // picture and view together.
    bool capture_at(int x, int y, int zoom, int width, int height, int border);
    // Clamps, and magnifies afresh only when the zoom changed or the view
    // left the cache, or when the cache could not be made the last time.
    void set_zoom_and_view(int zoom, const pixel_rect& view);
    // Stretches the screen pixels behind part of the picture area (client
    // coordinates) into dc, for a paint without a cache; dc is clipped to
    // the part by the caller.
    void magnify_onto(HDC dc, const RECT& part, int border) const;
    void release();

    // Gives the capture away; this copy then holds none.
    kept_capture hand_over();
    // Shows a capture handed over in a view of this size (resize_view).
    void take_over(kept_capture kept, int width, int height, int border);

private:
    // The virtual screen copied, in screen coordinates; empty when no copy
    // could be made, and the previous one is kept.
    std::optional<pixel_rect> grab_screen();
    void build_cache();
    static bool make(memory_picture& picture, copy_picture which, HDC compatible_with, int width, int height);

    view_geometry geometry_;
    std::unique_ptr<memory_picture> copy_;
    memory_picture cache_;
    int cache_width_ = 0, cache_height_ = 0;  // the bitmap's size, at least the cache's
    int magnifications_ = 0;
};

}  // namespace corvelle
