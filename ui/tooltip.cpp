/*
 * Prepares a tooltip control and adds tools to it, identified either by a shared id or by window
 * handle. The tool_id chosen at the start decides this for each later add_tooltip. The record's
 * window must be created between the two calls, because tools are added by a message to it.
 */
#include "ui/tooltip.h"

#include <commctrl.h>

namespace corvelle {

tooltip_control make_tooltip_control(HINSTANCE instance, HWND owner, UINT_PTR tool_id) {
    tooltip_control t;
    t.record = window_record::make(nullptr, TOOLTIPS_CLASSW, instance);
    t.record.parent = owner;
    t.tool_id = tool_id;
    return t;
}

bool add_tooltip(const tooltip_control& tooltip, HWND tool_window, const RECT* rect, const wchar_t* text) {
    TTTOOLINFOW info = {};
    // The size without the last reserved field, which older versions of the common controls accept
    // too.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    if (tooltip.tool_id) {
        info.uFlags = 0;
        info.hwnd = tool_window;
        info.uId = tooltip.tool_id;
        if (rect) info.rect = *rect;
        else GetClientRect(tool_window, &info.rect);
    } else {
        // Here the handle itself is the id and rect is not used; the tool is the whole window.
        info.uFlags = TTF_IDISHWND;
        info.hwnd = GetParent(tool_window);
        info.uId = reinterpret_cast<UINT_PTR>(tool_window);
    }
    info.uFlags |= TTF_SUBCLASS | TTF_TRANSPARENT;
    info.hinst = tooltip.record.instance;
    // With the callback value the control asks info.hwnd for the text: the parent in handle mode,
    // the tool window itself in id mode.
    info.lpszText = text ? const_cast<wchar_t*>(text) : LPSTR_TEXTCALLBACKW;
    return SendMessageW(tooltip.record.window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

}  // namespace corvelle
