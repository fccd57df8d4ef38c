// The auto-scroll of a ruler drag past the picture's edge: direction and
// speed class per axis from how far the pointer is outside, and one step of
// the worker.
#pragma once

#include "ruler/core/view_geometry.h"

namespace corvelle {

constexpr int auto_scroll_period_ms = 5;

// -3 ... 3 for an inner coordinate i (client coordinate - border) against
// the picture size n; 0 on 0 ... n.
int scroll_direction(int i, int n);

struct scroll_directions {
    int dx, dy;
    bool operator==(const scroll_directions& o) const { return dx == o.dx && dy == o.dy; }
};
// For a pointer at client (px, py) of a width x height view.
scroll_directions auto_scroll_directions(int px, int py, int width, int height, int border);

// Magnified units one step moves for a direction: 1, 4 or 10 screen pixels.
int scroll_step(int direction, int zoom);

// One step: left and top move, the size stays. Clamping is left to the
// paint that follows.
pixel_rect auto_scroll_step(const pixel_rect& view, scroll_directions d, int zoom);

}  // namespace corvelle
