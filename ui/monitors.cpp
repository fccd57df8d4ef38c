#include "ui/monitors.h"

namespace corvelle {

namespace {

desktop_rect area_of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

monitor_areas areas_of(HMONITOR monitor) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) {
        // No monitor known: the primary screen as the system metrics give it.
        const desktop_rect screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return {screen, screen};
    }
    return {area_of(info.rcMonitor), area_of(info.rcWork)};
}

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<monitor_areas>*>(list)->push_back({area_of(info.rcMonitor), area_of(info.rcWork)});
    return TRUE;
}

}  // namespace

monitor_areas monitor_of_window(HWND window) {
    return window ? areas_of(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) : primary_monitor();
}

monitor_areas monitor_of_rect(const RECT& r) { return areas_of(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST)); }

monitor_areas primary_monitor() { return areas_of(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

std::vector<monitor_areas> every_monitor() {
    std::vector<monitor_areas> monitors;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) monitors.push_back(areas_of(nullptr));
    return monitors;
}

}  // namespace corvelle
