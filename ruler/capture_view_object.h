// The object behind the capture view (class_ruler), shared by the files
// that make up the view: capture_view.cpp (painting, capture, messages),
// capture_view_full_screen.cpp and capture_view_tools.cpp.
#pragma once
#include <windows.h>

#include "access/accessible.h"
#include "handles/handles.h"
#include "ruler/auto_scroll_worker.h"
#include "ruler/capture_view.h"
#include "ruler/capture_view_test_access.h"
#include "ruler/core/capture_area.h"
#include "ruler/core/ruler_figures.h"
#include "ruler/core/selection_geometry.h"
#include "ruler/core/side_ruler_tiles.h"
#include "ruler/core/view_keys.h"
#include "ruler/core/view_tools.h"
#include "ruler/fullscreen_toolbar.h"
#include "ruler/screen_copy.h"
#include "ruler/side_ruler_painter.h"
#include "ruler/tutorial_picture.h"
#include "ruler/view_cursors.h"
#include "ui/monitors.h"
#include "ui/window_object.h"

#include <functional>
#include <memory>
#include <optional>

namespace corvelle {

// The view's window styles in the pane; it is a Tab stop there.
constexpr DWORD view_child_style = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP;

// The view's place and size in the ruler pane, at 96 DPI.
constexpr int windowed_x = 5, windowed_y = 5, windowed_size = capture_view_picture_span;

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

    kept_capture hand_over_capture() { return copy.hand_over(); }
    void take_over_capture(kept_capture kept) {
        copy.take_over(std::move(kept), width(), height(), border);
        if (copy.has_capture()) {
            // The corners reach as far as the copy, as after the capture itself.
            selection.max_x = copy.geometry().screen_width;
            selection.max_y = copy.geometry().screen_height;
        }
        invalidate_all();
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

    // Painting, capture and messages: capture_view.cpp.

    // What a paint shows, settled before it starts: the view re-clamped,
    // the selection following a held ruler, and the outline's old and new
    // edges added to the update region when it changed.
    std::optional<pixel_rect> prepare_frame();

    // Grown with the view, so that at any DPI it fills the view as at 96;
    // the eyedropper picks what is shown.
    void paint_tutorial(HDC dc);

    // The picture's part shown, with the selection's outline on it.
    void paint_picture(HDC dc, const RECT& shown, const std::optional<pixel_rect>& outline) const;

    void paint_capture(HDC dc, const RECT& update, const std::optional<pixel_rect>& outline);
    void paint();
    void capture(WPARAM wparam, LPARAM lparam);
    void on_create(const CREATESTRUCTW& cs) override;
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;

    void set_size(int w, int h) {
        params->width = painter.width = w;
        params->height = painter.height = h;
        painter.thickness = ruler::ruler_thickness;
    }

    // The whole monitor the program's window is on: the main window's
    // while the view is in the pane, the view's own once it covers one.
    desktop_rect full_screen_area() const { return monitor_of_window(GetAncestor(window(), GA_ROOT)).bounds; }

    // Full screen and back: capture_view_full_screen.cpp.

    // The view leaves the pane for a borderless topmost window over that
    // monitor, keeping its top-left point and zoom; the rulers always
    // show there.
    void enter_full_screen();
    void leave_full_screen();
    void set_full_screen(bool enter);
    // The side rulers shown or hidden as the settings and full screen say.
    void apply_border();

    // The tools' presses, drags and releases: capture_view_tools.cpp.

    // The eyedropper's colour under the pointer; taken once, at the release.
    void pick(int px, int py);
    COLORREF last_pick = 0;
    void on_press(int px, int py);
    void on_move(int px, int py);
    void zoom_click(bool zoom_in);
    void on_release(int px, int py);

    // The mouse went elsewhere mid-drag (a menu, a message box, another
    // window): the drag ends as a release where the pointer is would, and
    // later moves change nothing.
    void end_drag_early();
    void on_capture_lost() override { end_drag_early(); }
    void on_auto_scroll_step();
    void on_alt_key(bool down) const;

    // The keyboard: capture_view_keys.cpp.

    bool key_drag = false;  // the held ruler is a selection started by Space or Enter
    bool key_selecting() const { return key_drag && mouse_down && tool() == TOOL_RULER; }
    pixel_point pointer_point() const {
        const POINT p = pointer();
        return {p.x, p.y};
    }
    void move_pointer(pixel_point p) const;
    // The arrows, Enter, Space and Escape are the view's while it has the
    // focus; the other keys stay the dialog manager's.
    LRESULT dialog_code(const MSG* m) const;
    bool on_key(WPARAM key, bool repeated);
    void key_arrow(key_direction d, int cells);
    void key_press();
    // Ends a keyboard selection where the pointer is, as a lost capture.
    void end_key_selection();
    // The dotted focus rectangle round the whole view while it has the
    // focus from the keyboard: from Tab, or since a key was pressed in it.
    // The focus it takes as the pointer passes over it shows nothing.
    bool focus_cue = false;
    bool focus_quietly = false;  // set round SetFocus calls that are not the keyboard's
    void take_focus_quietly() {
        focus_quietly = true;
        SetFocus(window());
        focus_quietly = false;
    }
    void show_focus_cue() {
        if (focus_cue || GetFocus() != window()) return;
        focus_cue = true;
        invalidate_focus_frame();
    }
    RECT focus_frame() const { return {0, 0, width(), height()}; }
    void invalidate_focus_frame() const { invalidate_outline(pixel_rect{0, 0, width(), height()}); }
    // The ruler's figures: capture_view_figures.cpp.

    ruler_figures figures;         // as last sent to the main window
    bool pointer_inside = false;   // from a move or release until WM_MOUSELEAVE
    bool figures_on() const { return params->status_ruler && *params->status_ruler; }
    // The pointer's pixel and the selection as they are now; sent to the
    // main window (MSG_RULER_FIGURES) when they changed, and to the
    // full-screen toolbar's strip while it shows. force sends them anyway.
    void update_figures(bool force = false);
    void pointer_moved();
    void pointer_left();
    // What a screen reader hears: the zoom and the pixel under the pointer.
    void describe(access::facts& f) const;
};


}  // namespace corvelle
