// Real input through the system's input queue, as a user's keyboard and
// mouse would give it: it goes to the foreground window and its focus.
#pragma once
#include <windows.h>

#include <initializer_list>

namespace testing_support {

// Presses the keys in order and releases them in reverse: {VK_CONTROL,
// VK_TAB} is Ctrl+Tab.
void press_keys(std::initializer_list<WORD> keys);

// Moves the pointer to a screen point.
void move_to(POINT screen);

// A click at a screen point, left or right button.
void click_at(POINT screen, bool right_button = false);

// Brings the window to the front and waits until the system agrees.
bool bring_to_front(HWND window);

// The centre of a rectangle given in a window's client coordinates, in
// screen coordinates.
POINT screen_centre(HWND window, const RECT& client_rect);

}  // namespace testing_support
