// The object behind every window of the library's classes. The shared
// window procedure turns messages into these virtual operations.
#pragma once
#include "access/accessible.h"
#include "tessel/core/dpi_scaling.h"

#include <windows.h>

#include <cstdint>

namespace tessel {

struct palette_map;

class control_base {
public:
    control_base() = default;
    control_base(const control_base&) = delete;
    control_base& operator=(const control_base&) = delete;

    virtual void destroy() { delete this; }

    // The window procedure's count of its calls under way on this object:
    // a window destroyed under one of them (a message sent while a paint
    // runs) keeps its object until the outermost call returns.
    int calls_under_way = 0;
    bool window_gone = false;
    virtual bool create(HWND window, const CREATESTRUCTA& cs);
    virtual bool hit_test(int x, int y);
    virtual LRESULT dialog_code();
    virtual void mouse_move(int x, int y, WPARAM keys) = 0;
    virtual void button_down(int x, int y, WPARAM keys);
    virtual void button_up(int x, int y, WPARAM keys);
    virtual void double_click(HWND window);
    virtual void key_down(WPARAM key, LPARAM key_data) = 0;
    virtual void focus_gained();
    virtual void focus_lost();
    virtual void paint(const PAINTSTRUCT& ps) = 0;
    virtual void colours_changed();
    virtual bool resize(int cx, int cy);
    virtual LRESULT user_message(UINT message, WPARAM wparam, LPARAM lparam);
    virtual LRESULT notify(uint32_t code);
    // What a screen reader hears of the control: false, for the standard
    // object's answers alone, in this base.
    virtual bool describe(corvelle::access::facts& facts);

    // Ends a drag under way, whether the button was released or the
    // capture was taken by another window: both end it the same way.
    void end_drag();

    // The messages every class answers in user_message of this base.
    static bool common_message(UINT message);

    HWND window() const { return window_; }
    HWND notify_target() const { return notify_target_; }
    const palette_map* palette() const { return palette_; }

protected:
    virtual ~control_base() = default;
    void invalidate() const { InvalidateRect(window_, nullptr, FALSE); }
    // Called once when a drag ends, before the capture is let go: where a
    // control reports the end of its drag.
    virtual void drag_finished() {}
    // Called when TSM_SETDPI gave another DPI: the controls that draw
    // from it lay themselves out again.
    virtual void dpi_changed() {}
    // Hosts name their controls by the window text; without one the
    // control's own name is heard.
    void name_from_text(corvelle::access::facts& facts, const char* fallback) const;
    void value_changed() const { corvelle::access::value_changed(window_); }

    HWND window_ = nullptr;
    DWORD style_ = 0;
    RECT client_rect_ = {};
    RECT active_rect_ = {};
    bool dragging_ = false;
    HWND notify_target_ = nullptr;
    const palette_map* palette_ = nullptr;
    // Counts every map given or withdrawn: a new map may reuse a freed
    // one's address, so the address alone cannot tell them apart.
    unsigned palette_changes_ = 0;
    int dpi_ = standard_dpi;  // the host's, from TSM_SETDPI
};

// A control that ignores the mouse and the keyboard (well, controller).
class passive_control : public control_base {
public:
    void mouse_move(int, int, WPARAM) override {}
    void key_down(WPARAM, LPARAM) override {}
};

}  // namespace tessel
