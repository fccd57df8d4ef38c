// Geometry of the picker field: its frame and field rectangles from the
// frame inset, the mapping of mouse points and keys to the x and y
// components, the ring marker's centre and colour.
#pragma once
#include "tessel/core/color_model.h"
#include "tessel/core/dpi_scaling.h"
#include "tessel/core/draw_geometry.h"
#include "tessel/core/strips.h"

#include <optional>

namespace tessel {

struct picker_layout {
    field_rect frame;  // handed to draw_frame, whose outline lies one pixel inside
    field_rect field;  // every edge inclusive
};

// For a cx x cy picker whose frame is inset by n pixels (0..15) at 96 DPI;
// at another DPI the inset is scaled (dpi_scaling.h).
picker_layout picker_layout_for(int cx, int cy, int inset, int dpi = standard_dpi);

// Whether the point lies on a field pixel (edges included).
bool in_field(const field_rect& field, int px, int py);

struct axis_pair {
    int x, y;
    friend bool operator==(axis_pair a, axis_pair b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(axis_pair a, axis_pair b) { return !(a == b); }
};

// x grows to the right and y upwards; a point outside the field counts
// as the nearest border pixel. Rounds up, so only the first column and the
// bottom row give 0.
axis_pair point_to_xy(const field_rect& field, int px, int py, int x_max, int y_max);

// The keys the picker answers, by their virtual-key codes.
enum picker_key : int {
    key_page_up = 0x21,
    key_page_down = 0x22,
    key_end = 0x23,
    key_home = 0x24,
    key_left = 0x25,
    key_up = 0x26,
    key_right = 0x27,
    key_down = 0x28,
};

// The pair after a key, clamped to the ranges; nothing for other keys.
std::optional<axis_pair> key_to_xy(int key, axis_pair current, int x_max, int y_max);

// Centre of the ring for (x, y) in the field (truncating).
point marker_centre(const field_rect& field, axis_pair xy, int x_max, int y_max);

// The ring's radius: a circle 11 pixels across at 96 DPI, its radius
// scaled at another DPI.
int ring_radius(int dpi);

// The pixels the ring around a centre may touch, every edge inclusive: the
// circle with a pixel to spare on each side.
field_rect ring_bounds(point centre, int dpi = standard_dpi);

// Black over colours with a channel of 200 or more, white over darker.
colorref ring_colour(colorref colour);

// The triple held inside the mode's ranges; (0, 0, 0) for modes above 8.
components clamp_to_limits(int mode, components c);

}  // namespace tessel
