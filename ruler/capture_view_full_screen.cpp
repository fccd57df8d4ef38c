// The capture view's full screen: the view leaves the pane for a
// topmost window over its monitor and comes back.
#include "ruler/capture_view_object.h"

#include "ruler/core/view_geometry.h"
#include "ui/dpi.h"

namespace corvelle {

// The view leaves the pane for a borderless topmost window over that
// monitor, keeping its top-left point and zoom; the rulers always
// show there.
void capture_view::enter_full_screen() {
    border = view_full_screen_border;
    const desktop_rect area = full_screen_area();
    set_size(area.width(), area.height());
    ShowWindow(window(), SW_HIDE);
    SetWindowLongPtrW(window(), GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN);
    SetWindowLongPtrW(window(), GWL_EXSTYLE, WS_EX_TOPMOST);
    SetParent(window(), nullptr);
    SetWindowPos(window(), HWND_TOPMOST, area.left, area.top, width(), height(),
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    const pixel_rect& v = copy.view();
    copy.set_zoom_and_view(copy.zoom(), view_rect_at(v.left, v.top, width(), height(), border));
    toolbar_params.figures_line = figures_on();
    if (full_screen_toolbar) show_fullscreen_toolbar(full_screen_toolbar);
    invalidate_all();
    params->full_screen = true;
    update_figures(true);
    // So that Escape works before the pointer has moved.
    SetForegroundWindow(window());
    take_focus_quietly();
}

void capture_view::leave_full_screen() {
    border = params->border;
    set_size(scaled(windowed_size), scaled(windowed_size));
    ShowWindow(window(), SW_HIDE);
    SetWindowPos(window(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowLongPtrW(window(), GWL_STYLE, view_child_style);
    SetWindowLongPtrW(window(), GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    SetParent(window(), parent);
    SetWindowPos(window(), nullptr, scaled(windowed_x), scaled(windowed_y), width(), height(),
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    params->full_screen = false;
    apply_border();
    // A focus left on the toolbar's buttons would be a hidden window's.
    const bool focus_inside = full_screen_toolbar && IsChild(full_screen_toolbar, GetFocus());
    if (full_screen_toolbar) ShowWindow(full_screen_toolbar, SW_HIDE);
    if (focus_inside) take_focus_quietly();
    // The pane was under the full-screen view; its toolbar brings its
    // tool buttons in step with a tool chosen there when it paints.
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    invalidate_all();
    cursors->show(view_cursor::arrow);
}

void capture_view::set_full_screen(bool enter) {
    if (enter)
        enter_full_screen();
    else
        leave_full_screen();
}

void capture_view::apply_border() {
    border = effective_border(params->full_screen, params->border);
    const pixel_rect& v = copy.view();
    copy.set_zoom_and_view(copy.zoom(), view_rect_at(v.left, v.top, width(), height(), border));
    invalidate_all();
}

}  // namespace corvelle
