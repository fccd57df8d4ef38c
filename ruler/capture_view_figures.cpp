// The capture view's figures for the status bar and the full-screen
// toolbar's strip: the screen pixel under the pointer with its colour,
// and the selection's press and release pixels.
#include "ruler/capture_view_object.h"

#include "ruler/ruler_messages.h"
#include "ui/pane_messages.h"

#include <string>

namespace corvelle {

void capture_view::update_figures(bool force) {
    ruler_figures now;
    if (copy.has_capture()) {
        const POINT p = pointer();
        if (pointer_inside && in_picture(p.x, p.y, width(), height(), border)) {
            const pixel_point at = screen_pixel_at({int(p.x), int(p.y)}, copy.view(), border, copy.zoom());
            const pixel_point origin = copy.geometry().origin;
            if (const std::optional<std::uint32_t> rgb = copy.pixel(at.x, at.y))
                now.pointer = pointer_figures{at.x + origin.x, at.y + origin.y, *rgb};
        }
        if (selection.visible) now.drag = drag_figures{selection.x1, selection.y1, selection.x2, selection.y2};
    }
    if (now == figures && !force) return;
    figures = now;
    SendMessageW(params->main_window, MSG_RULER_FIGURES, 0, reinterpret_cast<LPARAM>(&figures));
    if (params->full_screen && full_screen_toolbar && figures_on()) {
        const std::wstring text = ruler_figures_text(figures);
        SendMessageW(full_screen_toolbar, MSG_FS_SHOW_FIGURES, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void capture_view::pointer_moved() {
    // WM_MOUSELEAVE takes the pointer's figures away again. Asked at every
    // move and release: a drag's capture of the mouse can end the
    // tracking, and a release outside the view then leaves at once.
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, window(), 0};
    pointer_inside = TrackMouseEvent(&track) != FALSE;
    update_figures();
}

void capture_view::pointer_left() {
    pointer_inside = false;
    update_figures();
}

}  // namespace corvelle
