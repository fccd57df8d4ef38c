// The main window of class "cv_winclass": settings, menus, the tab control
// and the status bar, the notification-area icon and clipboard output.
#pragma once
#include "app/menus.h"
#include "app/tab_set.h"
#include "settings/settings_record.h"
#include "ui/window_record.h"

#include <windows.h>

namespace corvelle {

struct options_params;

constexpr const wchar_t* main_window_class = L"cv_winclass";
constexpr const wchar_t* main_window_title = L"Corvelle";

// The main window's state, owned by its object on the window frame from
// WM_CREATE until the child windows are gone.
struct main_window {
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    settings_record settings;
    menu_set menus;
    tab_set tabs;
    window_record status_bar = {};
    bool dialogopen = false;
    options_params* options = nullptr;  // the open dialog's block
    bool close_after_dialog = false;    // a close waits for the dialog to return
    bool minimized = false;
    bool trayicon = false;
};

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The state of a main window; none for another window.
main_window* main_window_state(HWND window);

}  // namespace corvelle
