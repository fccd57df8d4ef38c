/*
 * Reads the desktop's layout from the system in screen coordinates, which are negative left of or
 * above the primary monitor.
 */
#include "monitors.h"

namespace testing_support {

namespace {
BOOL CALLBACK add(HMONITOR m, HDC, LPRECT r, LPARAM list) {
    auto& rects = *reinterpret_cast<std::vector<RECT>*>(list);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    const bool primary = GetMonitorInfoW(m, &info) && (info.dwFlags & MONITORINFOF_PRIMARY);
    // Inserting at the front puts the primary first wherever the enumeration meets it.
    rects.insert(primary ? rects.begin() : rects.end(), *r);
    return TRUE;
}
}  // namespace

std::vector<RECT> monitor_rects() {
    std::vector<RECT> rects;
    EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&rects));
    return rects;
}

RECT virtual_screen() {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool on_a_monitor(const std::vector<RECT>& monitors, int x, int y) {
    // Right and bottom edges are exclusive: with r from 0 to 1920, x = 1919 is inside and 1920 is
    // not.
    for (const RECT& r : monitors)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

}  // namespace testing_support
