#include "ruler/capture_view.h"

#include "res/resource_ids.h"
#include "ruler/auto_scroll_worker.h"
#include "ruler/core/capture_area.h"
#include "ruler/core/selection_geometry.h"
#include "ruler/core/side_ruler_tiles.h"
#include "ruler/fullscreen_toolbar.h"
#include "ruler/ruler_messages.h"
#include "ruler/screen_copy.h"
#include "ruler/side_ruler_painter.h"
#include "ruler/tutorial_picture.h"
#include "ruler/view_cursors.h"
#include "ui/dpi.h"
#include "handles/handles.h"
#include "ui/module_path.h"
#include "ui/monitors.h"
#include "ui/window_object.h"
#include "ui/window_record.h"
#include "ui/winexception.h"

#include <windowsx.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace corvelle {

namespace {

constexpr COLORREF outline_colour = 0x00640000;
// The view's place and size in the ruler pane, at 96 DPI.
constexpr int windowed_x = 5, windowed_y = 5, windowed_size = capture_view_picture_span;

HBITMAP load_corner(HINSTANCE instance, int id) {
    return static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, ruler::corner_size,
                                           ruler::corner_size, LR_CREATEDIBSECTION));
}

// "tutor.dat" beside the program file, whatever the current directory
// (Windows starts the program at logon in another one); empty when the
// folder cannot be read. The full path keeps a search of other folders
// for a bare name from finding another copy.
std::wstring tutorial_path() {
    const std::wstring folder = module_folder(nullptr);
    return folder.empty() ? std::wstring() : folder + L"\\tutor.dat";
}

bool alt_held() { return (GetAsyncKeyState(VK_MENU) & 0x8000) != 0; }

// Copies a whole bitmap to (x, y) at its own size.
void draw_bitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    BITMAP info = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return;
    const memory_dc source(CreateCompatibleDC(dc));
    const selection picture(source.get(), bitmap);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
}

SIZE bitmap_size(HBITMAP bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

// The selection's dotted outline. Not-XOR twice leaves the pixels as they
// were, so it can be drawn into the cache before a copy and taken out after.
void draw_outline(HDC dc, const pixel_rect& r, int shift_x, int shift_y) {
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const int old_rop = SetROP2(dc, R2_NOTXORPEN);
    const pen_handle pen(CreatePen(PS_DOT, 1, outline_colour));
    const selection with_pen(dc, pen.get());
    // The interior is never changed, so it is not filled at all.
    const selection with_brush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left + shift_x, r.top + shift_y, r.right + shift_x, r.bottom + shift_y);
    SetROP2(dc, old_rop);
    SetBkMode(dc, old_mode);
}

class capture_view : public window_object {
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;  // the ruler pane
    ruler_view_params* params = nullptr;
    int border = 0;          // as drawn: always the full-screen border in full screen
    screen_copy copy;
    fullscreen_toolbar_params toolbar_params;
    HWND full_screen_toolbar = nullptr;  // shown in full screen only
    ruler_selection selection;
    std::optional<pixel_rect> painted_outline;
    side_ruler_painter painter;
    std::unique_ptr<view_cursors> cursors;
    bool mouse_down = false;     // a left press in the picture, until the next release
    bool corner_pressed = false;
    POINT hand_press = {};       // screen coordinates
    pixel_rect hand_view = {};
    bitmap_handle corner_windowed;
    bitmap_handle corner_full_screen;
    tutorial_picture tutorial;  // a damaged file counts as missing: the view shows black
    std::unique_ptr<auto_scroll_worker> worker;  // last, so it is stopped first

public:
    capture_view_state counts;  // paints and the last update rectangle
    std::function<void()> step_hook;  // see set_auto_scroll_step_hook

    ~capture_view() override {
        worker.reset();
        painter.release_tiles();
    }

    capture_view_state state() const {
        capture_view_state s = counts;
        s.zoom = copy.zoom();
        s.view = ruler_view(copy.geometry());
        s.magnifications = copy.magnifications();
        return s;
    }

private:

    int width() const { return params->width; }
    int height() const { return params->height; }
    int tool() const { return params->current_action ? *params->current_action : TOOL_EYEDROPPER; }
    RECT picture() const { return {border, border, width() - border, height() - border}; }

    // The pointer relative to the view window's top-left; it may be outside.
    POINT pointer() const {
        POINT p = {};
        RECT w = {};
        GetCursorPos(&p);
        GetWindowRect(window(), &w);
        return {p.x - w.left, p.y - w.top};
    }

    void invalidate(const RECT& r) const { InvalidateRect(window(), &r, FALSE); }
    void invalidate_all() const { InvalidateRect(window(), nullptr, FALSE); }
    void repaint_all() const {
        invalidate_all();
        UpdateWindow(window());
    }

    void invalidate_outline(const std::optional<pixel_rect>& o) const {
        if (!o) return;
        const pixel_rect& r = *o;
        invalidate({r.left, r.top, r.right, r.top + 1});
        invalidate({r.left, r.bottom - 1, r.right, r.bottom});
        invalidate({r.left, r.top, r.left + 1, r.bottom});
        invalidate({r.right - 1, r.top, r.right, r.bottom});
    }

    // What a paint shows, settled before it starts: the view re-clamped,
    // the selection following a held ruler, and the outline's old and new
    // edges added to the update region when it changed.
    std::optional<pixel_rect> prepare_frame() {
        copy.set_zoom_and_view(copy.zoom(), copy.view());
        if (tool() == TOOL_RULER && mouse_down) {
            const POINT p = pointer();
            update_selection(selection, p.x, p.y);
        }
        std::optional<pixel_rect> outline = draw_selection(selection, copy.zoom(), copy.view(), border);
        if (!(outline == painted_outline)) {
            invalidate_outline(painted_outline);
            invalidate_outline(outline);
        }
        return outline;
    }

    // Grown with the view, so that at any DPI it fills the view as at 96;
    // the eyedropper picks what is shown.
    void paint_tutorial(HDC dc) {
        const SIZE s = tutorial.draw(dc, width(), height(), windowed_size);
        const int saved = SaveDC(dc);
        ExcludeClipRect(dc, 0, 0, s.cx, s.cy);
        RECT all = {0, 0, width(), height()};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        RestoreDC(dc, saved);
    }

    // The picture's part shown, with the selection's outline on it.
    void paint_picture(HDC dc, const RECT& shown, const std::optional<pixel_rect>& outline) const {
        const view_geometry& g = copy.geometry();
        if (HDC cache = copy.cache_dc()) {
            const int shift_x = g.offset_x - border, shift_y = g.offset_y - border;
            if (outline) draw_outline(cache, *outline, shift_x, shift_y);
            BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, cache,
                   shown.left + shift_x, shown.top + shift_y, SRCCOPY);
            if (outline) draw_outline(cache, *outline, shift_x, shift_y);
            return;
        }
        // No cache could be made: the part is magnified from the copy
        // itself, slower but the same picture.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, shown.left, shown.top, shown.right, shown.bottom);
        copy.magnify_onto(dc, shown, border);
        if (outline) draw_outline(dc, *outline, 0, 0);
        RestoreDC(dc, saved);
    }

    void paint_capture(HDC dc, const RECT& update, const std::optional<pixel_rect>& outline) {
        const view_geometry& g = copy.geometry();
        const RECT inner = picture();
        RECT shown = {};
        if (IntersectRect(&shown, &update, &inner)) paint_picture(dc, shown, outline);
        // The rulers come after the picture, so their bands hide any part
        // of the outline that falls on them.
        if (border != 0 && !EqualRect(&shown, &update)) {
            const pixel_rect v = ruler_view(g);
            const RECT view = {v.left, v.top, v.right, v.bottom};
            painter.draw(dc, g.zoom, view);
            HBITMAP corner = (params->full_screen ? corner_full_screen : corner_windowed).get();
            draw_bitmap(dc, corner, width() - bitmap_size(corner).cx, 0);
        }
    }

    void paint() {
        std::optional<pixel_rect> outline;
        if (copy.has_capture()) outline = prepare_frame();
        RECT painted = {};
        {
            paint_scope paint(window());
            painted = paint.info().rcPaint;
            if (copy.has_capture())
                paint_capture(paint.dc(), painted, outline);
            else
                paint_tutorial(paint.dc());
        }
        ++counts.paints;
        counts.last_paint = painted;
        if (!copy.has_capture()) return;
        painted_outline = outline;
        const selection_size size = size_of(selection);
        if (params->full_screen && full_screen_toolbar) {
            toolbar_params.width = size.width;
            toolbar_params.height = size.height;
            SendMessageW(full_screen_toolbar, MSG_FS_SHOW_SIZE, 0, 0);
        }
        PostMessageW(parent, MSG_SELECTION_SIZE, WPARAM(size.width), LPARAM(size.height));
    }

    void pick(int px, int py) const {
        const COLORREF colour = GetPixel(window_dc(window()).get(), px, py);
        PostMessageW(parent, MSG_COLOR_PICKED, 0, LPARAM(colour));
        if (full_screen_toolbar) SendMessageW(full_screen_toolbar, MSG_FS_SET_COLOR, 0, LPARAM(colour));
    }

    void set_size(int w, int h) {
        params->width = painter.width = w;
        params->height = painter.height = h;
        painter.thickness = ruler::ruler_thickness;
    }

    // The whole monitor the program's window is on: the main window's
    // while the view is in the pane, the view's own once it covers one.
    desktop_rect full_screen_area() const { return monitor_of_window(GetAncestor(window(), GA_ROOT)).bounds; }

    // The view leaves the pane for a borderless topmost window over that
    // monitor, keeping its top-left point and zoom; the rulers always
    // show there.
    void enter_full_screen() {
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
        if (full_screen_toolbar) show_fullscreen_toolbar(full_screen_toolbar);
        invalidate_all();
        params->full_screen = true;
        // So that Escape works before the pointer has moved.
        SetForegroundWindow(window());
        SetFocus(window());
    }

    void leave_full_screen() {
        border = params->border;
        set_size(scaled(windowed_size), scaled(windowed_size));
        ShowWindow(window(), SW_HIDE);
        SetWindowPos(window(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowLongPtrW(window(), GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN);
        SetWindowLongPtrW(window(), GWL_EXSTYLE, WS_EX_CONTROLPARENT);
        SetParent(window(), parent);
        SetWindowPos(window(), nullptr, scaled(windowed_x), scaled(windowed_y), width(), height(),
                     SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        params->full_screen = false;
        apply_border();
        if (full_screen_toolbar) ShowWindow(full_screen_toolbar, SW_HIDE);
        // The pane was under the full-screen view; its toolbar brings its
        // tool buttons in step with a tool chosen there when it paints.
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        invalidate_all();
        cursors->show(view_cursor::arrow);
    }

    void set_full_screen(bool enter) {
        if (enter)
            enter_full_screen();
        else
            leave_full_screen();
    }

    void on_press(int px, int py) {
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

    void on_move(int px, int py) {
        if (GetFocus() != window()) SetFocus(window());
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

    void zoom_click(bool zoom_in) {
        const POINT p = pointer();
        const auto change = zoom_about_point(copy.view(), copy.zoom(), border, p.x, p.y, zoom_in);
        if (!change) return;
        copy.set_zoom_and_view(change->zoom, change->view);
        repaint_all();
        params->zoom = change->zoom;
    }

    void on_release(int px, int py) {
        const bool was_down = mouse_down, was_corner = corner_pressed;
        // Cleared before the capture goes, so its loss ends nothing more.
        mouse_down = corner_pressed = false;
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
    void end_drag_early() {
        worker->pause();
        if (mouse_down && tool() == TOOL_RULER) {
            const POINT p = pointer();
            update_selection(selection, p.x, p.y);
            mouse_down = false;
            if (copy.has_capture()) prepare_frame();
            UpdateWindow(window());
        }
        mouse_down = corner_pressed = false;
    }

    void on_auto_scroll_step() {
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

    void on_alt_key(bool down) const {
        if (tool() != TOOL_ZOOM_IN) return;
        const POINT p = pointer();
        if (!strictly_in_picture(p.x, p.y, width(), height(), border)) return;
        cursors->show(down ? view_cursor::zoom_out : view_cursor::zoom_in);
    }

    void capture(WPARAM wparam, LPARAM lparam) {
        const int zoom = int(lparam);
        if (!is_view_zoom(zoom)) return;  // a zoom of 0 would divide by zero
        const pixel_point at = capture_point(wparam);
        // A screen that could not be copied leaves the last capture shown.
        if (!copy.capture_at(at.x, at.y, zoom, width(), height(), border)) return;
        // The corners reach as far as this copy, the whole virtual screen.
        selection.max_x = copy.geometry().screen_width;
        selection.max_y = copy.geometry().screen_height;
        SendMessageW(parent, MSG_CAPTURED, 0, 0);
        InvalidateRect(window(), nullptr, TRUE);
    }

    void apply_border() {
        border = effective_border(params->full_screen, params->border);
        const pixel_rect& v = copy.view();
        copy.set_zoom_and_view(copy.zoom(), view_rect_at(v.left, v.top, width(), height(), border));
        invalidate_all();
    }

    void on_create(const CREATESTRUCTW& cs) override {
        instance = cs.hInstance;
        parent = cs.hwndParent;
        params = static_cast<ruler_view_params*>(cs.lpCreateParams);
        selection.max_x = GetSystemMetrics(SM_CXSCREEN);
        selection.max_y = GetSystemMetrics(SM_CYSCREEN);
        painter.load_tiles(instance);
        cursors = std::make_unique<view_cursors>(instance);
        border = effective_border(params->full_screen, params->border);
        corner_windowed.reset(load_corner(instance, IDB_CORNER_ENLARGE));
        corner_full_screen.reset(load_corner(instance, IDB_CORNER_RESTORE));
        tutorial.load(tutorial_path());
        painter.thickness = ruler::ruler_thickness;
        painter.width = params->width;
        painter.height = params->height;
        toolbar_params.current_action = params->current_action;
        toolbar_params.copy_action = params->copy_action;
        toolbar_params.main_window = params->main_window;
        // Without its toolbar the view still works; full screen then has none.
        make_child([&] { full_screen_toolbar = create_fullscreen_toolbar(instance, window(), &toolbar_params); });
        if (params->full_screen) show_fullscreen_toolbar(full_screen_toolbar);
        worker = std::make_unique<auto_scroll_worker>(window(), MSG_AUTO_SCROLL_STEP);
        ShowWindow(window(), SW_SHOW);
    }

    void on_capture_lost() override { end_drag_early(); }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
        switch (message) {
            case WM_ERASEBKGND: return 0;  // every paint covers the whole area
            case WM_PAINT: paint(); break;
            case WM_LBUTTONDOWN: on_press(x, y); break;
            case WM_MOUSEMOVE: on_move(x, y); break;
            case WM_LBUTTONUP: on_release(x, y); break;
            case WM_CANCELMODE:
                end_drag_early();
                return pass_on(message, wparam, lparam);
            case WM_SYSKEYDOWN:
            case WM_SYSKEYUP:
                // Alt alone turns the zoom glass and is kept from the menu
                // bar; Alt+F4 and the rest go on as usual.
                if (wparam != VK_MENU) return pass_on(message, wparam, lparam);
                on_alt_key(message == WM_SYSKEYDOWN);
                break;
            case WM_KEYDOWN:
                if (wparam == VK_ESCAPE && params->full_screen) set_full_screen(false);
                break;
            case WM_CLOSE:
                // In full screen the view is the window Alt+F4 reaches: the
                // program closes as from its own window.
                if (params->full_screen)
                    PostMessageW(params->main_window, WM_CLOSE, 0, 0);
                else
                    DestroyWindow(window());
                break;
            case MSG_AUTO_SCROLL_STEP: on_auto_scroll_step(); break;
            case MSG_CAPTURE_AT: capture(wparam, lparam); break;
            case MSG_APPLY_BORDER: apply_border(); break;
            case MSG_SET_FULLSCREEN: set_full_screen(lparam != 0); break;
            case MSG_LEAVE_FULLSCREEN: set_full_screen(false); break;
            default: return pass_on(message, wparam, lparam);
        }
        return 0;
    }
};

}  // namespace

HWND create_capture_view(HINSTANCE instance, HWND parent, ruler_view_params* params) {
    window_record r = window_record::make(window_object::procedure<capture_view>, capture_view_class, instance);
    // No class cursor: the view sets every cursor itself.
    r.window_class.hCursor = nullptr;
    r.window_class.hbrBackground = nullptr;
    r.register_class();
    r.title = L"";
    r.style = WS_CHILD | WS_CLIPCHILDREN;
    r.ex_style = WS_EX_CONTROLPARENT;
    r.parent = parent;
    r.create_param = params;
    return r.create_at(scaled(windowed_x), scaled(windowed_y), params->width, params->height);
}

RECT windowed_view_place() {
    // Its size scaled alone, as the view's own size is when it leaves full screen.
    const int x = scaled(windowed_x), y = scaled(windowed_y), size = scaled(windowed_size);
    return {x, y, x + size, y + size};
}

void set_auto_scroll_step_hook(HWND view, std::function<void()> hook) {
    if (capture_view* v = window_object::of<capture_view>(view)) v->step_hook = std::move(hook);
}

capture_view_state capture_view_state_of(HWND view) {
    const capture_view* v = window_object::of<capture_view>(view);
    return v ? v->state() : capture_view_state{};
}

}  // namespace corvelle
