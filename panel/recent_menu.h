// The popup menu of the recent colours, opened by a right click on the
// colour tab's well and on the ruler tab's picked-colour swatch: one
// owner-drawn item per colour (a swatch and its HTML code), then "Save as
// palette..." and "Clear recent colors".
#pragma once
#include "panel/core/recent_colors.h"

#include <windows.h>

#include <optional>

namespace corvelle {

// What a pane is handed of the settings: the list and the switch that
// keeps and shows it (recentcolours).
struct recent_list {
    recent_colors* colours = nullptr;
    const bool* kept = nullptr;
    bool shown() const { return colours && kept && *kept; }
};

// Item ids; the colours' are first_recent_item up, in list order.
constexpr UINT IDM_RECENT_NONE = 41000;
constexpr UINT IDM_RECENT_SAVE = 41001;
constexpr UINT IDM_RECENT_CLEAR = 41002;
constexpr UINT first_recent_item = 41100;

// Opens the menu at a screen point (-1, -1: below the bottom left of `anchor`,
// as the keyboard's menu key asks) and waits for the choice. The owner
// must hand its menus' WM_MEASUREITEM and WM_DRAWITEM to the functions
// below. Saving and clearing are done here; a colour chosen is returned.
// Nothing opens while the list is switched off.
std::optional<colorref> track_recent_menu(HWND owner, HWND anchor, POINT at, const recent_list& list, int htmlformat);

// True when the item was one of the menu's colours.
bool measure_recent_item(MEASUREITEMSTRUCT& item);
bool draw_recent_item(const DRAWITEMSTRUCT& item);

}  // namespace corvelle
