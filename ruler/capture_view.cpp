// The capture view's paint, its captures and its messages; its full
// screen and its tools are in files of their own.
#include "ruler/capture_view_object.h"
#include "access/accessible.h"
#include "ruler/core/view_reading.h"

#include "res/resource_ids.h"
#include "ruler/ruler_messages.h"
#include "ui/dpi.h"
#include "ui/module_path.h"
#include "ui/pane_messages.h"
#include "ui/tab_order.h"
#include "ui/window_record.h"
#include "ui/winexception.h"

#include <windowsx.h>

#include <string>

namespace corvelle {

namespace {

constexpr COLORREF outline_colour = 0x00640000;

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
    // A missing bitmap counts as 0 x 0, so callers can use the size without a test of their own.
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

}  // namespace

// What a paint shows, settled before it starts: the view re-clamped,
// the selection following a held ruler, and the outline's old and new
// edges added to the update region when it changed.
std::optional<pixel_rect> capture_view::prepare_frame() {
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
void capture_view::paint_tutorial(HDC dc) {
    const SIZE s = tutorial.draw(dc, width(), height(), windowed_size);
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, 0, 0, s.cx, s.cy);
    RECT all = {0, 0, width(), height()};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, saved);
}

// The picture's part shown, with the selection's outline on it.
void capture_view::paint_picture(HDC dc, const RECT& shown, const std::optional<pixel_rect>& outline) const {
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

void capture_view::paint_capture(HDC dc, const RECT& update, const std::optional<pixel_rect>& outline) {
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

void capture_view::paint() {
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
        // Every pixel under the update region was painted anew, so the
        // inverting rectangle is drawn once on each.
        if (focus_cue && GetFocus() == window()) {
            const RECT frame = focus_frame();
            DrawFocusRect(paint.dc(), &frame);
        }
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
    update_figures();
}

void capture_view::capture(WPARAM wparam, LPARAM lparam) {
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

void capture_view::on_create(const CREATESTRUCTW& cs) {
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
    toolbar_params.controls = params->controls;
    // Without its toolbar the view still works; full screen then has none.
    make_child([&] { full_screen_toolbar = create_fullscreen_toolbar(instance, window(), &toolbar_params); });
    if (params->full_screen) show_fullscreen_toolbar(full_screen_toolbar);
    worker = std::make_unique<auto_scroll_worker>(window(), MSG_AUTO_SCROLL_STEP);
    ShowWindow(window(), SW_SHOW);
}

LRESULT capture_view::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    switch (message) {
        case WM_ERASEBKGND: return 0;  // every paint covers the whole area
        case WM_PAINT: paint(); break;
        case WM_LBUTTONDOWN: on_press(x, y); break;
        case WM_MOUSEMOVE:
            on_move(x, y);
            pointer_moved();
            break;
        case WM_MOUSELEAVE: pointer_left(); break;
        case WM_LBUTTONUP:
            on_release(x, y);
            pointer_moved();
            break;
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
        case WM_GETDLGCODE: return dialog_code(reinterpret_cast<const MSG*>(lparam));
        case WM_KEYDOWN:
            show_focus_cue();
            if (!on_key(wparam, (lparam & (1 << 30)) != 0)) return pass_on(message, wparam, lparam);
            break;
        case WM_SETFOCUS:
            if (!focus_quietly) show_focus_cue();
            break;
        case WM_KILLFOCUS:
            if (key_selecting()) end_key_selection();
            if (focus_cue) invalidate_focus_frame();
            focus_cue = false;
            break;
        case WM_CLOSE:
            // In full screen the view is the window Alt+F4 reaches: the
            // program closes as from its own window.
            if (params->full_screen)
                PostMessageW(params->main_window, WM_CLOSE, 0, 0);
            else
                DestroyWindow(window());
            break;
        case MSG_NEXT_TAB_STOP: {
            // In full screen the view and its toolbar are a window of their
            // own: Tab goes round the two.
            if (!params->full_screen || !full_screen_toolbar) return 0;
            std::vector<HWND> order = {window()};
            for (HWND w : child_tab_stops(full_screen_toolbar)) order.push_back(w);
            return reinterpret_cast<LRESULT>(next_in_order(order, reinterpret_cast<HWND>(lparam), wparam != 0, true));
        }
        case WM_GETOBJECT:
            if (const auto answer = access::answer_get_object(window(), wparam, lparam,
                                                              [this](access::facts& f) { describe(f); }))
                return *answer;
            return pass_on(message, wparam, lparam);
        case MSG_AUTO_SCROLL_STEP: on_auto_scroll_step(); break;
        case MSG_CAPTURE_AT: capture(wparam, lparam); break;
        case MSG_APPLY_BORDER: apply_border(); break;
        case MSG_SET_FULLSCREEN: set_full_screen(lparam != 0); break;
        case MSG_LEAVE_FULLSCREEN: set_full_screen(false); break;
        default: return pass_on(message, wparam, lparam);
    }
    return 0;
}

void capture_view::describe(access::facts& f) const {
    f.set_name(capture_view_name);
    f.set_role(ROLE_SYSTEM_GRAPHIC);
    std::optional<pointed_pixel> pointed;
    POINT p = {};
    GetCursorPos(&p);
    ScreenToClient(window(), &p);
    if (copy.has_capture() && in_picture(p.x, p.y, width(), height(), border)) {
        const pixel_point at = screen_pixel_at({p.x, p.y}, copy.view(), border, copy.zoom());
        // Nothing to tell while the view is not on the screen.
        const COLORREF shown = GetPixel(window_dc(window()).get(), p.x, p.y);
        if (shown != CLR_INVALID) pointed = pointed_pixel{at.x, at.y, shown};
    }
    f.set_value(capture_view_value(copy.zoom(), pointed).c_str());
}

HWND create_capture_view(HINSTANCE instance, HWND parent, ruler_view_params* params) {
    window_record r = window_record::make(window_object::procedure<capture_view>, capture_view_class, instance);
    // No class cursor: the view sets every cursor itself.
    r.window_class.hCursor = nullptr;
    r.window_class.hbrBackground = nullptr;
    r.register_class();
    r.title = L"";
    r.style = view_child_style;
    r.ex_style = WS_EX_CONTROLPARENT;
    r.parent = parent;
    r.create_param = params;
    return r.create_at(scaled(windowed_x), scaled(windowed_y), params->width, params->height);
}

kept_capture take_capture(HWND view) {
    capture_view* v = window_object::of<capture_view>(view);
    return v ? v->hand_over_capture() : kept_capture{};
}

void give_capture(HWND view, kept_capture kept) {
    if (capture_view* v = window_object::of<capture_view>(view)) v->take_over_capture(std::move(kept));
}

RECT windowed_view_place() {
    // Its size scaled alone, as the view's own size is when it leaves full screen.
    const int x = scaled(windowed_x), y = scaled(windowed_y), size = scaled(windowed_size);
    return {x, y, x + size, y + size};
}

}  // namespace corvelle
