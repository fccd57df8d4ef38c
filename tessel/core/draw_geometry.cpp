/*
 * Works out the corner points of the marker triangles and the grey frame by integer offsets alone,
 * without drawing.
 */
#include "tessel/core/draw_geometry.h"

namespace tessel {

// The base lies size - 1 pixels behind the tip: size 5, marker_left at (10, 10) gives (14, 14) and
// (14, 6).
bool marker_points(int x, int y, int direction, int size, std::array<point, 3>& out) {
    const int c = size - 1;
    out[0] = {x, y};
    switch (direction) {
        case marker_left:  out[1] = {x + c, y + c}; out[2] = {x + c, y - c}; return true;
        case marker_up:    out[1] = {x + c, y + c}; out[2] = {x - c, y + c}; return true;
        case marker_right: out[1] = {x - c, y - c}; out[2] = {x - c, y + c}; return true;
        case marker_down:  out[1] = {x - c, y - c}; out[2] = {x + c, y - c}; return true;
        default: return false;
    }
}

// The second line starts and ends one pixel inside the first, so no corner is listed twice.
std::array<std::array<point, 3>, 2> frame_polylines(int left, int top, int right, int bottom) {
    return {{
        {{{left + 1, bottom - 1}, {left + 1, top + 1}, {right - 1, top + 1}}},
        {{{left + 2, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top + 2}}},
    }};
}

}  // namespace tessel
