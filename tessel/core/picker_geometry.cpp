/*
 * Turns a picker's size into frame and field rectangles, then maps both ways between field pixels
 * and component pairs. Points and keys yield pairs held inside the ranges, and marker_centre takes
 * a pair back to a pixel from which ring_bounds gives the area to repaint. Nothing is stored
 * between calls.
 */
#include "tessel/core/picker_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessel {

picker_layout picker_layout_for(int cx, int cy, int inset, int dpi) {
    // With n = 3 and cx = 100 the frame spans 2..97 and the field 4..95, leaving four pixels on
    // either side.
    const int n = scale_to_dpi(inset, dpi);
    picker_layout layout;
    layout.frame = {n - 1, n - 1, cx - n, cy - n};
    layout.field = {n + 1, n + 1, cx - n - 2, cy - n - 2};
    return layout;
}

bool in_field(const field_rect& field, int px, int py) {
    return px >= field.left && px <= field.right && py >= field.top && py <= field.bottom;
}

namespace {

// ceil(offset x max / span) in double; a field one pixel across (or an
// inverted one) has no span and maps everything to 0.
int scale_up(int offset, int max, int span) {
    if (span <= 0) return 0;
    return int(std::ceil(double(offset) * max / span));
}

}  // namespace

axis_pair point_to_xy(const field_rect& field, int px, int py, int x_max, int y_max) {
    // The inner max and min keep clamp's bounds ordered when the field is inverted, which would
    // otherwise be undefined.
    const int x = std::clamp(px, field.left, std::max(field.left, field.right));
    const int y = std::clamp(py, std::min(field.top, field.bottom), field.bottom);
    return {scale_up(x - field.left, x_max, field.right - field.left),
            scale_up(field.bottom - y, y_max, field.bottom - field.top)};
}

std::optional<axis_pair> key_to_xy(int key, axis_pair current, int x_max, int y_max) {
    axis_pair next = current;
    switch (key) {
        case key_page_up: next = {x_max, y_max}; break;
        case key_page_down: next = {x_max, 0}; break;
        case key_end: next = {0, 0}; break;
        case key_home: next = {0, y_max}; break;
        case key_left: --next.x; break;
        case key_right: ++next.x; break;
        case key_up: ++next.y; break;
        case key_down: --next.y; break;
        default: return std::nullopt;
    }
    // A key at the border still returns a pair, possibly unchanged, so only unhandled keys give
    // nullopt.
    return axis_pair{std::clamp(next.x, 0, x_max), std::clamp(next.y, 0, y_max)};
}

point marker_centre(const field_rect& field, axis_pair xy, int x_max, int y_max) {
    const int64_t width = int64_t(field.right) - field.left, height = int64_t(field.bottom) - field.top;
    // Truncating undoes the rounding up in point_to_xy while the range is at least the span: with
    // span 91 and maximum 239, offset 45 gives 119, and 119 gives 45 again.
    const int64_t dx = x_max > 0 ? width * xy.x / x_max : 0;
    const int64_t dy = y_max > 0 ? height * xy.y / y_max : 0;
    return {int(field.left + dx), int(field.bottom - dy)};
}

int ring_radius(int dpi) { return scale_to_dpi(5, dpi); }

field_rect ring_bounds(point centre, int dpi) {
    const int reach = ring_radius(dpi) + 1;
    return {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
}

colorref ring_colour(colorref colour) {
    // The largest channel decides, not luminance, so pure blue gets a black ring.
    const int brightest = std::max({red_of(colour), green_of(colour), blue_of(colour)});
    return brightest >= 200 ? 0x000000 : 0xFFFFFF;
}

components clamp_to_limits(int mode, components c) {
    const auto limits = limits_of(mode);
    if (!limits) return {};
    return {std::clamp(c.z, 0, limits->z_max), std::clamp(c.x, 0, limits->x_max), std::clamp(c.y, 0, limits->y_max)};
}

}  // namespace tessel
