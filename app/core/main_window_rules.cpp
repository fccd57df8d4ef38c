/*
 * Pure arithmetic on tab indexes and window edges, with no system calls and no shared state.
 */
#include "app/core/main_window_rules.h"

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

namespace {
int recorded_edge(int low, int high, int screen) {
    // On a 1024 pixel screen, edges 900 and 1100 give 1024 - 200 = 824. A window wider than the
    // screen comes out negative here and becomes 0.
    const int kept = high > screen ? screen - (high - low) : low;
    return kept < 0 ? 0 : kept;
}
}  // namespace

position recorded_position(const window_edges& w, int screen_cx, int screen_cy, bool minimised) {
    if (minimised) return {0, 0};
    return {recorded_edge(w.left, w.right, screen_cx), recorded_edge(w.top, w.bottom, screen_cy)};
}

}  // namespace corvelle
