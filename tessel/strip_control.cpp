/*
 * Keeps a strip control's layout, strip pixels and back buffer at one size and paints through
 * them. Both create and later size changes go through resize, which asks the derived class for its
 * layout; paint has the derived class compose the picture off screen, then draw over the copied
 * result.
 */
#include "tessel/strip_control.h"

#include "tessel/core/draw_geometry.h"
#include "tessel/drawing.h"

#include <new>

namespace tessel {

bool strip_surface::resize(int cx, int cy, const strip_layout& layout) {
    layout_ = layout;
    try {
        strip_.assign(size_t(layout.length), 0);
    } catch (const std::bad_alloc&) {
        // An empty strip and a released buffer make ready() false, so present draws nothing.
        strip_.clear();
        buffer_.release();
        return false;
    }
    return buffer_.resize(cx, cy);
}

// row(0) is the top screen row, and the negative stride steps down the screen: at width 74, each
// next row lies 74 pixels earlier in memory.
void strip_surface::place() const {
    // The DIB is bottom-up: screen row 0 is its last memory row.
    const pixel_view view{buffer_.row(0), buffer_.width(), buffer_.height(), -std::ptrdiff_t(buffer_.width())};
    place_strip(strip_.data(), layout_, view);
}

bool strip_control::create(HWND window, const CREATESTRUCTA& cs) {
    if (!control_base::create(window, cs)) return false;
    // Flags and marker size must be set before resize, whose layout_for call may read them. Style
    // 0xB003 gives flags 0xB000.
    flags_ = style_ & 0xFF00;
    marker_size_ = marker_size_of(style_);
    return resize(cs.cx, cs.cy);
}

bool strip_control::resize(int cx, int cy) {
    // In create this makes a window without area fail.
    if (cx <= 0 || cy <= 0) return false;
    control_base::resize(cx, cy);
    return surface_.resize(cx, cy, layout_for(cx, cy));
}

void strip_control::paint(const PAINTSTRUCT& ps) {
    RECT area;
    if (!IntersectRect(&area, &ps.rcPaint, &client_rect_)) return;
    // Only the part to repaint is drawn and copied: a moved marker
    // repaints its bands, not the whole control.
    surface_.present(ps.hdc, area, [&](HDC dc) {
        // With this clip compose may draw the whole picture, and pixels outside the area stay
        // untouched.
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        compose(dc);
    });
    paint_over(ps.hdc);
}

void fill_system(HDC dc, const RECT& r, int colour_index) {
    // System colour brushes are shared and never deleted.
    FillRect(dc, &r, GetSysColorBrush(colour_index));
}

void draw_strip_markers(HDC dc, const strip_layout& layout, int offset, COLORREF pen, COLORREF brush) {
    const box& f = layout.frame;
    const int a = layout.marker_size;
    if (layout.horizontal) {
        const int x = layout.strip.left + offset;
        if (layout.marks_before) draw_marker(dc, x, f.top - 2, marker_down, a, pen, brush);
        if (layout.marks_after) draw_marker(dc, x, f.bottom + 2, marker_up, a, pen, brush);
    } else {
        const int y = layout.strip.top + offset;
        if (layout.marks_before) draw_marker(dc, f.left - 2, y, marker_right, a, pen, brush);
        if (layout.marks_after) draw_marker(dc, f.right + 2, y, marker_left, a, pen, brush);
    }
}

}  // namespace tessel
