/*
 * Frames the capture view with four graduated bands and four corner squares. load_tiles has to
 * succeed, and width and height have to be set, before draw can show the bands. draw asks
 * make_strips for strips matching the zoom and size, which are tiled once and kept, then copies a
 * stretch of each into place, so a moved view costs four copies rather than a new tiling. Without
 * strips it still draws the corners.
 */
#include "ruler/side_ruler_painter.h"

#include <cstddef>

#include "res/resource_ids.h"
#include "ruler/core/side_ruler_layout.h"

namespace corvelle {

// Renumbering these end rows in only one of the two lists stops the build.
static_assert(ruler::tile_table[0].horizontal_id == IDB_RULER_H1 && ruler::tile_table[4].horizontal_id == IDB_RULER_H16 &&
                  ruler::tile_table[0].vertical_id == IDB_RULER_V1 && ruler::tile_table[4].vertical_id == IDB_RULER_V16,
              "the tile table names the bitmap resources");

namespace {

HBITMAP load_tile(HINSTANCE module, int id, int w, int h) {
    return static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, w, h, LR_CREATEDIBSECTION));
}

// A copy of the tile mirrored through a stretch copy with a negative source
// extent, starting from the source's last row or column.
bitmap_handle mirrored(HDC target, HDC scratch, HBITMAP tile, int w, int h, bool upside_down) {
    // Made compatible with target, because a fresh memory DC holds a monochrome bitmap and would
    // give a monochrome copy.
    bitmap_handle copy(CreateCompatibleBitmap(target, w, h));
    if (!copy) return copy;
    const memory_dc dest(CreateCompatibleDC(target));
    if (!dest) return {};  // not a copy left unmirrored
    const selection source(scratch, tile);
    const selection into_copy(dest.get(), copy.get());
    // For h = 4, target row 0 gets tile row 3 and row 3 gets row 0.
    if (upside_down)
        StretchBlt(dest.get(), 0, 0, w, h, scratch, 0, h - 1, w, -h, SRCCOPY);
    else
        StretchBlt(dest.get(), 0, 0, w, h, scratch, w - 1, 0, -w, h, SRCCOPY);
    return copy;
}

void tile_band(HDC dc, HDC scratch, HBITMAP tile, const ruler::band& b, int w, int h) {
    // A null tile arrives here when mirroring failed; make_strips then drops the strips.
    if (!tile) return;
    const selection source(scratch, tile);
    for (const ruler::point& p : ruler::tile_origins(b, w, h)) BitBlt(dc, p.x, p.y, w, h, scratch, 0, 0, SRCCOPY);
}

}  // namespace

bool side_ruler_painter::load_tiles(HINSTANCE module) {
    release_tiles();
    const int t = thickness;
    for (std::size_t i = 0; i < ruler::tile_table.size(); ++i) {
        const auto& tile = ruler::tile_table[i];
        horizontal[i].reset(load_tile(module, tile.horizontal_id, tile.length, t));
        vertical[i].reset(load_tile(module, tile.vertical_id, t, tile.length));
        if (!horizontal[i] || !vertical[i]) {
            release_tiles();
            return false;
        }
    }
    return true;
}

void side_ruler_painter::release_tiles() {
    // The strips are drawn from the tiles; kept alone, they would still match zoom and size, and
    // make_strips would go on using them.
    release_strips();
    for (auto* set : {&horizontal, &vertical})
        for (bitmap_handle& b : *set) b.reset();
}

void side_ruler_painter::release_strips() {
    for (memory_picture* m : {&strips_.top, &strips_.bottom, &strips_.left, &strips_.right}) m->release();
    // Zoom 0 marks the strips as absent, whatever width and height still say.
    strips_.zoom = 0;
}

bool side_ruler_painter::make_strips(HDC dc, int zoom) {
    if (strips_.zoom == zoom && strips_.width == width && strips_.height == height) return true;
    release_strips();
    const ruler::tile_spec* tile = ruler::tile_for_zoom(zoom);
    if (!tile) return false;
    // The row index serves both tile arrays, so tile_for_zoom has to return a pointer into
    // tile_table itself.
    const std::size_t row = std::size_t(tile - ruler::tile_table.data());
    const int t = thickness, len = tile->length;
    HBITMAP across = horizontal[row].get(), down = vertical[row].get();
    // One tile longer than the visible band: width 300, thickness 20 and tile length 50 give 310
    // columns for a band of 260, leaving room for offsets up to 50.
    const int long_x = width - 2 * t + len, long_y = height - 2 * t + len;
    const memory_dc scratch(CreateCompatibleDC(dc));
    // The sizes are checked before a bitmap is made, and && stops at the first failure.
    bool made = scratch && across && down && long_x > 0 && long_y > 0 && strips_.top.make(dc, long_x, t) &&
                strips_.bottom.make(dc, long_x, t) && strips_.left.make(dc, t, long_y) &&
                strips_.right.make(dc, t, long_y);
    if (made) {
        const bitmap_handle across_flipped = mirrored(dc, scratch.get(), across, len, t, true);
        const bitmap_handle down_flipped = mirrored(dc, scratch.get(), down, t, len, false);
        const ruler::band along_x = {{0, 0, long_x, t}, {0, 0}};
        const ruler::band along_y = {{0, 0, t, long_y}, {0, 0}};
        tile_band(strips_.top.dc, scratch.get(), across, along_x, len, t);
        tile_band(strips_.bottom.dc, scratch.get(), across_flipped.get(), along_x, len, t);
        tile_band(strips_.left.dc, scratch.get(), down, along_y, t, len);
        tile_band(strips_.right.dc, scratch.get(), down_flipped.get(), along_y, t, len);
        made = across_flipped && down_flipped;
    }
    if (!made) {
        release_strips();
        return false;
    }
    // Recorded last, so a failed attempt does not look like a match and the next draw tries again.
    strips_.zoom = zoom;
    strips_.width = width;
    strips_.height = height;
    return true;
}

void side_ruler_painter::draw(HDC dc, int zoom, const RECT& view) {
    const int t = thickness;
    if (const ruler::tile_spec* tile = ruler::tile_for_zoom(zoom); tile && make_strips(dc, zoom)) {
        // The band's pixel at x shows strip column x - t + phase.
        const auto bands = ruler::layout_bands(width, height, tile->length, view.left, view.top);
        const int across = width - 2 * t, down = height - 2 * t;
        BitBlt(dc, t, 0, across, t, strips_.top.dc, bands.off_x, 0, SRCCOPY);
        BitBlt(dc, t, height - t, across, t, strips_.bottom.dc, bands.off_x, 0, SRCCOPY);
        BitBlt(dc, 0, t, t, down, strips_.left.dc, 0, bands.off_y, SRCCOPY);
        BitBlt(dc, width - t, t, t, down, strips_.right.dc, 0, bands.off_y, SRCCOPY);
    }

    const brush_handle brush(CreateSolidBrush(RGB(255, 255, 255)));
    const pen_handle pen(CreatePen(PS_SOLID, 1, RGB(0x64, 0x64, 0x64)));
    const selection with_brush(dc, brush.get());
    const selection with_pen(dc, pen.get());
    const auto c = ruler::layout_corners(width, height);
    // Rectangle leaves out the right and bottom coordinates, so 0 to 20 covers pixels 0 to 19.
    for (const ruler::rect& r : {c.top_left, c.bottom_left, c.top_right, c.bottom_right})
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

}  // namespace corvelle
