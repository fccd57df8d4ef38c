#include "ruler/capture_mode.h"

#include "ruler/core/desktop_layout.h"
#include "ruler/ruler_messages.h"
#include "ui/dpi.h"
#include "handles/handles.h"
#include "ui/window_object.h"
#include "ui/window_record.h"

#include <utility>

namespace corvelle {

namespace {

constexpr COLORREF frame_colour = RGB(0x64, 0x64, 0x64);
constexpr DWORD settle_ms = 100;

// The overlay window: the frozen screen with the frame and the lens, and
// the ways out of capture mode that reach it.
class capture_overlay : public window_object {
    capture_mode* monitor = nullptr;

    void on_create(const CREATESTRUCTW& cs) override { monitor = static_cast<capture_mode*>(cs.lpCreateParams); }

    void on_capture_lost() override { monitor->cancel_from_overlay(); }

    void on_key(WPARAM key, LPARAM flags) {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        switch (key) {
            case VK_ESCAPE: monitor->cancel_from_overlay(); break;
            case VK_LEFT: monitor->nudge(arrow_key::left, shift); break;
            case VK_RIGHT: monitor->nudge(arrow_key::right, shift); break;
            case VK_UP: monitor->nudge(arrow_key::up, shift); break;
            case VK_DOWN: monitor->nudge(arrow_key::down, shift); break;
            case VK_RETURN:
            case VK_SPACE:
                // With a held button only its release captures. A key held
                // down from before (the Space that started capture mode)
                // repeats: only a fresh press counts.
                if (monitor->by_key() && !(flags & (LPARAM(1) << 30))) monitor->release_on_overlay();
                break;
            default: break;
        }
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_ERASEBKGND: return 0;
            case WM_PAINT: {
                paint_scope paint(window());
                monitor->paint(paint.dc(), paint.info().rcPaint);
                return 0;
            }
            // The button that started capture mode holds the mouse; these
            // reach the overlay only if it lost it, and capture mode goes on
            // the same.
            case WM_MOUSEMOVE: monitor->track(); return 0;
            case WM_LBUTTONUP: monitor->release_on_overlay(); return 0;
            case WM_RBUTTONUP:
                if (monitor->by_key()) monitor->cancel_from_overlay();
                return 0;
            case WM_KEYDOWN: on_key(wparam, lparam); return 0;
            case WM_CANCELMODE: monitor->cancel_from_overlay(); break;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

// An outline of r with a pen of the given width inside it and no fill.
void outline(HDC dc, const pixel_rect& r, int width, COLORREF colour) {
    const pen_handle pen(CreatePen(PS_INSIDEFRAME, width, colour));
    const int saved = SaveDC(dc);
    SelectObject(dc, pen.get());
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    RestoreDC(dc, saved);
}

}  // namespace

void hide_without_activating(HWND window) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

// ---------------------------------------------------------------------------

void frozen_screen::refresh_size() { desktop_ = current_desktop(); }

void frozen_screen::grab() {
    const window_dc screen(nullptr);
    if (picture_.make(screen.get(), width(), height())) copy_desktop(picture_.dc, desktop_);
}

pixel_rect frozen_screen::monitor_at(pixel_point p) const {
    const pixel_rect& b = desktop_.bounds;
    return moved_by(corvelle::monitor_at(desktop_.monitors, p), -b.left, -b.top);
}

pixel_rect frozen_screen::to_screen(const pixel_rect& r) const {
    return moved_by(r, desktop_.bounds.left, desktop_.bounds.top);
}

std::vector<pixel_rect> frozen_screen::overlay_monitors() const {
    std::vector<pixel_rect> out;
    for (const pixel_rect& m : desktop_.monitors) out.push_back(moved_by(m, -desktop_.bounds.left, -desktop_.bounds.top));
    return out;
}

void frozen_screen::restore(HDC dc, const pixel_rect& r) const {
    if (picture_.dc)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, picture_.dc, r.left, r.top, SRCCOPY);
}

// ---------------------------------------------------------------------------

void area_frame::init(int e, std::vector<pixel_rect> monitors) {
    area_width_ = area_height_ = e;
    monitors_ = std::move(monitors);
    last_drawn_ = nothing_drawn;
}

void area_frame::move_to(pixel_point pointer, const pixel_rect& monitor) {
    current_ = capture_area_at(pointer, area_width_, monitor);
}

void area_frame::draw(HDC dc, const pixel_rect& r) const {
    const int saved = SaveDC(dc);
    SetROP2(dc, R2_NOTXORPEN);
    outline(dc, capture_frame_rect(r, monitors_), 1, frame_colour);
    RestoreDC(dc, saved);
}

void area_frame::redraw(HDC dc) {
    draw(dc, last_drawn_);
    draw(dc, current_);
    last_drawn_ = current_;
    shown_ = current_;
}

void area_frame::repaint(HDC dc) const {
    if (!(last_drawn_ == nothing_drawn)) draw(dc, last_drawn_);
}

// ---------------------------------------------------------------------------

void lens_placer::init(int border) {
    border_ = border;
    // The overlay has just shown the frozen picture afresh: no lens is on it.
    shown_.reset();
}

void lens_placer::draw(HDC dc, const pixel_rect& lens) const {
    outline(dc, grown_by(lens, lens_frame_width), lens_frame_width, RGB(0, 0, 0));
    const pixel_rect& s = source_;
    // A plain copy only for a lens of the area's size (an odd area is one
    // pixel narrower): a lens at another monitor's DPI is stretched.
    const bool plain = lens_ratio(lens, s) == 1 && (lens.right - lens.left) - (s.right - s.left) <= 1;
    if (plain)
        BitBlt(dc, lens.left, lens.top, lens.right - lens.left, lens.bottom - lens.top, screen_.dc(), s.left, s.top,
               SRCCOPY);
    else
        StretchBlt(dc, lens.left, lens.top, lens.right - lens.left, lens.bottom - lens.top, screen_.dc(), s.left,
                   s.top, s.right - s.left, s.bottom - s.top, SRCCOPY);
}

void lens_placer::place_and_draw(HDC dc, const pixel_rect& area, const pixel_rect& monitor) {
    source_ = area;
    // The monitor's DPI from its middle, in screen coordinates.
    const pixel_rect on_screen = screen_.to_screen(monitor);
    const POINT middle = {(on_screen.left + on_screen.right) / 2, (on_screen.top + on_screen.bottom) / 2};
    const int dpi = monitor_dpi(MonitorFromPoint(middle, MONITOR_DEFAULTTONEAREST));
    const lens_place place = lens_on_monitor(area, side_, {monitor, dpi}, border_);
    side_ = place.side;
    const pixel_rect& lens = place.lens;
    // A lens that changed side or monitor leaves only its own rectangle to restore.
    if (shown_ && !(*shown_ == lens)) screen_.restore(dc, grown_by(*shown_, lens_frame_width));
    draw(dc, lens);
    shown_ = lens;
}

void lens_placer::repaint(HDC dc) const {
    if (shown_) draw(dc, *shown_);
}

// ---------------------------------------------------------------------------

capture_mode::capture_mode(HINSTANCE instance, HWND owner) : owner_(owner) {
    screen_.refresh_size();
    window_record r = window_record::make(window_object::procedure<capture_overlay>, capture_overlay_class, instance);
    // No class cursor: the pointer stays hidden over the overlay, and the
    // overlay paints every pixel itself.
    r.window_class.hCursor = nullptr;
    r.window_class.hbrBackground = nullptr;
    r.register_class();
    r.title = L"monitor";
    r.style = WS_POPUP | WS_CLIPCHILDREN;
    r.ex_style = WS_EX_TOPMOST;
    r.create_param = this;
    const pixel_rect& b = screen_.layout().bounds;
    overlay_ = r.create_at(b.left, b.top, screen_.width(), screen_.height());
}

capture_mode::~capture_mode() {
    if (overlay_) DestroyWindow(overlay_);
}

bool capture_mode::active() const { return active_; }

HWND capture_mode::overlay() const { return overlay_; }

void capture_mode::follow_pointer() {
    POINT p = {};
    GetCursorPos(&p);
    follow_pointer_to({int(p.x), int(p.y)});
}

void capture_mode::nudge(arrow_key key, bool shift) {
    if (!active_) return;
    POINT p = {};
    GetCursorPos(&p);
    const pixel_point to = pointer_after_arrow({int(p.x), int(p.y)}, key, shift, screen_.layout().bounds);
    SetCursorPos(to.x, to.y);
    // The move the system reports for the warp would come later; the frame
    // follows the key at once, from the point it was sent to.
    follow_pointer_to(to);
}

void capture_mode::follow_pointer_to(pixel_point pointer) {
    const pixel_rect monitor = screen_.monitor_at(pointer);
    frame_.move_to(screen_.to_overlay(pointer), monitor);
    const window_dc dc(overlay_);
    lens_.place_and_draw(dc.get(), frame_.current(), monitor);
    frame_.redraw(dc.get());
}

void capture_mode::start(int zoom, int border, bool by_key) {
    // The screen or its monitors may have changed since the last capture:
    // the overlay covers the virtual screen of now, and the frame's limits
    // and the lens's corners are those of the monitors of now.
    screen_.refresh_size();
    const pixel_rect& b = screen_.layout().bounds;
    SetWindowPos(overlay_, HWND_TOPMOST, b.left, b.top, screen_.width(), screen_.height(), SWP_NOACTIVATE);
    zoom_ = zoom;
    by_key_ = by_key;
    // The view's picture span, grown with the layout at the view's DPI.
    const int span = capture_view_span_at_dpi(layout_dpi());
    e_ = capture_area_size(zoom, border, span);
    frame_.init(e_, screen_.overlay_monitors());
    Sleep(settle_ms);  // the windows under the hidden program windows repaint
    SetCursor(nullptr);
    lens_.init(border);
    screen_.grab();
    ShowWindow(overlay_, SW_SHOW);
    // The hotkey may come while another program is in front: the keys of
    // capture mode must reach the overlay all the same.
    if (by_key) SetForegroundWindow(overlay_);
    SetFocus(overlay_);  // so that Escape reaches it
    UpdateWindow(overlay_);
    follow_pointer();
    active_ = true;
    Sleep(settle_ms);
}

void capture_mode::track() {
    if (active_) follow_pointer();
}

pixel_rect capture_mode::end() {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    const pixel_rect shown = screen_.to_screen(frame_.shown());
    frame_.forget();
    // The main window takes the activation back when the pane shows it.
    hide_without_activating(overlay_);
    active_ = false;
    return shown;
}

void capture_mode::paint(HDC dc, const RECT& r) const {
    screen_.restore(dc, {int(r.left), int(r.top), int(r.right), int(r.bottom)});
    // Whatever the paint covered loses the lens and the frame drawn on it;
    // drawing them again here keeps the frame's inverting erase right.
    lens_.repaint(dc);
    frame_.repaint(dc);
}

void capture_mode::release_on_overlay() const {
    if (active_ && owner_) PostMessageW(owner_, MSG_CAPTURE_RELEASED, 0, 0);
}

void capture_mode::cancel_from_overlay() const {
    if (active_ && owner_) PostMessageW(owner_, MSG_CAPTURE_CANCEL, 0, 0);
}

}  // namespace corvelle
