/*
 * Pure rectangle arithmetic: zoom, border and span give the side e of the captured square, e and
 * the pointer place it, and the placed area decides both the frame round it and the corner the
 * lens takes. The overloads without a monitor pass a rectangle starting at (0, 0) to the monitor
 * versions, so both follow one rule. No state is kept here: the caller passes the current lens
 * side back in, and that is how the lens stays put while the area is clear of both corners.
 */
#include "ruler/core/capture_area.h"

#include "ruler/core/desktop_layout.h"
#include "ui/core/dpi_scale.h"

namespace corvelle {

namespace {

// The centre on one axis, kept between low + e / 2 and high - e / 2.
int centre_on_axis(int q, int e, int low, int high) {
    // With e = 32 on an axis from 0 to 1920 the centre stays within 16 to 1904, so the area runs
    // from 0 to 32 at one end and from 1888 to 1920 at the other.
    if (q < low + e / 2) return low + e / 2;
    if (q > high - e / 2) return high - e / 2;
    return q;
}

// Outer size of a lens with its frame, and the screen margin, plus the
// frame's own margin and pointer slack: the band in which a lens must go.
int lens_band(int lens_extent) { return lens_extent + 2 * lens_frame_width + lens_screen_margin + 3; }

}  // namespace

int capture_area_size(int zoom, int border, int span) { return zoom > 0 ? lens_size(border, span) / zoom : 0; }

int lens_size(int border, int span) { return span - 2 * border; }

pixel_rect capture_area_at(pixel_point pointer, int e, int screen_width, int screen_height) {
    return capture_area_at(pointer, e, {0, 0, screen_width, screen_height});
}

pixel_rect capture_area_at(pixel_point pointer, int e, const pixel_rect& monitor) {
    const int half = e / 2;
    // The offset goes in before the clamp, so it cannot push the area over the edge: a pointer at
    // 1919 becomes 1924 and then, for e = 32, 1904.
    const int cx = centre_on_axis(pointer.x + capture_pointer_offset, e, monitor.left, monitor.right);
    const int cy = centre_on_axis(pointer.y + capture_pointer_offset, e, monitor.top, monitor.bottom);
    return {cx - half, cy - half, cx + half, cy + half};
}

pixel_rect grown_by(const pixel_rect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

pixel_rect capture_frame_rect(const pixel_rect& area) { return grown_by(area, capture_frame_margin); }

pixel_rect capture_frame_rect(const pixel_rect& area, const std::vector<pixel_rect>& monitors) {
    const int m = capture_frame_margin;
    const pixel_rect& a = area;
    // A line counts as shown when the monitors cover it together, so one that crosses from a
    // monitor to its neighbour passes. Each line is only as long as the area's side; the frame's
    // corner pixels are not tested.
    auto shows = [&](const pixel_rect& line) { return uncovered_parts(line, monitors).empty(); };
    return {shows({a.left - m, a.top, a.left, a.bottom}) ? a.left - m : a.left,
            shows({a.left, a.top - m, a.right, a.top}) ? a.top - m : a.top,
            shows({a.right, a.top, a.right + m, a.bottom}) ? a.right + m : a.right,
            shows({a.left, a.bottom, a.right, a.bottom + m}) ? a.bottom + m : a.bottom};
}

lens_rects lens_rects_for(int screen_width, int lens_width, int lens_height) {
    // A bottom of 0 does no harm, as the corners are worked out from left, top and right alone.
    return lens_rects_for({0, 0, screen_width, 0}, lens_width, lens_height);
}

lens_rects lens_rects_for(const pixel_rect& monitor, int lens_width, int lens_height) {
    const int in = lens_frame_width + lens_screen_margin;
    const int top = monitor.top + in;
    return {{monitor.left + in, top, monitor.left + in + lens_width, top + lens_height},
            {monitor.right - in - lens_width, top, monitor.right - in, top + lens_height}};
}

lens_side lens_side_for(const pixel_rect& area, lens_side current, int screen_width, int lens_width,
                        int lens_height) {
    return lens_side_for(area, current, {0, 0, screen_width, 0}, lens_width, lens_height);
}

lens_side lens_side_for(const pixel_rect& area, lens_side current, const pixel_rect& monitor, int lens_width,
                        int lens_height) {
    const bool near = area.top - monitor.top < lens_band(lens_height);
    // A lens of 224 has a band of 224 + 2 + 3 + 3 = 232. The right edge is tested first, so on a
    // monitor too narrow to clear both bands the lens goes left.
    if (near && monitor.right - area.right < lens_band(lens_width)) return lens_side::left;
    if (near && area.left - monitor.left < lens_band(lens_width)) return lens_side::right;
    return current;
}

int capture_view_span_at_dpi(int view_dpi) { return scale_for_dpi(capture_view_picture_span, view_dpi); }

int lens_size_at_dpi(int border, int monitor_dpi) { return lens_size(border, capture_view_span_at_dpi(monitor_dpi)); }

lens_place lens_on_monitor(const pixel_rect& area, lens_side current, const dpi_monitor& monitor, int border) {
    // One size serves the side rule and the corners, so the band that is tested fits the lens that
    // is placed.
    const int size = lens_size_at_dpi(border, monitor.dpi);
    const lens_side side = lens_side_for(area, current, monitor.bounds, size, size);
    const lens_rects corners = lens_rects_for(monitor.bounds, size, size);
    return {side, side == lens_side::left ? corners.left : corners.right};
}

int lens_ratio(const pixel_rect& lens, const pixel_rect& area) {
    // Both differences are taken left minus right, so their signs cancel: -224 / -56 is 4. An area
    // of no width gives 0 instead of a division by zero.
    const int across = area.left - area.right;
    return across ? (lens.left - lens.right) / across : 0;
}

}  // namespace corvelle
