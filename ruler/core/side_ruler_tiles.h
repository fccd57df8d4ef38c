// The side rulers' tiles: one horizontal and one vertical tile per zoom
// factor, with the columns of their tick marks. Header-only so that the
// host resource generator draws the pictures from the same table the
// painter tiles them by. Inline, so a row found by one file is the
// same object in another.
#pragma once
#include <array>

namespace ruler {

inline constexpr int ruler_thickness = 15;
inline constexpr int ruler_white = 0xFFFFFF;
inline constexpr int ruler_grey = 0x646464;

// Rows (of a horizontal tile) a long and a short tick cover above the
// baseline in row 14; columns of a vertical tile, ticks leftwards from
// the baseline in column 14.
inline constexpr int long_tick_first = 9;
inline constexpr int short_tick_first = 11;
inline constexpr int tick_last = 13;

struct tile_spec {
    int zoom;
    int horizontal_id;  // length x thickness
    int vertical_id;    // thickness x length
    int length;         // along the band, in view pixels
    int screen_pixels;  // screen pixels one tile spans
    std::array<int, 4> long_ticks;   // 0 ends the list
    std::array<int, 5> short_ticks;  // 0 ends the list
};

inline constexpr std::array<tile_spec, 5> tile_table = {{
    {1, 30800, 30805, 50, 50, {10, 20, 30, 40}, {5, 15, 25, 35, 45}},
    {2, 30801, 30806, 40, 20, {20}, {10, 30}},
    {4, 30802, 30807, 40, 10, {}, {8, 16, 24, 32}},
    {8, 30803, 30808, 40, 5, {}, {8, 16, 24, 32}},
    {16, 30804, 30809, 32, 2, {}, {16}},
}};

inline constexpr int corner_size = 14;
inline constexpr int corner_triangle_side = 4;
inline constexpr int enlarge_corner_id = 30810;
inline constexpr int restore_corner_id = 30811;

}  // namespace ruler
