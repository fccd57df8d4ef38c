// The notification-area icon of the main window and what minimising and
// restoring do with it.
#pragma once
#include <windows.h>

namespace corvelle {

struct main_window;

// On: adds the icon; on failure both tray settings are switched off.
// Off: removes it. The result tells whether the icon is there now.
bool set_tray_icon(main_window& w, bool on);

// WM_SIZE of the main window.
void on_size(main_window& w, WPARAM size_type);

// MSG_TRAY: a mouse message on the icon.
void on_tray_message(main_window& w, UINT mouse_message);

}  // namespace corvelle
