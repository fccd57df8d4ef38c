// What the arrow keys do in the capture view: the pointer moved by whole
// picture pixels (zoom screen pixels each) inside the picture, a ruler
// selection's far corner that scrolls the picture at the view's edge, and
// the hand's push of the picture.
#pragma once
#include "ruler/core/view_geometry.h"

namespace corvelle {

// Picture pixels one arrow moves: 1, or 10 with Shift.
constexpr int key_stride_plain = 1, key_stride_shift = 10;
inline int key_stride(bool shift) { return shift ? key_stride_shift : key_stride_plain; }

// An arrow's direction: -1, 0 or 1 on each axis.
struct key_direction {
    int dx, dy;
};

// The pointer (client coordinates, possibly outside) brought to the
// nearest point of the picture (b <= p < size - b).
pixel_point pointer_into_picture(pixel_point p, int width, int height, int border);

// The pointer moved by cells picture pixels of zoom screen pixels: by as
// many whole cells as keep it inside the picture, so it stays where it was
// inside its cell. A pointer outside is brought inside first.
pixel_point key_pointer_move(pixel_point p, key_direction d, int cells, int zoom, int width, int height,
                             int border);

// The far corner of a ruler selection moved by cells picture pixels: the
// pointer moves as key_pointer_move does, and what the picture's edge
// keeps it from moving scrolls the view rectangle instead (in magnified
// units, as an auto-scroll step would; the caller clamps it to the screen).
struct corner_move {
    pixel_point pointer;
    pixel_rect view;
};
corner_move key_corner_move(pixel_point p, const pixel_rect& view, key_direction d, int cells, int zoom, int width,
                            int height, int border);

// The hand: the picture moves as a drag in that direction would, cells
// picture pixels; the view rectangle goes the other way.
pixel_rect key_hand_move(const pixel_rect& view, key_direction d, int cells, int zoom);

}  // namespace corvelle
