// The main window's menu bar, the View menu's radio mark and the
// notification-area icon's popup menu.
#pragma once
#include <windows.h>

namespace corvelle {

struct menu_set {
    HWND window = nullptr;
    HMENU bar = nullptr;
    HMENU file = nullptr;
    HMENU edit = nullptr;
    HMENU view = nullptr;
    HMENU help = nullptr;
};

// Builds the bar and attaches it to the window, which then owns it.
menu_set attach_menu_bar(HWND window);

// Marks one of the two View items; 0 leaves the marks as they are.
void mark_view(const menu_set& menus, int command);

// Shows the icon's menu at the cursor; the chosen item arrives as an
// ordinary menu command.
void track_tray_menu(HWND window);

}  // namespace corvelle
