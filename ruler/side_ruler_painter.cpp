#include "ruler/side_ruler_painter.h"

#include <cstddef>

#include "res/resource_ids.h"
#include "ruler/core/side_ruler_layout.h"

namespace corvelle {

static_assert(ruler::tile_table[0].horizontal_id == IDB_RULER_H1 && ruler::tile_table[4].horizontal_id == IDB_RULER_H16 &&
                  ruler::tile_table[0].vertical_id == IDB_RULER_V1 && ruler::tile_table[4].vertical_id == IDB_RULER_V16,
              "the tile table names the bitmap resources");

namespace {

HBITMAP load_tile(HINSTANCE module, int id, int w, int h) {
    return static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, w, h, LR_CREATEDIBSECTION));
}

// A copy of the tile mirrored through a stretch copy with a negative source
// extent, starting from the source's last row or column.
HBITMAP mirrored(HDC target, HDC scratch, HBITMAP tile, int w, int h, bool upside_down) {
    HBITMAP copy = CreateCompatibleBitmap(target, w, h);
    if (!copy) return nullptr;
    HDC dest = CreateCompatibleDC(target);
    HGDIOBJ old_src = SelectObject(scratch, tile);
    HGDIOBJ old_dest = SelectObject(dest, copy);
    if (upside_down)
        StretchBlt(dest, 0, 0, w, h, scratch, 0, h - 1, w, -h, SRCCOPY);
    else
        StretchBlt(dest, 0, 0, w, h, scratch, w - 1, 0, -w, h, SRCCOPY);
    SelectObject(dest, old_dest);
    SelectObject(scratch, old_src);
    DeleteDC(dest);
    return copy;
}

void tile_band(HDC dc, HDC scratch, HBITMAP tile, const ruler::band& b, int w, int h) {
    if (!tile) return;
    HGDIOBJ old = SelectObject(scratch, tile);
    for (const ruler::point& p : ruler::tile_origins(b, w, h)) BitBlt(dc, p.x, p.y, w, h, scratch, 0, 0, SRCCOPY);
    SelectObject(scratch, old);
}

}  // namespace

bool side_ruler_painter::load_tiles(HINSTANCE module) {
    release_tiles();
    const int t = thickness;
    for (std::size_t i = 0; i < ruler::tile_table.size(); ++i) {
        const auto& tile = ruler::tile_table[i];
        horizontal[i] = load_tile(module, tile.horizontal_id, tile.length, t);
        vertical[i] = load_tile(module, tile.vertical_id, t, tile.length);
        if (!horizontal[i] || !vertical[i]) {
            release_tiles();
            return false;
        }
    }
    return true;
}

void side_ruler_painter::release_tiles() {
    for (auto* set : {&horizontal, &vertical})
        for (HBITMAP& b : *set) {
            if (b) DeleteObject(b);
            b = nullptr;
        }
}

void side_ruler_painter::draw(HDC dc, int zoom, const RECT& view) const {
    const int t = thickness;
    if (const ruler::tile_spec* tile = ruler::tile_for_zoom(zoom)) {
        const std::size_t row = std::size_t(tile - ruler::tile_table.data());
        const int len = tile->length;
        HBITMAP across = horizontal[row], down = vertical[row];
        HDC scratch = CreateCompatibleDC(dc);
        if (scratch && across && down) {
            HBITMAP across_flipped = mirrored(dc, scratch, across, len, t, true);
            HBITMAP down_flipped = mirrored(dc, scratch, down, t, len, false);
            const auto bands = ruler::layout_bands(width, height, len, view.left, view.top);
            tile_band(dc, scratch, across, bands.top, len, t);
            tile_band(dc, scratch, across_flipped, bands.bottom, len, t);
            tile_band(dc, scratch, down, bands.left, t, len);
            tile_band(dc, scratch, down_flipped, bands.right, t, len);
            if (across_flipped) DeleteObject(across_flipped);
            if (down_flipped) DeleteObject(down_flipped);
        }
        if (scratch) DeleteDC(scratch);
    }

    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x64, 0x64, 0x64));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    const auto c = ruler::layout_corners(width, height);
    for (const ruler::rect& r : {c.top_left, c.bottom_left, c.top_right, c.bottom_right})
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

}  // namespace corvelle
