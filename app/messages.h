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

constexpr int IDC_MAINTAB = 1500;
constexpr int IDC_STATUSBAR = 2300;

}  // namespace corvelle
