// The notification-area rules of the main window as plain decisions: what
// a size change does with the icon and the window, and what follows a copy.
#pragma once

namespace corvelle {

// The size types of WM_SIZE that matter here, with the system's values.
enum class size_kind { restored = 0, minimized = 1 };

struct tray_state {
    bool trayalways, trayminimize, trayicon;
};

struct size_response {
    bool set_minimized = false;    // minimized takes minimized_value
    bool minimized_value = false;
    bool add_icon = false;         // before hiding
    bool hide_if_icon = false;     // hide the window once an icon exists
    bool remove_icon = false;
};

size_response respond_to_size(int size_type, const tray_state& state);

enum class after_copy { nothing, minimize, close };

// copyaction 1 minimises, 2 closes; any other value does nothing.
after_copy after_copy_action(int copyaction);

}  // namespace corvelle
