// Point geometry of the shared drawing helpers: marker triangles and the
// grey control frame, kept apart from GDI so it can be checked natively.
#pragma once
#include <array>

namespace tessel {

struct point { int x, y; };

// Marker directions: the way the triangle's tip points.
enum marker_direction { marker_left = 1, marker_up = 2, marker_right = 3, marker_down = 4 };

// The three corners of a marker with its tip at (x, y); false for an
// unknown direction, which draws nothing.
bool marker_points(int x, int y, int direction, int size, std::array<point, 3>& out);

// The grey frame as two polylines of three points each: the left and top
// edges, then the bottom and right edges, around (left+1, top+1) to
// (right-1, bottom-1) inclusive.
std::array<std::array<point, 3>, 2> frame_polylines(int left, int top, int right, int bottom);

}  // namespace tessel
