#include "ruler/capture_monitor.h"

#include "ruler/ruler_messages.h"
#include "ui/handles.h"
#include "ui/window_object.h"
#include "ui/window_record.h"

namespace corvelle {

namespace {

constexpr COLORREF frame_colour = RGB(0x64, 0x64, 0x64);
constexpr DWORD settle_ms = 100;

// The overlay window: the frozen screen with the frame and the lens, and
// the ways out of capture mode that reach it.
class overlay_window : public window_object {
    capture_monitor* monitor = nullptr;

    void on_create(const CREATESTRUCTW& cs) override { monitor = static_cast<capture_monitor*>(cs.lpCreateParams); }

    void on_capture_lost() override { monitor->cancel_from_overlay(); }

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
            case WM_KEYDOWN:
                if (wparam == VK_ESCAPE) monitor->cancel_from_overlay();
                return 0;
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

void frozen_screen::refresh_size() {
    width_ = GetSystemMetrics(SM_CXSCREEN);
    height_ = GetSystemMetrics(SM_CYSCREEN);
}

void frozen_screen::grab(HWND overlay) {
    overlay_ = overlay;
    const window_dc screen(nullptr);
    if (picture_.make(screen.get(), GetDeviceCaps(screen.get(), HORZRES), GetDeviceCaps(screen.get(), VERTRES)))
        BitBlt(picture_.dc, 0, 0, width_, height_, screen.get(), 0, 0, SRCCOPY);
}

// The overlay sits at (0, 0) with the screen's size, so a point in it has the same coordinates in
// the saved picture and no offset is needed.
void frozen_screen::restore(HDC dc, const pixel_rect& r) const {
    if (picture_.dc)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, picture_.dc, r.left, r.top, SRCCOPY);
}

// ---------------------------------------------------------------------------

void area_frame::init(HWND overlay, int screen_width, int screen_height, int e) {
    overlay_ = overlay;
    screen_width_ = screen_width;
    screen_height_ = screen_height;
    area_width_ = area_height_ = e;
    // The first redraw() erases this rectangle, which lies far outside the overlay, so it needs no
    // special case for a frame that was not drawn yet.
    last_drawn_ = nothing_drawn;
}

void area_frame::move_to(pixel_point pointer) {
    current_ = capture_area_at(pointer, area_width_, screen_width_, screen_height_);
}

void area_frame::draw(HDC dc, const pixel_rect& r) {
    const int saved = SaveDC(dc);
    // The result is NOT (pen XOR pixel). On a white channel, 0xFF, the grey 0x64 gives 0x64;
    // drawing again on that 0x64 gives 0xFF back.
    SetROP2(dc, R2_NOTXORPEN);
    outline(dc, capture_frame_rect(r), 1, frame_colour);
    RestoreDC(dc, saved);
}

void area_frame::redraw(HDC dc) {
    draw(dc, last_drawn_);
    draw(dc, current_);
    last_drawn_ = current_;
    shown_ = current_;
}

void area_frame::repaint(HDC dc) const {
    // Uses last_drawn_ and not current_, because last_drawn_ is the rectangle that the next
    // redraw() draws over to erase.
    if (!(last_drawn_ == nothing_drawn)) draw(dc, last_drawn_);
}

// ---------------------------------------------------------------------------

void lens_placer::init(int border) {
    width_ = height_ = lens_size(border);
    rects_ = lens_rects_for(screen_.width(), width_, height_);
    // The overlay has just shown the frozen picture afresh: no lens is on it.
    left_shown_ = right_shown_ = false;
}

// Takes its pixels from the saved screen and not from the overlay, so neither the grey frame nor
// the lens itself shows up magnified. The black border lies outside the lens rectangle.
void lens_placer::draw(HDC dc, const pixel_rect& lens) const {
    outline(dc, grown_by(lens, lens_frame_width), lens_frame_width, RGB(0, 0, 0));
    const pixel_rect& s = source_;
    if (lens_ratio(lens, s) == 1)
        BitBlt(dc, lens.left, lens.top, lens.right - lens.left, lens.bottom - lens.top, screen_.dc(), s.left, s.top,
               SRCCOPY);
    else
        StretchBlt(dc, lens.left, lens.top, lens.right - lens.left, lens.bottom - lens.top, screen_.dc(), s.left,
                   s.top, s.right - s.left, s.bottom - s.top, SRCCOPY);
}

void lens_placer::place_and_draw(HDC dc, const pixel_rect& area) {
    source_ = area;
    side_ = lens_side_for(area, side_, screen_.width(), width_, height_);
    // References to the two member flags, so the assignments below update whichever side is meant.
    bool& shown = side_ == lens_side::left ? left_shown_ : right_shown_;
    bool& other_shown = side_ == lens_side::left ? right_shown_ : left_shown_;
    const pixel_rect& other = side_ == lens_side::left ? rects_.right : rects_.left;
    if (other_shown) {
        // The restored rectangle is grown by the border's width because draw() puts the border
        // outside the lens; otherwise a black outline would stay behind.
        screen_.restore(dc, grown_by(other, lens_frame_width));
        other_shown = false;
    }
    draw(dc, side_ == lens_side::left ? rects_.left : rects_.right);
    shown = true;
}

void lens_placer::repaint(HDC dc) const {
    if (left_shown_) draw(dc, rects_.left);
    if (right_shown_) draw(dc, rects_.right);
}

// ---------------------------------------------------------------------------

capture_monitor::capture_monitor(HINSTANCE instance, HWND owner) : owner_(owner) {
    screen_.refresh_size();
    window_record r = window_record::make(window_object::procedure<overlay_window>, capture_overlay_class, instance);
    // No class cursor: the pointer stays hidden over the overlay, and the
    // overlay paints every pixel itself.
    r.window_class.hCursor = nullptr;
    r.window_class.hbrBackground = nullptr;
    r.register_class();
    r.title = L"monitor";
    r.style = WS_POPUP | WS_CLIPCHILDREN;
    r.ex_style = WS_EX_TOPMOST;
    r.create_param = this;
    overlay_ = r.create_at(0, 0, screen_.width(), screen_.height());
}

capture_monitor::~capture_monitor() {
    if (overlay_) DestroyWindow(overlay_);
}

bool capture_monitor::active() const { return active_; }

HWND capture_monitor::overlay() const { return overlay_; }

void capture_monitor::follow_pointer() {
    POINT p = {};
    GetCursorPos(&p);
    frame_.move_to({int(p.x), int(p.y)});
    const window_dc dc(overlay_);
    lens_.place_and_draw(dc.get(), frame_.current());
    frame_.redraw(dc.get());
}

void capture_monitor::start(int zoom, int border) {
    // The screen may have changed its size since the last capture: the
    // overlay, the frame's limits and the lens's corners follow it.
    screen_.refresh_size();
    SetWindowPos(overlay_, HWND_TOPMOST, 0, 0, screen_.width(), screen_.height(), SWP_NOACTIVATE);
    zoom_ = zoom;
    e_ = capture_area_size(zoom, border);
    frame_.init(overlay_, screen_.width(), screen_.height(), e_);
    Sleep(settle_ms);  // the windows under the hidden program windows repaint
    SetCursor(nullptr);
    lens_.init(border);
    screen_.grab(overlay_);
    ShowWindow(overlay_, SW_SHOW);
    SetFocus(overlay_);  // so that Escape reaches it
    UpdateWindow(overlay_);
    follow_pointer();
    active_ = true;
    Sleep(settle_ms);
}

void capture_monitor::track() {
    if (active_) follow_pointer();
}

pixel_rect capture_monitor::end() {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    const pixel_rect shown = frame_.shown();
    // With no frame on record, a later paint draws none until the next capture has drawn its own.
    frame_.forget();
    // The main window takes the activation back when the pane shows it.
    hide_without_activating(overlay_);
    active_ = false;
    return shown;
}

void capture_monitor::paint(HDC dc, const RECT& r) const {
    // BeginPaint clips the DC to the update region, so the whole lens and frame drawn below change
    // just the pixels restored here. Without that clip, the untouched part of the frame would be
    // inverted away.
    screen_.restore(dc, {int(r.left), int(r.top), int(r.right), int(r.bottom)});
    // Whatever the paint covered loses the lens and the frame drawn on it;
    // drawing them again here keeps the frame's inverting erase right.
    lens_.repaint(dc);
    frame_.repaint(dc);
}

void capture_monitor::release_on_overlay() const {
    if (active_ && owner_) PostMessageW(owner_, MSG_CAPTURE_RELEASED, 0, 0);
}

void capture_monitor::cancel_from_overlay() const {
    if (active_ && owner_) PostMessageW(owner_, MSG_CAPTURE_CANCEL, 0, 0);
}

}  // namespace corvelle
