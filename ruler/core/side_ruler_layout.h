// Where the side rulers' tiles and corner squares go in the capture view.
#pragma once
#include "ruler/core/side_ruler_tiles.h"

#include <vector>

namespace ruler {

struct rect {
    int left, top, right, bottom;
    bool operator==(const rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct point {
    int x, y;
    bool operator==(const point& o) const { return x == o.x && y == o.y; }
};

// The table row for a zoom factor; null for a factor the view never uses.
const tile_spec* tile_for_zoom(int zoom);

// A band: the rectangle its tiling starts from and the phase that widens it.
struct band {
    rect area;
    point phase;
};

struct band_layout {
    int off_x = 0;  // left mod tile length, never negative
    int off_y = 0;
    band top, bottom, left, right;
};

// The four bands of a width x height view whose picture shows magnified
// coordinates from (view_left, view_top), counted from the primary
// monitor's top-left (negative left of or above it); tile_length from the
// zoom's row.
band_layout layout_bands(int width, int height, int tile_length, int view_left, int view_top);

// Origins of the tile copies covering a band; copies are not clipped.
std::vector<point> tile_origins(const band& b, int tile_width, int tile_height);

// The four corner squares, each one pixel outside the view on its outer
// sides so that only the edges facing the picture show.
struct corner_squares {
    rect top_left, bottom_left, top_right, bottom_right;
};
corner_squares layout_corners(int width, int height);

}  // namespace ruler
