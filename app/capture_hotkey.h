// The capture hotkey: registered for the whole desktop on the main window,
// it starts capture mode at the pointer from anywhere, even while the
// program is minimised or hidden in the notification area.
#pragma once
#include <windows.h>

namespace corvelle {

struct main_window;

constexpr int capture_hotkey_id = 1;  // the main window's one hotkey

// Makes value (the hotkey control's, 0 none) the program's hotkey. False
// when another program holds that key: the key held before stays held.
// The key the program holds already is claimed again without asking.
bool claim_capture_hotkey(main_window& w, int value);
// Unregisters the key, if one is held.
void release_capture_hotkey(main_window& w);
// The stored key is set but not held (start-up could not register it).
bool capture_hotkey_in_use(const main_window& w);
// WM_HOTKEY: capture mode starts, unless it is on already or the options
// dialog is open; full screen is left first.
void on_capture_hotkey(main_window& w);

}  // namespace corvelle
