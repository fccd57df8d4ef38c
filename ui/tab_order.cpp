#include "ui/tab_order.h"

#include <algorithm>

namespace corvelle {

bool is_tab_stop(HWND w) {
    return w && IsWindowVisible(w) && IsWindowEnabled(w) && (GetWindowLongPtrW(w, GWL_STYLE) & WS_TABSTOP);
}

std::vector<HWND> child_tab_stops(HWND parent) {
    std::vector<HWND> stops;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) add_tab_stop(stops, w);
    return stops;
}

void add_tab_stop(std::vector<HWND>& order, HWND w) {
    if (is_tab_stop(w)) order.push_back(w);
}

HWND next_in_order(const std::vector<HWND>& order, HWND focus, bool backwards, bool wrap) {
    const auto at = std::find(order.begin(), order.end(), focus);
    if (at == order.end()) return nullptr;
    const std::ptrdiff_t n = std::ptrdiff_t(order.size()), i = at - order.begin();
    std::ptrdiff_t j = backwards ? i - 1 : i + 1;
    if (j < 0 || j >= n) {
        if (!wrap) return nullptr;
        j = (j + n) % n;
    }
    return order[std::size_t(j)];
}

}  // namespace corvelle
