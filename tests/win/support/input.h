// Real input as a user's keyboard and mouse would give it: through the
// system's input queue, to the foreground window and its focus, or
// through the X display with xdotool, to the window under the pointer.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>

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

// The centre of a window's rectangle on the screen.
POINT centre_of(HWND window);

// xdotool with these arguments ("key Down Return", "mousedown 1"), on the
// X display the test runs on.
void xdotool(const std::string& arguments);
// A screen point as xdotool's mousemove takes it on the X display: "x y".
std::string xdotool_at(POINT screen);
// A left click after the pointer has rested a moment, as a hand's would:
// a click in the same instant as the move can fall on the tooltip the
// move brings up.
void x_click(POINT screen);
void x_click_window(HWND window);  // at its centre
// A left-button drag at a hand's pace, with the same rest first.
void x_drag(POINT from, POINT to);

}  // namespace testing_support
