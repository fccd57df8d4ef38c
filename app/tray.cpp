#include "app/tray.h"

#include "app/main_window.h"
#include "app/menus.h"
#include "app/messages.h"
#include "res/resource_ids.h"

#include <shellapi.h>

namespace corvelle {

namespace {

// The first version of the record, which every shell understands.
NOTIFYICONDATAW icon_record(const main_window& w) {
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = w.window;
    // Window and uID together identify the icon, so NIM_DELETE must use the same pair as NIM_ADD.
    data.uID = 0;
    data.uFlags = NIF_ICON | NIF_TIP;
    lstrcpynW(data.szTip, main_window_title, ARRAYSIZE(data.szTip));
    return data;
}

// The shell's answer is awaited in a message exchange, during which other
// programs' sent messages (a close among them) reach the window.
BOOL call_shell(main_window& w, DWORD action, NOTIFYICONDATAW& data) {
    const bool outer = !w.in_shell_call;
    w.in_shell_call = true;
    const BOOL done = Shell_NotifyIconW(action, &data);
    if (outer) w.in_shell_call = false;
    return done;
}

}  // namespace

bool set_tray_icon(main_window& w, bool on) {
    NOTIFYICONDATAW data = icon_record(w);
    if (!on) {
        call_shell(w, NIM_DELETE, data);
        w.trayicon = false;
        return false;
    }
    data.uFlags |= NIF_MESSAGE;
    data.uCallbackMessage = MSG_TRAY;
    data.hIcon = static_cast<HICON>(LoadImageW(w.instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 16, 16, LR_SHARED));
    if (call_shell(w, NIM_ADD, data)) {
        w.trayicon = true;
        return true;
    }
    // No notification area (yet): minimise normally until the shell
    // starts again or the user changes the tray settings.
    w.trayicon = false;
    w.tray_refused = true;
    return false;
}

tray_state tray_in_effect(const main_window& w) {
    return tray_in_effect({w.settings.trayalways, w.settings.trayminimize, w.tray_refused}, w.trayicon);
}

UINT shell_restart_message() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

void on_shell_restart(main_window& w) {
    w.tray_refused = false;
    const shell_restart_response r =
        respond_to_shell_restart({w.settings.trayalways, w.settings.trayminimize, w.trayicon}, w.minimized);
    // A repeated broadcast of the same shell finds the icon still there,
    // and an add would then fail.
    if (r.drop_old_icon) set_tray_icon(w, false);
    if (r.add_icon) set_tray_icon(w, true);
    if (r.hide_if_icon && w.trayicon) ShowWindow(w.window, SW_HIDE);
    // Hidden in an icon the new shell refused: back to the taskbar, still
    // minimised. (A window not shown yet is left to start-up.)
    if (r.drop_old_icon && w.minimized && !w.trayicon && !IsWindowVisible(w.window))
        ShowWindow(w.window, SW_SHOWMINNOACTIVE);
}

void on_size(main_window& w, WPARAM size_type) {
    const size_response r = respond_to_size(int(size_type), tray_in_effect(w));
    if (r.set_minimized) w.minimized = r.minimized_value;
    if (r.add_icon) set_tray_icon(w, true);
    if (r.hide_if_icon && w.trayicon) ShowWindow(w.window, SW_HIDE);
    if (r.remove_icon) set_tray_icon(w, false);
}

void on_tray_message(main_window& w, UINT mouse_message) {
    switch (mouse_message) {
        case WM_LBUTTONDOWN:
            if (w.minimized) {
                // SW_SHOWNORMAL both shows a hidden window and restores a minimised one, so it
                // covers either state on_size may have left.
                ShowWindow(w.window, SW_SHOWNORMAL);
                SetForegroundWindow(w.window);
                SetFocus(w.window);
            } else {
                ShowWindow(w.window, SW_MINIMIZE);
            }
            break;
        case WM_RBUTTONUP:
            track_tray_menu(w.window);
            break;
        default:
            break;
    }
}

}  // namespace corvelle
