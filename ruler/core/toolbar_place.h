// Where the full-screen toolbar stands in the view, in the view's client
// pixels. The view covers one monitor, so these keep the toolbar on it.
#pragma once
#include "ui/core/desktop_rect.h"

namespace corvelle {

struct floating_toolbar_frame {
    int view_width, view_height;
    int toolbar_width, toolbar_height;
    int margin;  // kept clear of the view's edges, where its rulers run
};

// The view's top-right corner, inside the margin.
desktop_point toolbar_default_place(const floating_toolbar_frame& f);

// Where a grip drag that wants the toolbar at (x, y) puts it: no nearer
// the view's edges than the margin. A view too small for it keeps the
// toolbar at its right and bottom limits.
desktop_point toolbar_drag_place(const floating_toolbar_frame& f, int x, int y);

}  // namespace corvelle
