/*
 * Runs the options dialog on a copy of the settings and writes the copy back once the dialog is
 * accepted. While it runs, dialogopen keeps a second one from starting and w.options lets a close
 * request cancel it. Such a close is remembered and posted to the window again at the end.
 */
#include "app/options_command.h"
#include "app/keyboard_routing.h"

#include "app/capture_hotkey.h"
#include "app/main_window.h"
#include "app/status_details.h"
#include "app/tray.h"
#include "settings/options_dialog.h"
#include "ui/pane_messages.h"

namespace corvelle {

namespace {

options_params params_from(main_window& w, int page) {
    const settings_record& s = w.settings;
    options_params p;
    p.instance = w.instance;
    p.page = page;
    p.autostart = s.autostart;
    p.trayalways = s.trayalways;
    p.trayminimize = s.trayminimize;
    p.copyaction = s.copyaction();
    p.defzoom = s.defzoom();
    p.siderulers = s.siderulers;
    p.htmlformat = s.htmlformat();
    p.recentcolours = s.recentcolours;
    p.statusdetails = s.statusdetails;
    p.capturehotkey = s.capturehotkey;
    p.capturehotkey_in_use = capture_hotkey_in_use(w);
    // Holds the window by reference, so w must outlive the dialog's parameters.
    p.claim_hotkey = [&w](int value) { return claim_capture_hotkey(w, value); };
    p.statusruler = s.statusruler;
    return p;
}

void apply(main_window& w, const options_params& p) {
    settings_record& s = w.settings;
    if (p.autostart != s.autostart) s.set_autostart(p.autostart);
    // A changed tray setting asks the shell afresh after a refused icon.
    if (p.trayalways != s.trayalways || p.trayminimize != s.trayminimize) w.tray_refused = false;
    s.trayminimize = p.trayminimize;
    s.defzoom() = p.defzoom;
    s.trayalways = p.trayalways;
    s.copyaction() = p.copyaction;
    s.siderulers = p.siderulers;
    // Worked out only now because it reads the tray settings and tray_refused written above; the
    // icon is then touched only where it differs from the result.
    const tray_state tray = tray_in_effect(w);
    if (tray.trayalways && !w.trayicon) set_tray_icon(w, true);
    if (!tray.trayalways && w.trayicon) set_tray_icon(w, false);
    s.htmlformat() = p.htmlformat;
    s.recentcolours = p.recentcolours;
    s.statusdetails = p.statusdetails;
    s.capturehotkey = p.capturehotkey;  // registered already, by the dialog's OK
    s.statusruler = p.statusruler;
    refresh_status_details(w);
    PostMessageW(w.tabs.control.window, MSG_SETTINGS_CHANGED, 0, 0);
    InvalidateRect(w.window, nullptr, TRUE);
}

}  // namespace

void run_options_dialog(main_window& w, int page) {
    if (w.dialogopen) return;
    w.dialogopen = true;
    options_params params = params_from(w, page);
    w.options = &params;
    INT_PTR result = 0;
    {
        const help_key_filter help(w.window);
        result = show_options_dialog(w.window, params);
    }
    // params is a local, so the pointer is cleared as soon as no dialog is left to cancel.
    w.options = nullptr;
    if (result != -1 && result != 0 && !w.close_after_dialog) apply(w, params);
    // Cleared only after apply: a close that arrives during its shell calls is still deferred, and
    // the next line posts it.
    w.dialogopen = false;
    if (w.close_after_dialog) PostMessageW(w.window, WM_CLOSE, 0, 0);
}

bool defer_close_to_options_dialog(main_window& w) {
    if (!w.dialogopen) return false;
    w.close_after_dialog = true;
    // Null once the dialog has returned; the flag alone then carries the close.
    if (w.options) cancel_options_dialog(*w.options);
    return true;
}

}  // namespace corvelle
