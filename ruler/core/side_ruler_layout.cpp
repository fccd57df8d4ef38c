/*
 * Finds the tile for a zoom and works out where its copies and the corner squares go, as plain
 * coordinates with nothing drawn. A band's start is moved back by its phase so that the tiles line
 * up with screen coordinates, and the copies are then listed row by row from that start.
 */
#include "ruler/core/side_ruler_layout.h"

namespace ruler {

const tile_spec* tile_for_zoom(int zoom) {
    for (const auto& tile : tile_table)
        if (tile.zoom == zoom) return &tile;
    return nullptr;
}

namespace {

// Non-negative for any start: left of the primary monitor it is negative.
int phase_of(int start, int length) { return (start % length + length) % length; }

// Rounds up, so a last tile that is only partly needed still gets its copy.
int copies(int extent, int phase, int tile) { return (extent + phase + tile - 1) / tile; }

}  // namespace

band_layout layout_bands(int width, int height, int tile_length, int view_left, int view_top) {
    const int t = ruler_thickness;
    band_layout out;
    // tile_length must not be 0, as the phase is a remainder by it. With a length of 64, view_left
    // = -10 gives phase 54: the band starts 54 pixels before t, and the tile's pixel 54 lands on
    // t.
    out.off_x = phase_of(view_left, tile_length);
    out.off_y = phase_of(view_top, tile_length);
    out.top = {{t - out.off_x, 0, width - t, t}, {out.off_x, 0}};
    out.bottom = {{t - out.off_x, height - t, width - t, height}, {out.off_x, 0}};
    out.left = {{0, t - out.off_y, t, height - t}, {0, out.off_y}};
    out.right = {{width - t, t - out.off_y, width, height - t}, {0, out.off_y}};
    return out;
}

std::vector<point> tile_origins(const band& b, int tile_width, int tile_height) {
    const int across = copies(b.area.right - b.area.left, b.phase.x, tile_width);
    const int down = copies(b.area.bottom - b.area.top, b.phase.y, tile_height);
    std::vector<point> out;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) out.push_back({b.area.left + i * tile_width, b.area.top + j * tile_height});
    return out;
}

corner_squares layout_corners(int width, int height) {
    const int t = ruler_thickness;
    return {{-1, -1, t, t}, {-1, height - t, t, height + 1}, {width - t, -1, width + 1, t},
            {width - t, height - t, width + 1, height + 1}};
}

}  // namespace ruler
