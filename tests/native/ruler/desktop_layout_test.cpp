#include "ruler/core/desktop_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace corvelle {
// Defined with the view geometry tests, in this same program.
std::ostream& operator<<(std::ostream& os, const pixel_rect& r);
}  // namespace corvelle

namespace {

using namespace corvelle;

// The test sessions' layouts: one monitor, another right or left of the
// primary, and two of different sizes offset vertically.
const std::vector<pixel_rect> single = {{0, 0, 1280, 1024}};
const std::vector<pixel_rect> right = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
const std::vector<pixel_rect> left = {{0, 0, 1280, 1024}, {-1280, 0, 0, 1024}};
const std::vector<pixel_rect> offset = {{0, 0, 1600, 900}, {1600, -124, 2624, 644}};

TEST(VirtualScreen, HoldsEveryMonitor) {
    EXPECT_EQ(virtual_screen_of(single), (pixel_rect{0, 0, 1280, 1024}));
    EXPECT_EQ(virtual_screen_of(right), (pixel_rect{0, 0, 2560, 1024}));
    EXPECT_EQ(virtual_screen_of(left), (pixel_rect{-1280, 0, 1280, 1024}));
    EXPECT_EQ(virtual_screen_of(offset), (pixel_rect{0, -124, 2624, 900}));
    EXPECT_EQ(virtual_screen_of({}), (pixel_rect{0, 0, 0, 0}));
}

TEST(MonitorAt, TheOneHoldingThePointElseTheNearest) {
    struct row { const char* name; const std::vector<pixel_rect>* monitors; pixel_point p; pixel_rect monitor; };
    const row rows[] = {
        {"single", &single, {640, 512}, single[0]},
        {"last column of the primary", &right, {1279, 0}, right[0]},
        {"first column of the other", &right, {1280, 0}, right[1]},
        {"left, at negative x", &left, {-1, 1023}, left[1]},
        {"left, at the primary's origin", &left, {0, 0}, left[0]},
        {"offset, above the primary", &offset, {1700, -124}, offset[1]},
        // Under the smaller monitor no monitor holds the point: the nearest
        // is the primary's right edge, 1 column away, against 256 rows.
        {"gap below the smaller one", &offset, {1600, 899}, offset[0]},
        {"gap, nearer the smaller one", &offset, {2600, 650}, offset[1]},
        {"beyond every edge", &single, {-50, 2000}, single[0]},
        {"none", nullptr, {0, 0}, {0, 0, 0, 0}},
    };
    for (const row& r : rows)
        EXPECT_EQ(monitor_at(r.monitors ? *r.monitors : std::vector<pixel_rect>{}, r.p), r.monitor) << r.name;
}

long long area(const std::vector<pixel_rect>& rs) {
    long long a = 0;
    for (const pixel_rect& r : rs) a += 1LL * (r.right - r.left) * (r.bottom - r.top);
    return a;
}

bool overlap(const pixel_rect& a, const pixel_rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

TEST(UncoveredParts, WhatNoMonitorCovers) {
    EXPECT_TRUE(uncovered_parts(virtual_screen_of(single), single).empty());
    EXPECT_TRUE(uncovered_parts(virtual_screen_of(right), right).empty());
    EXPECT_TRUE(uncovered_parts(virtual_screen_of(left), left).empty());
    // Above the primary and below the smaller monitor.
    const std::vector<pixel_rect> gaps = uncovered_parts(virtual_screen_of(offset), offset);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[0], (pixel_rect{0, -124, 1600, 0}));
    EXPECT_EQ(gaps[1], (pixel_rect{1600, 644, 2624, 900}));
}

TEST(UncoveredParts, PiecesAreDisjointAndMissNoMonitor) {
    // Three monitors in an L with a hole, one overlapping another (mirrored).
    const std::vector<pixel_rect> monitors = {
        {0, 0, 100, 100}, {100, 50, 150, 80}, {20, 100, 60, 200}, {0, 0, 50, 50}};
    const pixel_rect bounds = virtual_screen_of(monitors);
    const std::vector<pixel_rect> gaps = uncovered_parts(bounds, monitors);
    for (size_t i = 0; i < gaps.size(); ++i) {
        for (const pixel_rect& m : monitors) EXPECT_FALSE(overlap(gaps[i], m)) << gaps[i] << " on " << m;
        for (size_t j = i + 1; j < gaps.size(); ++j) EXPECT_FALSE(overlap(gaps[i], gaps[j])) << gaps[i];
    }
    // 150 x 200 less the monitors' union: 100 x 100 + 50 x 30 + 40 x 100.
    EXPECT_EQ(area(gaps), 150LL * 200 - (10000 + 1500 + 4000));
}

}  // namespace
