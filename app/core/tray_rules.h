// The notification-area rules of the main window as plain decisions: what
// a size change does with the icon and the window, what a restarted shell
// asks of them, and what follows a copy.
#pragma once

namespace corvelle {

// The size types of WM_SIZE that matter here, with the system's values.
enum class size_kind { restored = 0, minimized = 1 };

struct tray_state {
    bool trayalways, trayminimize, trayicon;
};

// The user's tray settings and whether the shell has refused the icon in
// this run; the refusal rests the settings for the run without touching
// what is stored.
struct tray_choice {
    bool trayalways, trayminimize, refused;
};

// The settings the window acts on now: none while the icon is refused.
tray_state tray_in_effect(const tray_choice& choice, bool trayicon);

struct size_response {
    bool set_minimized = false;    // minimized takes minimized_value
    bool minimized_value = false;
    bool add_icon = false;         // before hiding
    bool hide_if_icon = false;     // hide the window once an icon exists
    bool remove_icon = false;
};

size_response respond_to_size(int size_type, const tray_state& state);

// A shell that (re)starts has none of the icons the old one held, even
// when the program still counts its own as present.
struct shell_restart_response {
    bool drop_old_icon = false;  // forget (and delete, should it still exist) the icon first
    bool add_icon = false;
    bool hide_if_icon = false;   // a window minimised with trayminimize hides in the new icon
};

// From the user's settings (not those in effect: the restart ends a
// refusal) and whether the window is minimised.
shell_restart_response respond_to_shell_restart(const tray_state& stored, bool minimized);

enum class after_copy { nothing, minimize, close };

// copyaction 1 minimises, 2 closes; any other value does nothing.
after_copy after_copy_action(int copyaction);

}  // namespace corvelle
