#include "app/core/main_window_rules.h"

#include "ui/core/dpi_scale.h"

namespace corvelle {

int wrap_tab_index(long long value, int tab_count) {
    if (value > tab_count - 1) return 0;
    if (value < 0) return tab_count - 1;
    return int(value);
}

int view_command_for_tab(int tab_index, int ruler_command, int picker_command) {
    if (tab_index == 0) return ruler_command;
    if (tab_index == 1) return picker_command;
    return 0;
}

position recorded_position(const window_edges& w, const monitor_areas& monitor, bool minimised) {
    if (minimised) return {0, 0};
    const desktop_point kept = kept_inside(monitor.bounds, {w.left, w.top, w.right, w.bottom});
    return {kept.x, kept.y};
}

position kept_on_monitor_at_dpi(const window_edges& w, const monitor_areas& monitor, int dpi) {
    if (dpi == base_dpi) return {w.left, w.top};
    const desktop_point kept = kept_inside(monitor.bounds, {w.left, w.top, w.right, w.bottom});
    return {kept.x, kept.y};
}

}  // namespace corvelle
