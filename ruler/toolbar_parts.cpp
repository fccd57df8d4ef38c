#include "ruler/toolbar_parts.h"

#include "ruler/core/selection_geometry.h"
#include "ui/core/field_validation.h"
#include "ui/pane_messages.h"
#include "ui/widget_messages.h"

#include <commctrl.h>

#include <string>

namespace corvelle {

void latch_tool(const tool_buttons& buttons, int action) {
    bool known = false;
    for (int a : tool_button_actions) known = known || a == action;
    if (!known) return;
    for (std::size_t i = 0; i < tool_button_count; ++i)
        PostMessageW(buttons[i], tool_button_actions[i] == action ? MSG_BUTTON_LATCH : MSG_BUTTON_UNLATCH, 0, 0);
}

int action_of_button(const tool_buttons& buttons, HWND button) {
    for (std::size_t i = 0; i < tool_button_count; ++i)
        if (button && buttons[i] == button) return tool_button_actions[i];
    return -1;
}

void copy_tip::update(const tooltip_control& tooltip, const int* copy_action) {
    if (!button || !tooltip.window()) return;
    const wchar_t* text = copy_action ? copy_button_tooltip(*copy_action) : nullptr;
    TTTOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = button;
    info.uId = tooltip.tool_id;
    if (!text) {
        if (registered) SendMessageW(tooltip.window(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        registered = false;
    } else if (registered) {
        info.lpszText = const_cast<wchar_t*>(text);
        SendMessageW(tooltip.window(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    } else {
        registered = add_tooltip(tooltip, button, nullptr, text);
    }
}

void post_copy(HWND edit, wchar_t* buffer, int size, HWND target) {
    buffer[0] = 0;
    GetWindowTextW(edit, buffer, size);
    PostMessageW(target, MSG_COPY_TEXT, 0, reinterpret_cast<LPARAM>(buffer));
}

namespace {

// Every paint of the view reports the size; a field redraws only when its
// text really changes.
void set_text_if_changed(HWND edit, const std::wstring& text) {
    wchar_t current[16] = {};
    GetWindowTextW(edit, current, 16);
    if (text != current) SetWindowTextW(edit, text.c_str());
}

}  // namespace

void show_size(HWND width_edit, HWND height_edit, int w, int h) {
    const selection_size shown = shown_size({w, h});
    set_text_if_changed(width_edit, std::to_wstring(shown.width));
    set_text_if_changed(height_edit, std::to_wstring(shown.height));
}

}  // namespace corvelle
