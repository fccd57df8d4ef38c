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

namespace {

struct tooltip_search {
    HWND tool_window;
    std::wstring text;
};

BOOL CALLBACK search_tooltip(HWND window, LPARAM lparam) {
    auto& search = *reinterpret_cast<tooltip_search*>(lparam);
    wchar_t class_name[32] = {};
    GetClassNameW(window, class_name, 32);
    if (lstrcmpiW(class_name, TOOLTIPS_CLASSW) != 0) return TRUE;
    const int count = int(SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TTTOOLINFOW info = {};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        if (!SendMessageW(window, TTM_ENUMTOOLSW, WPARAM(i), reinterpret_cast<LPARAM>(&info))) continue;
        const bool by_handle = (info.uFlags & TTF_IDISHWND) != 0;
        if ((by_handle ? reinterpret_cast<HWND>(info.uId) : info.hwnd) != search.tool_window) continue;
        wchar_t text[256] = {};
        info.lpszText = text;
        SendMessageW(window, TTM_GETTEXTW, WPARAM(256), reinterpret_cast<LPARAM>(&info));
        search.text = text;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::wstring tooltip_text_of(HWND tool_window) {
    tooltip_search search = {tool_window, {}};
    EnumThreadWindows(GetWindowThreadProcessId(tool_window, nullptr), search_tooltip,
                      reinterpret_cast<LPARAM>(&search));
    return search.text;
}

}  // namespace corvelle
