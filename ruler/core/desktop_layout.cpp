/*
 * Rectangle arithmetic over a list of monitors, with right and bottom edges exclusive throughout.
 * The search for a point's monitor goes through the list once, stopping at the first that holds
 * the point and otherwise remembering the closest. The uncovered parts start as the whole bounds,
 * and each monitor in turn is cut out of what the earlier ones left.
 */
#include "ruler/core/desktop_layout.h"

#include <algorithm>
#include <climits>

namespace corvelle {

namespace {

bool contains(const pixel_rect& r, pixel_point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Distance along one axis from v to the half-open span [low, high).
long long gap(int v, int low, int high) {
    if (v < low) return low - v;
    // The last pixel is high - 1, so v == high is already 1 away; without the + 1 it would count
    // as inside.
    if (v >= high) return v - high + 1;
    return 0;
}

long long squared_distance(const pixel_rect& r, pixel_point p) {
    const long long dx = gap(p.x, r.left, r.right), dy = gap(p.y, r.top, r.bottom);
    return dx * dx + dy * dy;
}

bool empty(const pixel_rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// r less cut: up to four bands, above, below, then left and right of it.
void subtract(const pixel_rect& r, const pixel_rect& cut, std::vector<pixel_rect>& out) {
    // When the two do not meet, this comes out inverted or without area, which empty() catches,
    // and r is kept whole.
    const pixel_rect common{std::max(r.left, cut.left), std::max(r.top, cut.top), std::min(r.right, cut.right),
                            std::min(r.bottom, cut.bottom)};
    if (empty(common)) {
        out.push_back(r);
        return;
    }
    // Only the first two bands take r's full width; the side ones keep to common's height, so no
    // pixel is in two pieces. Taking (50, 0, 150, 60) from (0, 0, 100, 100) leaves (0, 60, 100,
    // 100) and (0, 0, 50, 60).
    const pixel_rect pieces[] = {{r.left, r.top, r.right, common.top},
                                 {r.left, common.bottom, r.right, r.bottom},
                                 {r.left, common.top, common.left, common.bottom},
                                 {common.right, common.top, r.right, common.bottom}};
    for (const pixel_rect& piece : pieces)
        if (!empty(piece)) out.push_back(piece);
}

}  // namespace

pixel_rect virtual_screen_of(const std::vector<pixel_rect>& monitors) {
    if (monitors.empty()) return {0, 0, 0, 0};
    // Starting from a real monitor, not from zeros, keeps (0, 0) out of the result unless the
    // monitors reach it.
    pixel_rect all = monitors.front();
    for (const pixel_rect& m : monitors)
        all = {std::min(all.left, m.left), std::min(all.top, m.top), std::max(all.right, m.right),
               std::max(all.bottom, m.bottom)};
    return all;
}

pixel_rect monitor_at(const std::vector<pixel_rect>& monitors, pixel_point p) {
    pixel_rect nearest{0, 0, 0, 0};
    long long best = LLONG_MAX;
    for (const pixel_rect& m : monitors) {
        if (contains(m, p)) return m;
        // The strict comparison gives a tie to the monitor earlier in the list.
        if (const long long d = squared_distance(m, p); d < best) {
            best = d;
            nearest = m;
        }
    }
    return nearest;
}

std::vector<pixel_rect> uncovered_parts(const pixel_rect& bounds, const std::vector<pixel_rect>& monitors) {
    std::vector<pixel_rect> left;
    if (!empty(bounds)) left.push_back(bounds);
    for (const pixel_rect& m : monitors) {
        std::vector<pixel_rect> next;
        for (const pixel_rect& r : left) subtract(r, m, next);
        left.swap(next);
    }
    return left;
}

pixel_rect moved_by(const pixel_rect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace corvelle
