// The notification-area icon of the main window and what minimising and
// restoring do with it.
#pragma once
#include "app/core/tray_rules.h"

#include <windows.h>

namespace corvelle {

struct main_window;

// On: adds the icon; on failure the tray settings rest for this run (the
// stored ones stay). Off: removes it. The result tells whether the icon
// is there now.
bool set_tray_icon(main_window& w, bool on);

// The tray settings the window acts on in this run.
tray_state tray_in_effect(const main_window& w);

// The message a (re)starting shell broadcasts ("TaskbarCreated"); 0 when
// it cannot be registered.
UINT shell_restart_message();

// The shell (re)started: the icon again if the settings want one.
void on_shell_restart(main_window& w);

// WM_SIZE of the main window.
void on_size(main_window& w, WPARAM size_type);

// MSG_TRAY: a mouse message on the icon.
void on_tray_message(main_window& w, UINT mouse_message);

}  // namespace corvelle
