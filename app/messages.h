// Private messages and child identifiers of the main window and its tab
// control. The numbers mean this only for the window named; other classes
// reuse some of them.
#pragma once
#include <windows.h>

namespace corvelle {

// From the shell: a mouse message on the notification-area icon in lParam.
constexpr UINT MSG_TRAY = 2222;
// From the copy buttons: lParam is a zero-terminated wide text that stays
// unchanged until the message is handled.
constexpr UINT MSG_COPY_TEXT = 25820;

// To the tab control, sent once right after the pane container subclassed
// it: wParam is the control's previous procedure, lParam its tab_state.
// The container makes the panes; it returns 0.
constexpr UINT MSG_CREATE_PANES = 25700;

constexpr int IDC_MAINTAB = 1500;
constexpr int IDC_STATUSBAR = 2300;

}  // namespace corvelle
