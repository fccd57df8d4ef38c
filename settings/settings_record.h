// The shared settings and state record. The main window owns it for the
// whole run; panes hold addresses of its fields and change them in place.
// It reaches corvo.ini only at load and at exit.
#pragma once
#include "panel/core/recent_colors.h"
#include "settings/ini_file.h"
#include "ui/pane_settings.h"

#include <windows.h>

#include <array>
#include <optional>
#include <vector>

namespace corvelle {

constexpr const wchar_t* settings_file_base = L"corvo";

struct settings_record {
    HINSTANCE instance = nullptr;
    HWND main_window = nullptr;
    ini_file file{settings_file_base};
    int x_pos = 0;
    int y_pos = 0;
    int tabcount = 0;
    int tabindex = 0;
    bool autostart = false;
    bool trayalways = true;
    bool trayminimize = true;
    // One array in pane_setting order, so that panes handed the address of
    // hsbrgb or copyaction may reach the neighbours from there.
    int pane_settings[pane_setting_count] = {0, 0, 0, 0, 0};
    bool siderulers = true;
    int currentaction = 0;
    // Section [recent]: the colours the user took, newest first.
    recent_colors recent;
    // Section [extras].
    bool recentcolours = true;   // the recent colours are kept and shown
    bool statusdetails = false;  // the status bar shows the colour's details
    // The capture hotkey's value as the hotkey control gives it; 0 none.
    int capturehotkey = 0;
    std::optional<int> capturehotkey_in_file;  // the value read, as the other [extras] keys
    bool statusruler = false;    // the status bar shows the ruler's figures
    std::optional<std::array<int, 12>> last_saved;
    // What the file holds of [recent] and [extras] since the load or the
    // last save: sections nobody changed are not written again, so that a
    // file stays as it was while the user does nothing new.
    std::vector<colorref> recent_in_file;
    std::optional<bool> recentcolours_in_file, statusdetails_in_file;
    std::optional<bool> statusruler_in_file;

    int& hsbrgb() { return pane_settings[hsbrgb_index]; }
    int& htmlformat() { return pane_settings[htmlformat_index]; }
    int& currentcolor() { return pane_settings[currentcolor_index]; }
    int& copyaction() { return pane_settings[copyaction_index]; }
    int& defzoom() { return pane_settings[defzoom_index]; }
    const int& hsbrgb() const { return pane_settings[hsbrgb_index]; }
    const int& htmlformat() const { return pane_settings[htmlformat_index]; }
    const int& currentcolor() const { return pane_settings[currentcolor_index]; }
    const int& copyaction() const { return pane_settings[copyaction_index]; }
    const int& defzoom() const { return pane_settings[defzoom_index]; }

    // Values are kept as read, in range or not, and written back so.
    void load_settings(HINSTANCE instance, HWND main_window);
    // All twelve keys, every time; [recent] (the whole section) and the
    // [extras] keys when they changed; other keys of the file stay.
    void save_settings();
    // The twelve values as save_settings writes them, in its order.
    std::array<int, 12> saved_values() const;
    // Nothing changed since the last save_settings (false before any).
    bool unchanged_since_save() const;
    // Any non-empty Run value counts as on.
    void check_autostart();
    // Writes or deletes the Run value; autostart says whether it is on.
    void set_autostart(bool on);
};

}  // namespace corvelle
