/*
 * Works out the toolbar's top-left corner from the frame's sizes alone: a fixed start at the top
 * right, or a dragged point held inside the margins.
 */
#include "ruler/core/toolbar_place.h"

#include <algorithm>

namespace corvelle {

desktop_point toolbar_default_place(const floating_toolbar_frame& f) {
    return {f.view_width - f.margin - f.toolbar_width, f.margin};
}

desktop_point toolbar_drag_place(const floating_toolbar_frame& f, int x, int y) {
    const desktop_point far = {f.view_width - f.margin - f.toolbar_width, f.view_height - f.margin - f.toolbar_height};
    // The far limit is applied last, so it wins when it lies below the margin.
    return {std::min(std::max(x, f.margin), far.x), std::min(std::max(y, f.margin), far.y)};
}

}  // namespace corvelle
