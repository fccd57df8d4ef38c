// The pixel ruler's selection: two corners in 1-based screen pixels
// (column 1 is screen x 0), its reported size and its outline in the view.
#pragma once
#include <optional>

#include "ruler/core/view_geometry.h"

namespace corvelle {

struct ruler_selection {
    int max_x = 0, max_y = 0;  // the screen copy's size: the view's at its creation, then each capture's
    // As of the last drawing or start: later updates map the pointer with
    // these, so an auto-scroll step between paints is taken into account.
    int border = 0;
    int zoom = 1;
    pixel_rect view{0, 0, 0, 0};
    int x1 = 0, y1 = 0;  // anchor
    int x2 = 0, y2 = 0;  // moving corner
    bool visible = false;
};

// The selection coordinate under client coordinate p along one axis,
// clamped to 1 ... largest.
int selection_coordinate(int p, int origin, int border, int zoom, int largest);

void start_selection(ruler_selection& s, int px, int py, int border, int zoom, const pixel_rect& view);
// The pointer may be anywhere, outside the view too.
void update_selection(ruler_selection& s, int px, int py);

struct selection_size {
    int width, height;
    bool operator==(const selection_size& o) const { return width == o.width && height == o.height; }
};
selection_size size_of(const ruler_selection& s);
// What the toolbars' fields show: 0 and 0 when nothing is selected (1 x 1).
selection_size shown_size(selection_size size);

// Records border, zoom and rectangle for later updates, then gives the
// outline to draw in view coordinates (right and bottom exclusive, as
// Rectangle takes them), or nothing when the selection is not visible.
// The outline lies on the outermost magnified pixels of the selection.
std::optional<pixel_rect> draw_selection(ruler_selection& s, int zoom, const pixel_rect& view,
                                         int border);

}  // namespace corvelle
