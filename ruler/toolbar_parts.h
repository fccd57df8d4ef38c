// What the windowed and the full-screen ruler toolbars share: the tool
// buttons as a radio group over currentaction, and copy buttons whose
// tooltips follow copyaction.
#pragma once
#include "ui/tooltip.h"

#include <windows.h>

#include <array>
#include <cstddef>

namespace corvelle {

// Eyedropper, ruler, hand, zoom in, zoom out: the five tools' buttons.
constexpr std::size_t tool_button_count = 5;
using tool_buttons = std::array<HWND, tool_button_count>;

// The currentaction value of each tool button, in the order above.
constexpr std::array<int, tool_button_count> tool_button_actions = {0, 1, 3, 4, 5};

// Posts MSG_BUTTON_LATCH to the button of that action and
// MSG_BUTTON_UNLATCH to the other four; an action with no button (2 among
// them) changes nothing.
void latch_tool(const tool_buttons& buttons, int action);
// The action of one of the buttons, or -1 when the window is none of them.
int action_of_button(const tool_buttons& buttons, HWND button);

// A copy button as a tool of its toolbar's tooltip control, its text
// following copyaction. A copyaction without a text removes the tool.
struct copy_tip {
    HWND button = nullptr;
    bool registered = false;
    void update(const tooltip_control& tooltip, const int* copy_action);
};

// Reads at most size - 1 characters of the edit into buffer and posts
// MSG_COPY_TEXT with it to target; the buffer must outlive the message.
void post_copy(HWND edit, wchar_t* buffer, int size, HWND target);

// Shows w and h in the two edits, "0" and "0" for a 1 x 1 selection.
void show_size(HWND width_edit, HWND height_edit, int w, int h);

}  // namespace corvelle
