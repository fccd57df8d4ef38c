/*
 * Checks the decisions made at program start: whether to start minimised, how the per-desktop
 * objects are named, how large the window is and where it first appears. The functions take plain
 * values, including monitor rectangles, so the layouts are made up and need no such hardware. The
 * position tests use the 582 x 361 window that the size test arrives at. They share two constant
 * layouts and change nothing, so they can run in any order.
 */
#include "app/core/startup.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

// The whole argument must equal the word: case counts, blanks aren't trimmed, and a longer word
// that begins with it is refused.
TEST(StartsMinimised, OnlyTheExactWord) {
    EXPECT_TRUE(corvelle::starts_minimised(L"min"));
    for (const wchar_t* other : {L"", L"MIN", L"Min", L"min x", L" min", L"min ", L"mini", L"/min"})
        EXPECT_FALSE(corvelle::starts_minimised(other)) << other;
    // A null pointer is a valid input and means no argument.
    EXPECT_FALSE(corvelle::starts_minimised(nullptr));
}

// Windows reads the part before the first backslash as the namespace and allows no further one in
// the name. The desktop a\b therefore can't go in unchanged.
TEST(InstanceObjectName, OneNamePerDesktopAndObjectInTheSessionNamespace) {
    struct row { const wchar_t* desktop; const wchar_t* what; };
    const row rows[] = {{L"Default", L"instance"}, {L"Default", L"started"}, {L"corvelle", L"instance"},
                        {L"", L"instance"}, {L"a\\b", L"instance"}};
    std::set<std::wstring> names;
    for (const row& r : rows) {
        const std::wstring name = corvelle::instance_object_name(r.desktop, r.what);
        EXPECT_EQ(name.rfind(L"Local\\", 0), 0u) << name;
        // The search starts at 6, just after the six characters of Local\, so that the prefix's
        // own backslash isn't found.
        EXPECT_EQ(name.find(L'\\', 6), std::wstring::npos) << name;
        EXPECT_NE(name.find(r.what), std::wstring::npos) << name;
        names.insert(name);
    }
    // A set drops duplicates, so its size equals the number of rows only if no two names are the
    // same, the one for the empty desktop name included.
    EXPECT_EQ(names.size(), std::size(rows));
}

TEST(MainWindowSize, AddsFramesCaptionAndMenuToTheClientArea) {
    // Each side adds 1 + 2 = 3 pixels, giving 576 + 6 = 582 across and 318 + 18 + 19 + 6 = 361
    // down.
    const corvelle::system_metrics_for_size m{1, 2, 18, 19, 1, 2};
    const auto s = corvelle::main_window_size(m);
    EXPECT_EQ(s.width, 576 + 2 * 3);
    EXPECT_EQ(s.height, 318 + 18 + 19 + 2 * 3);
}

using corvelle::desktop_rect;
using corvelle::monitor_areas;

// A monitor whose work area is the whole of it.
monitor_areas whole(desktop_rect r) { return {r, r}; }

// This has to stand above one_screen, which copies it: objects at namespace scope are initialised
// in the order they are defined in the file.
const monitor_areas primary = whole({0, 0, 1280, 1024});
const std::vector<monitor_areas> one_screen = {primary};

// The pair 0, 0 means no stored place. Centring gives (1280 - 582) / 2 = 349 and (1024 - 361) / 2
// = 331, the half pixel dropped.
TEST(StartPosition, ZeroZeroIsCentredAndStoredOtherPairsAreKept) {
    const corvelle::size window{582, 361};
    const auto centred = corvelle::choose_start_position(0, 0, primary, window, one_screen, 20);
    EXPECT_EQ(centred.x, (1280 - 582) / 2);
    EXPECT_EQ(centred.y, (1024 - 361) / 2);
    EXPECT_TRUE(centred.write_back);

    // Truncation toward zero when the window is wider than the screen.
    const auto tiny =
        corvelle::choose_start_position(0, 0, whole({0, 0, 581, 360}), window, {whole({0, 0, 581, 360})}, 20);
    // The difference is -1 in both directions, and -1 / 2 is 0 in C++; rounding down would put the
    // window at -1.
    EXPECT_EQ(tiny.x, 0);
    EXPECT_EQ(tiny.y, 0);

    struct row { int x, y; };
    // A single zero is an ordinary coordinate, and small negative ones are kept while enough of
    // the title bar shows.
    for (const row r : {row{-1, 100}, row{0, 5}, row{5, 0}, row{-1, -1}, row{-50, -6}}) {
        const auto kept = corvelle::choose_start_position(r.x, r.y, primary, window, one_screen, 20);
        EXPECT_EQ(kept.x, r.x);
        EXPECT_EQ(kept.y, r.y);
        EXPECT_FALSE(kept.write_back);
    }
}

// Centred on the whole primary monitor, wherever its taskbar stands (the
// work area), wherever the other monitors stand and whichever of them the
// system lists first.
TEST(StartPosition, CentringUsesTheWholePrimaryMonitor) {
    const corvelle::size window{582, 361};
    const desktop_rect screen = {0, 0, 1280, 1024};
    // The primary monitor is passed apart from the list, so the list's order can't decide where
    // the window is centred. Centring in the work area would show: with the bottom taskbar y would
    // be (984 - 361) / 2 = 311, not 331.
    struct row { const char* name; monitor_areas primary; std::vector<monitor_areas> monitors; int x, y; };
    const row rows[] = {
        {"taskbar along the bottom", {screen, {0, 0, 1280, 984}}, {{screen, {0, 0, 1280, 984}}},
         (1280 - 582) / 2, (1024 - 361) / 2},
        {"taskbar along the top", {screen, {0, 40, 1280, 1024}}, {{screen, {0, 40, 1280, 1024}}},
         (1280 - 582) / 2, (1024 - 361) / 2},
        {"taskbar along the left", {screen, {60, 0, 1280, 1024}}, {{screen, {60, 0, 1280, 1024}}},
         (1280 - 582) / 2, (1024 - 361) / 2},
        {"second monitor listed first, left of it", whole(screen), {whole({-1280, 0, 0, 1024}), whole(screen)},
         (1280 - 582) / 2, (1024 - 361) / 2},
        {"smaller primary with a taskbar, second one offset", {{0, 0, 1600, 900}, {0, 0, 1600, 860}},
         {{{0, 0, 1600, 900}, {0, 0, 1600, 860}}, whole({1600, -124, 2624, 644})}, (1600 - 582) / 2,
         (900 - 361) / 2},
    };
    for (const row& r : rows)
        for (const auto& stored : {std::pair{0, 0}, std::pair{100000, -100000}}) {
            const auto p =
                corvelle::choose_start_position(stored.first, stored.second, r.primary, window, r.monitors, 20);
            EXPECT_EQ(p.x, r.x) << r.name;
            EXPECT_EQ(p.y, r.y) << r.name;
            EXPECT_TRUE(p.write_back) << r.name;
        }
}

// Which stored places keep the title bar (the window's top 20 pixels)
// within reach, over layouts of one or more monitors, for a 582 x 361
// window and a grip of 20 px. Taskbars stand over a monitor: a place
// behind one is on the monitor still.
TEST(StartPosition, APlaceOutOfReachOfEveryMonitorIsCentredOnThePrimary) {
    // A place is kept when at least 20 pixels across of the title bar lie on a monitor. At x 1260
    // that is 1280 - 1260 = 20, at 1261 only 19. Vertically the edges differ: at the bottom all 20
    // rows must fit, so y 1004 is the last one kept, while at the top one visible row is enough,
    // so -19 is kept and -20 isn't.
    const corvelle::size window{582, 361};
    const std::vector<monitor_areas> bottom_taskbar = {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}}};
    const std::vector<monitor_areas> top_taskbar = {{{0, 0, 1280, 1024}, {0, 40, 1280, 1024}}};
    const std::vector<monitor_areas> left_of_primary = {primary, whole({-1280, 0, 0, 1024})};
    const std::vector<monitor_areas> above_primary = {primary, whole({0, -768, 1024, 0})};
    const std::vector<monitor_areas> with_gap = {primary, whole({2000, 0, 3280, 1024})};
    // A lower monitor right of the primary: its top is 200 below the primary's.
    const std::vector<monitor_areas> lower_right = {primary, whole({1280, 200, 2304, 968})};
    struct row {
        const char* name;
        const std::vector<monitor_areas>* monitors;
        int x, y;
        bool kept;
    };
    const row rows[] = {
        {"unplugged monitor far away", &one_screen, 100000, -100000, false},
        {"nine digits", &one_screen, 999999999, -99999999, false},
        {"right edge: grip of 20 across", &one_screen, 1260, 100, true},
        {"right edge: 19 across", &one_screen, 1261, 100, false},
        {"left edge: grip of 20 across", &one_screen, 20 - 582, 100, true},
        {"left edge: 19 across", &one_screen, 19 - 582, 100, false},
        {"title bar at the bottom, 20 high", &one_screen, 100, 1004, true},
        {"title bar at the bottom, 19 high", &one_screen, 100, 1005, false},
        {"title bar partly above the top, one row shown", &one_screen, 100, -19, true},
        {"title bar just above the top", &one_screen, 100, -20, false},
        {"title bar above the top, the body shown", &one_screen, 100, 20 - 361, false},
        {"title bar behind a bottom taskbar", &bottom_taskbar, 100, 1000, true},
        {"title bar below the screen, under the taskbar", &bottom_taskbar, 100, 1005, false},
        {"title bar behind a top taskbar", &top_taskbar, 100, 10, true},
        {"title bar above the screen, a top taskbar", &top_taskbar, 100, -30, false},
        {"on the monitor left of the primary", &left_of_primary, -900, 300, true},
        {"past the left monitor", &left_of_primary, -1300 - 582, 300, false},
        {"title bar above both monitors", &left_of_primary, -900, -100, false},
        {"on the monitor above", &above_primary, 300, -700, true},
        {"title bar above the monitor above", &above_primary, 300, -768 - 25, false},
        {"above the monitor above, the body shown", &above_primary, 300, -768 - 361 + 30, false},
        {"in the gap between two monitors", &with_gap, 1350, 300, false},
        {"20 across the second monitor", &with_gap, 2000 + 20 - 582, 300, true},
        {"19 across the second monitor", &with_gap, 2000 + 19 - 582, 300, false},
        {"on the second monitor", &with_gap, 2500, 300, true},
        {"between monitors: title bar on the taller one", &lower_right, 1100, 100, true},
        {"between monitors: 19 across the taller, above the lower", &lower_right, 1280 - 19, 100, false},
        {"between monitors: 19 across the taller, on the lower", &lower_right, 1280 - 19, 250, true},
        {"no monitor known", nullptr, 100, 100, false},
    };
    // A null pointer in the table stands for this empty list. It is declared outside the loop
    // because the reference below binds to it without a copy.
    const std::vector<monitor_areas> none;
    for (const row& r : rows) {
        const auto& monitors = r.monitors ? *r.monitors : none;
        const auto p = corvelle::choose_start_position(r.x, r.y, primary, window, monitors, 20);
        if (r.kept) {
            EXPECT_EQ(p.x, r.x) << r.name;
            EXPECT_EQ(p.y, r.y) << r.name;
            EXPECT_FALSE(p.write_back) << r.name;
        } else {
            // The centre comes from the primary monitor even if the stored place was near another
            // one, and write_back is true only when the place was replaced.
            EXPECT_EQ(p.x, (1280 - 582) / 2) << r.name;
            EXPECT_EQ(p.y, (1024 - 361) / 2) << r.name;
            EXPECT_TRUE(p.write_back) << r.name;
        }
    }
}

}  // namespace
