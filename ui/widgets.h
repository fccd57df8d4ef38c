// The plain child controls the panes are built from: a flat radio button,
// a push button and a transparent text label, each in the GUI font.
#pragma once
#include "ui/window_record.h"

namespace corvelle {

// A child control made by one of the builders below; the window dies with
// its parent, the builder object only remembers it.
struct widget {
    window_record record = {};
    HWND window() const { return record.window; }
};

// The builders raise winexception when the control cannot be made, except
// create_push_button, which shows the error box and returns a widget
// without a window.
widget create_radio_button(const wchar_t* text, HINSTANCE instance, HWND parent, int control_id, int x, int y,
                           int width, int height);
widget create_push_button(const wchar_t* text, HINSTANCE instance, HWND parent, int control_id,
                          unsigned char is_default, int x, int y, int width, int height);
widget create_label(HINSTANCE instance, HWND parent, int control_id, const wchar_t* text, int x, int y, int width,
                    int height);

// The stock DEFAULT_GUI_FONT that every builder sets on its control.
HFONT widget_font();
// A record for a child control of a system class.
window_record child_record(const wchar_t* class_name, HINSTANCE instance, HWND parent, int control_id,
                           DWORD ex_style, DWORD style, int x, int y, int width, int height);

}  // namespace corvelle
