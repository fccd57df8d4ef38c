// Private messages and child identifiers of the main window and its tab
// control. The numbers mean this only for the window named; other classes
// reuse some of them.
#pragma once
#include <windows.h>

namespace corvelle {

// From the shell: a mouse message on the notification-area icon in lParam.
constexpr UINT MSG_TRAY = 2222;
// MSG_COPY_TEXT, from the panes' copy buttons, is in ui/pane_messages.h.

constexpr int IDC_MAINTAB = 1500;
constexpr int IDC_STATUSBAR = 2300;

// The status bar's popup menu: its items.
constexpr UINT IDM_STATUS_DETAILS = 3520;
constexpr UINT IDM_STATUS_RULER = 3521;  // "Show pointer and ruler figures"
// The main window's one timer: the note after a copy ends.
constexpr UINT_PTR IDT_COPY_NOTE = 1;

}  // namespace corvelle
