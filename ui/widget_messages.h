// Private messages of the shared widgets: the framed edit's and the icon
// button's subclass protocol, and what an icon button tells its parent.
// Each number means this only to the widget named beside it.
#pragma once
#include <windows.h>

namespace corvelle {

// To a framed edit, once, right after it is put on the window frame:
// lParam the edit_frame.
constexpr UINT MSG_FRAME_INIT = 25700;
// From a framed edit to its parent before it pastes (WM_PASTE, Ctrl+V,
// Shift+Insert), and after a Paste of its context menu: wParam the control
// id, lParam the edit. An answer of 1 means the parent took the clipboard's
// text itself; the edit then does not paste.
constexpr UINT MSG_FRAME_PASTE = 21759;

// To an icon button, once, right after it is put on the window frame:
// lParam the command id.
constexpr UINT MSG_BUTTON_INIT = 21754;
// From an icon button to its parent, lParam the button's window. DOWN and
// UP only while the button is enabled; HOVER on every mouse move.
constexpr UINT MSG_BUTTON_DOWN = 21755;
constexpr UINT MSG_BUTTON_UP = 21756;
constexpr UINT MSG_BUTTON_HOVER = 21757;
// The button lost the mouse while it was held (its press's capture went
// to another window or to none).
constexpr UINT MSG_BUTTON_CAPTURE_LOST = 21758;
// Space or Enter pressed on the icon button while it has the keyboard
// focus and is enabled; the parent takes it as a click unless the button
// means something else by the keyboard.
constexpr UINT MSG_BUTTON_KEY_PRESS = 21765;
// To an icon button, no arguments.
constexpr UINT MSG_BUTTON_LATCH = 21761;
constexpr UINT MSG_BUTTON_UNLATCH = 21762;
constexpr UINT MSG_BUTTON_DISABLE = 21763;
constexpr UINT MSG_BUTTON_ENABLE = 21764;

}  // namespace corvelle
