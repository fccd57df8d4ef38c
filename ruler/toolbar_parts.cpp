/*
 * Holds the pieces a ruler toolbar is put together from: the latching tool buttons, the changing
 * tips of the copy buttons, the posting of copied text and the size fields. create has to run
 * before the other tool_group calls. press writes the shared action and sync reads it back, both
 * going through latch.
 */
#include "ruler/toolbar_parts.h"

#include "ruler/core/selection_geometry.h"
#include "panel/core/field_validation.h"
#include "ui/pane_messages.h"
#include "ui/widget_messages.h"

#include <commctrl.h>

#include <string>

namespace corvelle {

void tool_group::create(HINSTANCE instance, HWND toolbar, const tool_places& table, int size, int image_size) {
    places = table;
    for (std::size_t i = 0; i < tool_button_count; ++i) {
        const tool_place& p = places[i];
        buttons[i] = create_icon_button(instance, toolbar, p.id, p.x, p.y, size, size, image_size, p.icon, L"");
    }
}

void tool_group::add_tips(const tooltip_control& tooltip) const {
    for (std::size_t i = 0; i < tool_button_count; ++i) add_tooltip(tooltip, buttons[i].window(), nullptr, places[i].tip);
}

void tool_group::enable() const {
    for (const icon_button& b : buttons) SendMessageW(b.window(), MSG_BUTTON_ENABLE, 0, 0);
}

// An unknown action leaves the latches as they are. The changes are posted, so they take effect
// after this returns.
void tool_group::latch(int action) const {
    bool known = false;
    for (int a : tool_button_actions) known = known || a == action;
    if (!known) return;
    for (std::size_t i = 0; i < tool_button_count; ++i)
        PostMessageW(buttons[i].window(), tool_button_actions[i] == action ? MSG_BUTTON_LATCH : MSG_BUTTON_UNLATCH, 0, 0);
}

void tool_group::sync(const int* current_action) const {
    if (current_action) latch(*current_action);
}

bool tool_group::press(HWND button, int* current_action) const {
    const int action = action_of(button);
    if (action < 0) return false;
    latch(action);
    if (current_action) *current_action = action;
    return true;
}

// The null check keeps a null handle from matching a button that has no window yet; -1 is the sign
// to press that this is no tool.
int tool_group::action_of(HWND button) const {
    for (std::size_t i = 0; i < tool_button_count; ++i)
        if (button && buttons[i].window() == button) return tool_button_actions[i];
    return -1;
}

// Adds the tip when a text appears, changes it while one stays, and removes it when
// copy_button_tooltip has none or copy_action is null.
void copy_tip::update(const tooltip_control& tooltip, const int* copy_action) {
    if (!button || !tooltip.window()) return;
    const wchar_t* text = copy_action ? copy_button_tooltip(*copy_action) : nullptr;
    TTTOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    // hwnd and uId together name the tool, so they have to equal those it was added with.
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

// The buffer has to outlive this call, as the target reads it later; size 10 holds nine characters
// and the terminator.
void post_copy(HWND edit, wchar_t* buffer, int size, HWND target) {
    buffer[0] = 0;
    GetWindowTextW(edit, buffer, size);
    PostMessageW(target, MSG_COPY_TEXT, 0, reinterpret_cast<LPARAM>(buffer));
}

namespace {

// Every paint of the view reports the size; a field redraws only when its
// text really changes.
void set_text_if_changed(HWND edit, const std::wstring& text) {
    // Room for the longest int, -2147483648, which takes 11 characters and a terminator.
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
