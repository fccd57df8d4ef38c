// The modal "Corvelle Options" dialog with its "Options" and "About"
// pages and the "Extras" page it adds to its template. It works on a copy of the settings; the caller takes the values
// over only when the result is 1 ("OK").
#pragma once
#include <windows.h>

#include <functional>

namespace corvelle {

struct options_params {
    HINSTANCE instance = nullptr;
    int page = 0;  // 0 "Options", 1 "About", 2 "Extras"
    bool autostart = false;
    bool trayalways = false;
    bool trayminimize = false;
    int copyaction = 0;
    int defzoom = 0;
    bool siderulers = false;
    int htmlformat = 0;
    bool recentcolours = false;
    bool statusdetails = false;
    // The capture hotkey (the hotkey control's value, 0 none); whether the
    // stored one could not be registered; and what registers a value for
    // the program, true when it could (the one it holds already counts).
    int capturehotkey = 0;
    bool capturehotkey_in_use = false;
    std::function<bool(int)> claim_hotkey;
    bool statusruler = false;
    HWND dialog = nullptr;  // while it is open, so the owner can end it
};

// 1 for "OK"; 0 for "Cancel", the close box or Escape; -1 when the dialog
// could not be made.
INT_PTR show_options_dialog(HWND owner, options_params& params);

// Ends an open dialog as "Cancel" would.
void cancel_options_dialog(const options_params& params);

}  // namespace corvelle
