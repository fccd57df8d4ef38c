#include "ui/widgets.h"

#include "ui/dpi.h"
#include "handles/handles.h"
#include "ui/winexception.h"

#include <algorithm>

namespace corvelle {

HFONT widget_font() { return layout_gui_font(); }

namespace {

int text_width(const wchar_t* text) {
    const window_dc screen(nullptr);
    const selection font(screen.get(), widget_font());
    SIZE extent = {};
    GetTextExtentPoint32W(screen.get(), text, lstrlenW(text), &extent);
    return extent.cx;
}

}  // namespace

window_record child_record(const wchar_t* class_name, HINSTANCE instance, HWND parent, int control_id,
                           DWORD ex_style, DWORD style, int x, int y, int width, int height) {
    window_record r = window_record::make(nullptr, class_name, instance);
    r.ex_style = ex_style;
    r.style = style;
    // Places are written at 96 DPI.
    r.x = scaled(x);
    r.y = scaled(y);
    r.width = scaled_length(x, width);
    r.height = scaled_length(y, height);
    r.parent = parent;
    r.menu_or_id = reinterpret_cast<HMENU>(INT_PTR(control_id));
    return r;
}

widget create_radio_button(const wchar_t* text, HINSTANCE instance, HWND parent, int control_id, int x, int y,
                           int width, int height) {
    widget w;
    w.record = child_record(L"button", instance, parent, control_id, 0,
                            WS_CHILD | WS_VISIBLE | BS_FLAT | BS_AUTORADIOBUTTON, x, y, width, height);
    // Only the pointer is stored, so the returned record's title is valid no longer than the
    // caller's text.
    w.record.title = text;
    w.record.create();
    // No redraw is asked for here, as the invalidation below repaints the whole control,
    // background included.
    SendMessageW(w.window(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_font()), FALSE);
    InvalidateRect(w.window(), nullptr, TRUE);
    return w;
}

widget create_push_button(const wchar_t* text, HINSTANCE instance, HWND parent, int control_id,
                          unsigned char is_default, int x, int y, int width, int height) {
    widget w;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_VCENTER;
    // Only the value 1 makes a default button; any other nonzero value gives an ordinary one.
    if (is_default == 1) style |= BS_DEFPUSHBUTTON;
    w.record = child_record(L"button", instance, parent, control_id, 0, style, x, y, width, height);
    w.record.title = text;
    try {
        w.record.create();
    } catch (const winexception& e) {
        show_creation_error(e);
        // The window is still null here, so callers must check window() before using the widget.
        return w;
    }
    SendMessageW(w.window(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_font()), TRUE);
    w.record.show(SW_SHOWNORMAL);
    return w;
}

widget create_label(HINSTANCE instance, HWND parent, int control_id, const wchar_t* text, int x, int y, int width,
                    int height) {
    widget w;
    w.record = child_record(L"Static", instance, parent, control_id, WS_EX_TRANSPARENT, WS_CHILD | WS_VISIBLE, x, y,
                            width, height);
    w.record.title = text;
    // Fonts do not grow in step with the DPI: a label is made wide enough
    // for its text, never narrower than its place.
    if (layout_dpi() != base_dpi && text) w.record.width = std::max(w.record.width, text_width(text));
    w.record.create();
    SendMessageW(w.window(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_font()), TRUE);
    return w;
}

}  // namespace corvelle
