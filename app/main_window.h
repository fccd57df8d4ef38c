// The main window of class "cv_winclass": settings, menus, the tab control
// and the status bar, the notification-area icon and clipboard output.
#pragma once
#include "app/menus.h"
#include "app/tab_set.h"
#include "ruler/core/ruler_figures.h"
#include "settings/settings_record.h"
#include "ui/window_record.h"

#include <windows.h>

#include <string>

namespace corvelle {

struct options_params;

constexpr const wchar_t* main_window_class = L"cv_winclass";
constexpr const wchar_t* main_window_title = L"Corvelle";

// What start-up hands the main window as its creation parameter: the
// start-minimised byte first, which the window reads there, then where
// the window tells start-up that it has already ended.
struct main_window_start {
    unsigned char start_minimised = 0;
    bool ended = false;  // built and destroyed again: settings saved, quit posted
};

// The main window's state, owned by its object on the window frame from
// WM_CREATE until the child windows are gone.
struct main_window {
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    int dpi = 0;  // the DPI the content is laid out at: the monitor's, from WM_DPICHANGED
    settings_record settings;
    menu_set menus;
    tab_set tabs;
    window_record status_bar = {};
    bool dialogopen = false;
    options_params* options = nullptr;  // the open dialog's block
    bool close_after_dialog = false;    // a close waits for the dialog to return
    bool minimized = false;
    bool trayicon = false;
    // The shell refused the icon: this run minimises as if both tray
    // settings were off, while the settings keep the user's choice.
    bool tray_refused = false;
    main_window_start* start = nullptr;
    bool in_shell_call = false;  // a close now would destroy the window under the shell's call
    bool saved_at_session_end = false;
    COLORREF shown_colour = 0;     // the current colour of the tab in view
    std::wstring status_text;      // what the status bar shows
    bool copy_note_shown = false;  // "Copied: ..." until its timer ends
    int capture_hotkey_held = 0;   // the capture hotkey registered now (its stored value), 0 none
    ruler_figures figures;         // the capture view's, as it last sent them
};

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The state of a main window; none for another window.
main_window* main_window_state(HWND window);

// Registers the class, makes the main window from its record (creation
// parameter: start) and shows it, minimised when start says so. Raises
// what creation raises - unless the window was made and closed again in
// the meantime, which is no failure: then nullptr, with the settings
// saved and the quit posted.
HWND open_main_window(window_record& record, main_window_start& start, int show_command);

}  // namespace corvelle
