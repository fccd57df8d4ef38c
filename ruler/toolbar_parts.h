// What the windowed and the full-screen ruler toolbars share: the five
// tool buttons as one radio group over currentaction (tool_group), and
// copy buttons whose tooltips follow copyaction.
#pragma once
#include "ui/icon_button.h"
#include "ui/tooltip.h"

#include <windows.h>

#include <array>
#include <cstddef>

namespace corvelle {

// Eyedropper, ruler, hand, zoom in, zoom out: the five tools' buttons.
constexpr std::size_t tool_button_count = 5;

// The currentaction value of each tool button, in the order above.
constexpr std::array<int, tool_button_count> tool_button_actions = {0, 1, 3, 4, 5};

// One button of a toolbar (a tool's, or another of the same kind): its
// control id, its place in the toolbar, its icon and its tooltip.
struct tool_place {
    int id, x, y, icon;
    const wchar_t* tip;
};
using tool_places = std::array<tool_place, tool_button_count>;

// The five tool buttons of a toolbar as a radio group over currentaction:
// the button of the current tool shows latched, the others not.
class tool_group {
public:
    // Creates the buttons in the order of the table, each size x size
    // pixels with an icon of image_size. Raises winexception.
    void create(HINSTANCE instance, HWND toolbar, const tool_places& places, int size, int image_size);
    // Registers each button with its tip in the table it was made from.
    void add_tips(const tooltip_control& tooltip) const;
    // Sends each button MSG_BUTTON_ENABLE.
    void enable() const;

    // Posts MSG_BUTTON_LATCH to the button of that action and
    // MSG_BUTTON_UNLATCH to the other four; an action with no button (2
    // among them) changes nothing.
    void latch(int action) const;
    // Latches the current tool, when there is a setting.
    void sync(const int* current_action) const;
    // A press of one of the buttons sets the setting to its tool and
    // latches it, and answers true; any other window changes nothing and
    // answers false.
    bool press(HWND button, int* current_action) const;

private:
    tool_places places = {};
    std::array<icon_button, tool_button_count> buttons;

    // The action of one of the buttons, or -1 when the window is none of them.
    int action_of(HWND button) const;
};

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
