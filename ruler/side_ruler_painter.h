// The four graduated bands and corner squares round the capture view's
// picture, their marks anchored to screen pixel 0.
#pragma once
#include <windows.h>

#include <array>

#include "ruler/core/side_ruler_tiles.h"
#include "ruler/memory_picture.h"
#include "handles/handles.h"

namespace corvelle {

struct side_ruler_painter {
    int thickness = ruler::ruler_thickness;
    int width = 0;   // the area framed: the capture view's size
    int height = 0;
    std::array<bitmap_handle, ruler::tile_table.size()> horizontal;  // by table row
    std::array<bitmap_handle, ruler::tile_table.size()> vertical;

    // Loads the ten tiles as DIB sections; false (tiles released) if one is missing.
    bool load_tiles(HINSTANCE module);
    void release_tiles();

    // Draws into dc for one of the table's zooms; view is the capture view's
    // rectangle in magnified coordinates, only its left and top count.
    void draw(HDC dc, int zoom, const RECT& view);

private:
    // Each band tiled once from phase 0, one tile longer than the band, so
    // that any phase is one copy from it. Made again when the zoom or the
    // size changes.
    struct band_strips {
        int zoom = 0, width = 0, height = 0;
        memory_picture top, bottom, left, right;
    } strips_;
    bool make_strips(HDC dc, int zoom);
    void release_strips();
};

}  // namespace corvelle
