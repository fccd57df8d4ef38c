// A toolbar window holding one button with an icon (or a text), subclassed
// so that it reports clicks to its parent with MSG_BUTTON_DOWN/UP/HOVER
// and can be shown latched as the active tool (ui/widget_messages.h).
#pragma once
#include "ui/window_record.h"

#include <commctrl.h>

#include <memory>

namespace corvelle {

// The state of an icon button, from MSG_BUTTON_INIT until its window goes.
struct icon_button_state {
    HWND window;
    HWND parent;  // at MSG_BUTTON_INIT; every notification goes here
    int command_id;
    unsigned char enabled;  // clicks are reported only while 1
    unsigned char latched;
};

// The state of an icon button's window; none for another window.
const icon_button_state* icon_button_state_of(HWND button);

constexpr int icon_button_text_size = 20;

// Owns the button's text and image list; the window dies with its parent.
class icon_button {
public:
    window_record record = {};
    std::unique_ptr<wchar_t[]> text;  // icon_button_text_size characters
    HIMAGELIST images = nullptr;

    icon_button() = default;
    icon_button(icon_button&& other) noexcept;
    icon_button& operator=(icon_button&& other) noexcept;
    ~icon_button();

    HWND window() const { return record.window; }

private:
    void release();
};

// The button shows the icon resource of that id at image_size pixels, or
// the text when the id is 0. It reports no clicks until it is sent
// MSG_BUTTON_ENABLE. Raises winexception.
icon_button create_icon_button(HINSTANCE instance, HWND parent, int control_id, int x, int y, int width, int height,
                               int image_size, int icon_id, const wchar_t* text);

}  // namespace corvelle
