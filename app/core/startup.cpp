#include "app/core/startup.h"

#include "ui/core/dpi_scale.h"

#include <algorithm>
#include <cwchar>

namespace corvelle {

std::wstring instance_object_name(const std::wstring& desktop, const wchar_t* what) {
    std::wstring name = L"Local\\Corvelle." + desktop + L"." + what;
    std::replace(name.begin() + 6, name.end(), L'\\', L'_');
    return name;
}

bool starts_minimised(const wchar_t* command_line) {
    return command_line && std::wcscmp(command_line, L"min") == 0;
}

size main_window_size(const system_metrics_for_size& m, int dpi) {
    return {scale_for_dpi(576, dpi) + 2 * (m.cx_border + m.cx_edge),
            scale_for_dpi(318, dpi) + m.cy_size + m.cy_menu_size + 2 * (m.cy_border + m.cy_edge)};
}

bool within_reach(int x, int y, size window, const desktop_rect& monitor, int grip) {
    // Wide arithmetic: stored values reach nine digits.
    const long long left = x, top = y, right = left + window.width;
    const long long across = std::min<long long>(right, monitor.right) - std::max<long long>(left, monitor.left);
    return across >= grip && top <= (long long)monitor.bottom - grip && top + grip > monitor.top;
}

start_position choose_start_position(int stored_x, int stored_y, const monitor_areas& primary, size window,
                                     const std::vector<monitor_areas>& monitors, int grip) {
    const bool placed = stored_x != 0 || stored_y != 0;
    const bool reachable = std::any_of(monitors.begin(), monitors.end(), [&](const monitor_areas& m) {
        return within_reach(stored_x, stored_y, window, m.bounds, grip);
    });
    if (placed && reachable) return {stored_x, stored_y, false};
    const desktop_point centre = centred_in(primary.bounds, window.width, window.height);
    return {centre.x, centre.y, true};
}

}  // namespace corvelle
