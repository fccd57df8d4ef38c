// A tooltip control and the registration of windows as its tools.
#pragma once
#include "ui/window_record.h"

#include <string>

namespace corvelle {

struct tooltip_control {
    window_record record = {};
    // The uId of every tool of this control; 0: tools are identified by
    // their window handle.
    UINT_PTR tool_id = 0;
    HWND window() const { return record.window; }
};

// A record of class "tooltips_class32" owned by the owner, style 0, at the
// default place; the owner creates it with record.create().
tooltip_control make_tooltip_control(HINSTANCE instance, HWND owner, UINT_PTR tool_id);

// Registers tool_window as a tool of the control over rect (its client
// rectangle when none), showing text, or asking its parent for the text
// when none. True when the control took the tool.
bool add_tooltip(const tooltip_control& tooltip, HWND tool_window, const RECT* rect, const wchar_t* text);

// The text a tooltip control of this thread shows for the tool window;
// empty when none has it.
std::wstring tooltip_text_of(HWND tool_window);

}  // namespace corvelle
