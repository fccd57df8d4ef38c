// Tab orders that windows keep themselves where their controls' order on
// the screen is not the order of their windows (MSG_NEXT_TAB_STOP).
#pragma once
#include <windows.h>

#include <vector>

namespace corvelle {

// Shown, enabled and WS_TABSTOP.
bool is_tab_stop(HWND w);

// The parent's direct children that are Tab stops, in the order of their windows.
std::vector<HWND> child_tab_stops(HWND parent);

// Adds w when it is a Tab stop.
void add_tab_stop(std::vector<HWND>& order, HWND w);

// The window after (or before) focus in the order; with wrap, the first
// after the last and the last before the first. nullptr when focus is not
// in the order, or at its end without wrap.
HWND next_in_order(const std::vector<HWND>& order, HWND focus, bool backwards, bool wrap);

}  // namespace corvelle
