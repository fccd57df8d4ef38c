// The capture view's tools: eyedropper picks, ruler selections with
// auto-scroll, hand drags and zoom clicks, and a drag that ends early.
#include "ruler/capture_view_object.h"

#include "ruler/core/auto_scroll.h"
#include "ruler/ruler_messages.h"
#include "ui/pane_messages.h"

namespace corvelle {

namespace {

bool alt_held() { return (GetAsyncKeyState(VK_MENU) & 0x8000) != 0; }

}  // namespace

void capture_view::pick(int px, int py) {
    const COLORREF colour = GetPixel(window_dc(window()).get(), px, py);
    last_pick = colour;
    PostMessageW(parent, MSG_COLOR_PICKED, 0, LPARAM(colour));
    if (full_screen_toolbar) SendMessageW(full_screen_toolbar, MSG_FS_SET_COLOR, 0, LPARAM(colour));
}

void capture_view::on_press(int px, int py) {
    key_drag = false;
    const int b = border;
    switch (classify_press(px, py, width(), height(), b, copy.has_capture())) {
        case press_area::corner_square: corner_pressed = true; return;
        case press_area::outside: return;
        case press_area::picture: break;
    }
    const int t = tool();
    if (cursor_for_tool(t, false) == view_cursor::unchanged) return;  // no tool chosen
    mouse_down = true;
    switch (t) {
        case TOOL_EYEDROPPER: pick(px, py); break;
        case TOOL_RULER:
            SetCapture(window());
            start_selection(selection, px, py, b, copy.zoom(), copy.view());
            break;
        case TOOL_HAND:
            SetCapture(window());
            GetCursorPos(&hand_press);
            hand_view = copy.view();
            break;
        default: break;  // the zoom tools act on the release
    }
}

void capture_view::on_move(int px, int py) {
    if (GetFocus() != window()) take_focus_quietly();
    const bool in_corner = in_corner_square(px, py, width(), border) && copy.has_capture();
    if (in_corner && !mouse_down) {
        cursors->show(view_cursor::arrow);
        return;
    }
    const int t = tool();
    cursors->show(cursor_for_tool(t, alt_held()));
    if (mouse_down) switch (t) {
            case TOOL_EYEDROPPER: pick(px, py); break;
            case TOOL_RULER: {
                worker->pause();
                const scroll_directions d = auto_scroll_directions(px, py, width(), height(), border);
                if (d == scroll_directions{0, 0}) {
                    if (copy.has_capture()) prepare_frame();
                    UpdateWindow(window());
                } else {
                    worker->resume(d, copy.zoom());
                }
                break;
            }
            case TOOL_HAND: {
                POINT now = {};
                GetCursorPos(&now);
                copy.set_zoom_and_view(copy.zoom(), hand_drag_rect(hand_view, {hand_press.x, hand_press.y},
                                                                   {now.x, now.y}));
                repaint_all();
                break;
            }
            default: break;
        }
    if (in_corner && corner_pressed) cursors->show(view_cursor::arrow);
}

void capture_view::zoom_click(bool zoom_in) {
    const POINT p = pointer();
    const auto change = zoom_about_point(copy.view(), copy.zoom(), border, p.x, p.y, zoom_in);
    if (!change) return;
    copy.set_zoom_and_view(change->zoom, change->view);
    repaint_all();
    params->zoom = change->zoom;
}

void capture_view::on_release(int px, int py) {
    const bool was_down = mouse_down, was_corner = corner_pressed;
    // Cleared before the capture goes, so its loss ends nothing more.
    mouse_down = corner_pressed = key_drag = false;
    if (in_corner_square(px, py, width(), border) && was_corner && copy.has_capture()) {
        set_full_screen(!params->full_screen);
        return;
    }
    switch (tool()) {
        case TOOL_RULER:
            worker->pause();
            // Only a drag that started in the picture moves the selection;
            // before the first capture too, so that a click leaves none.
            if (was_down) {
                update_selection(selection, px, py);
                if (copy.has_capture()) prepare_frame();
                UpdateWindow(window());
            }
            ReleaseCapture();
            break;
        case TOOL_HAND: ReleaseCapture(); break;
        case TOOL_EYEDROPPER:
            if (was_down) PostMessageW(params->main_window, MSG_COLOR_TAKEN, 0, LPARAM(last_pick));
            break;
        case TOOL_ZOOM_IN:
            if (was_down) zoom_click(!alt_held());
            break;
        case TOOL_ZOOM_OUT:
            if (was_down) zoom_click(false);
            break;
        default: break;
    }
}

// The mouse went elsewhere mid-drag (a menu, a message box, another
// window): the drag ends as a release where the pointer is would, and
// later moves change nothing.
void capture_view::end_drag_early() {
    worker->pause();
    if (mouse_down && tool() == TOOL_RULER) {
        const POINT p = pointer();
        update_selection(selection, p.x, p.y);
        mouse_down = false;
        if (copy.has_capture()) prepare_frame();
        UpdateWindow(window());
    }
    mouse_down = corner_pressed = key_drag = false;
}

void capture_view::on_auto_scroll_step() {
    // However the step ends, the worker's pause starts after it.
    struct handled {
        auto_scroll_worker& worker;
        ~handled() { worker.step_done(); }
    } done{*worker};
    scroll_directions d{0, 0};
    int zoom = 1;
    if (!worker->take_step(d, zoom) || !copy.has_capture()) return;
    const pixel_rect before = copy.view();
    copy.set_zoom_and_view(copy.zoom(), auto_scroll_step(before, d, zoom));
    const pixel_rect& after = copy.view();
    // Only the picture and the bands along a moved axis change.
    if (after.left != before.left || after.top != before.top) invalidate(picture());
    if (after.left != before.left) {
        invalidate({0, 0, width(), border});
        invalidate({0, height() - border, width(), height()});
    }
    if (after.top != before.top) {
        invalidate({0, 0, border, height()});
        invalidate({width() - border, 0, width(), height()});
    }
    prepare_frame();
    UpdateWindow(window());
    if (step_hook) step_hook();
}

void capture_view::on_alt_key(bool down) const {
    if (tool() != TOOL_ZOOM_IN) return;
    const POINT p = pointer();
    if (!strictly_in_picture(p.x, p.y, width(), height(), border)) return;
    cursors->show(down ? view_cursor::zoom_out : view_cursor::zoom_in);
}

}  // namespace corvelle
