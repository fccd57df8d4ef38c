/*
 * Gives the controls their default behaviour: geometry, focus, mouse capture during a drag, host
 * settings and notifications. A press inside the active rectangle starts a drag and goes on to
 * mouse_move as its first position; end_drag finishes it and gives the capture back. user_message
 * stores the notify target, palette map and DPI, and notify later uses that target to decide where
 * a report goes.
 */
#include "tessel/control_base.h"

#include "tessel/core/dpi_scaling.h"
#include "tessel/tessel.h"

namespace tessel {

bool control_base::create(HWND window, const CREATESTRUCTA& cs) {
    window_ = window;
    style_ = DWORD(cs.style);
    client_rect_ = {0, 0, cs.cx, cs.cy};
    // PtInRect leaves out the right and bottom edges, so with cx 100 the last x that starts a drag
    // is 98.
    active_rect_ = {0, 0, cs.cx - 1, cs.cy - 1};
    invalidate();
    return true;
}

bool control_base::hit_test(int, int) { return true; }

LRESULT control_base::dialog_code() { return DLGC_WANTARROWS; }

void control_base::button_down(int x, int y, WPARAM keys) {
    SetFocus(window_);
    const POINT p = {x, y};
    if (!PtInRect(&active_rect_, p)) return;
    SetCapture(window_);
    dragging_ = true;
    mouse_move(x, y, keys);
}

void control_base::button_up(int, int, WPARAM) { end_drag(); }

void control_base::end_drag() {
    // A second call for the same drag, such as one from WM_CAPTURECHANGED, stops here, so
    // drag_finished runs once per drag.
    if (!dragging_) return;
    // Cleared first: our own ReleaseCapture, or a notification handler
    // that opens a menu, brings a WM_CAPTURECHANGED that must find the
    // drag over already.
    dragging_ = false;
    drag_finished();
    // A capture taken meanwhile belongs to someone else now.
    if (GetCapture() == window_) ReleaseCapture();
}

void control_base::double_click(HWND) {}

void control_base::focus_gained() { invalidate(); }

void control_base::focus_lost() { invalidate(); }

void control_base::colours_changed() { invalidate(); }

bool control_base::resize(int cx, int cy) {
    client_rect_ = {0, 0, cx, cy};
    active_rect_ = {0, 0, cx - 1, cy - 1};
    invalidate();
    return true;
}

LRESULT control_base::user_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case TSM_SETNOTIFYTARGET:
            notify_target_ = reinterpret_cast<HWND>(lparam);
            return 1;
        case TSM_CLEARNOTIFYTARGET:
            notify_target_ = nullptr;
            return 1;
        case TSM_SETPALETTEMAP:
            palette_ = reinterpret_cast<const palette_map*>(lparam);
            ++palette_changes_;
            invalidate();
            return 1;
        case TSM_SETDPI: {
            const auto dpi = accepted_dpi(wparam);
            if (!dpi) return 0;
            // Giving the same DPI again triggers no new layout but still answers the DPI in force;
            // an answer of 0 means the value was refused.
            if (*dpi != dpi_) {
                dpi_ = *dpi;
                dpi_changed();
            }
            return dpi_;
        }
        default:
            return 0;
    }
}

bool control_base::describe(corvelle::access::facts&) { return false; }

void control_base::name_from_text(corvelle::access::facts& facts, const char* fallback) const {
    wchar_t text[corvelle::access::facts::text_size] = {};
    if (GetWindowTextW(window_, text, corvelle::access::facts::text_size) > 0)
        facts.set_name(text);
    else
        facts.set_name(fallback);
}

bool control_base::common_message(UINT message) {
    return message == TSM_SETNOTIFYTARGET || message == TSM_CLEARNOTIFYTARGET || message == TSM_SETPALETTEMAP ||
           message == TSM_SETDPI;
}

LRESULT control_base::notify(uint32_t code) {
    NMHDR header = {};
    header.hwndFrom = window_;
    header.idFrom = UINT_PTR(GetDlgCtrlID(window_));
    header.code = code;
    // A window without a control ID sends no report, and the caller gets -1, as it does when there
    // is neither target nor parent.
    if (header.idFrom == 0) return -1;
    const LPARAM lparam = reinterpret_cast<LPARAM>(&header);
    // A notify target takes the report in place of the parent. SendMessageA returns only when the
    // receiver is done, so the header can live on the stack.
    if (notify_target_) return SendMessageA(notify_target_, TSM_CHILDNOTIFY, header.idFrom, lparam);
    HWND parent = GetParent(window_);
    if (!parent) return -1;
    return SendMessageA(parent, WM_NOTIFY, header.idFrom, lparam);
}

}  // namespace tessel
