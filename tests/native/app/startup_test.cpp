#include "app/core/startup.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

TEST(StartsMinimised, OnlyTheExactWord) {
    EXPECT_TRUE(corvelle::starts_minimised(L"min"));
    for (const wchar_t* other : {L"", L"MIN", L"Min", L"min x", L" min", L"min ", L"mini", L"/min"})
        EXPECT_FALSE(corvelle::starts_minimised(other)) << other;
    EXPECT_FALSE(corvelle::starts_minimised(nullptr));
}

TEST(InstanceObjectName, OneNamePerDesktopAndObjectInTheSessionNamespace) {
    struct row { const wchar_t* desktop; const wchar_t* what; };
    const row rows[] = {{L"Default", L"instance"}, {L"Default", L"started"}, {L"corvelle", L"instance"},
                        {L"", L"instance"}, {L"a\\b", L"instance"}};
    std::set<std::wstring> names;
    for (const row& r : rows) {
        const std::wstring name = corvelle::instance_object_name(r.desktop, r.what);
        EXPECT_EQ(name.rfind(L"Local\\", 0), 0u) << name;
        EXPECT_EQ(name.find(L'\\', 6), std::wstring::npos) << name;
        EXPECT_NE(name.find(r.what), std::wstring::npos) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(rows));
}

TEST(MainWindowSize, AddsFramesCaptionAndMenuToTheClientArea) {
    const corvelle::system_metrics_for_size m{1, 2, 18, 19, 1, 2};
    const auto s = corvelle::main_window_size(m);
    EXPECT_EQ(s.width, 576 + 2 * 3);
    EXPECT_EQ(s.height, 318 + 18 + 19 + 2 * 3);
}

using corvelle::work_area;

const work_area primary = {0, 0, 1280, 1024};
const std::vector<work_area> one_screen = {primary};

TEST(StartPosition, ZeroZeroIsCentredAndStoredOtherPairsAreKept) {
    const corvelle::size window{582, 361};
    const auto centred = corvelle::choose_start_position(0, 0, primary, window, one_screen, 20);
    EXPECT_EQ(centred.x, (1280 - 582) / 2);
    EXPECT_EQ(centred.y, (1024 - 361) / 2);
    EXPECT_TRUE(centred.write_back);

    // Truncation toward zero when the window is wider than the screen.
    const auto tiny = corvelle::choose_start_position(0, 0, {0, 0, 581, 360}, window, {{0, 0, 581, 360}}, 20);
    EXPECT_EQ(tiny.x, 0);
    EXPECT_EQ(tiny.y, 0);

    struct row { int x, y; };
    for (const row r : {row{-1, 100}, row{0, 5}, row{5, 0}, row{-1, -1}, row{-50, -60}}) {
        const auto kept = corvelle::choose_start_position(r.x, r.y, primary, window, one_screen, 20);
        EXPECT_EQ(kept.x, r.x);
        EXPECT_EQ(kept.y, r.y);
        EXPECT_FALSE(kept.write_back);
    }
}

// Centred in the primary monitor's work area, wherever the other monitors
// stand and whichever of them the system lists first.
TEST(StartPosition, CentringUsesThePrimarysWorkArea) {
    const corvelle::size window{582, 361};
    struct row { const char* name; work_area primary; std::vector<work_area> areas; int x, y; };
    const row rows[] = {
        {"taskbar along the bottom", {0, 0, 1280, 994}, {{0, 0, 1280, 994}}, (1280 - 582) / 2, (994 - 361) / 2},
        {"taskbar along the top", {0, 30, 1280, 1024}, {{0, 30, 1280, 1024}}, (1280 - 582) / 2, 30 + (994 - 361) / 2},
        {"second monitor listed first, left of it", {0, 0, 1280, 1024}, {{-1280, 0, 0, 1024}, {0, 0, 1280, 1024}},
         (1280 - 582) / 2, (1024 - 361) / 2},
        {"smaller primary, second one offset", {0, 0, 1600, 900}, {{0, 0, 1600, 900}, {1600, -124, 2624, 644}},
         (1600 - 582) / 2, (900 - 361) / 2},
    };
    for (const row& r : rows)
        for (const auto& stored : {std::pair{0, 0}, std::pair{100000, -100000}}) {
            const auto p = corvelle::choose_start_position(stored.first, stored.second, r.primary, window, r.areas, 20);
            EXPECT_EQ(p.x, r.x) << r.name;
            EXPECT_EQ(p.y, r.y) << r.name;
            EXPECT_TRUE(p.write_back) << r.name;
        }
}

// Which stored places keep the title bar within reach, over layouts of
// one or more monitors (work areas; the taskbar takes the bottom 30 px of
// the first), for a 582 x 361 window and a grip of 20 px.
TEST(StartPosition, APlaceOutOfReachOfEveryMonitorIsCentredOnThePrimary) {
    const corvelle::size window{582, 361};
    const std::vector<work_area> with_taskbar = {{0, 0, 1280, 994}};
    const std::vector<work_area> left_of_primary = {{0, 0, 1280, 1024}, {-1280, 0, 0, 1024}};
    const std::vector<work_area> above_primary = {{0, 0, 1280, 1024}, {0, -768, 1024, 0}};
    const std::vector<work_area> with_gap = {{0, 0, 1280, 1024}, {2000, 0, 3280, 1024}};
    struct row {
        const char* name;
        const std::vector<work_area>* areas;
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
        {"above the top, 20 of the window shown", &one_screen, 100, 20 - 361, true},
        {"above the top, 19 shown", &one_screen, 100, 19 - 361, false},
        {"title bar under the taskbar", &with_taskbar, 100, 990, false},
        {"title bar just above the taskbar", &with_taskbar, 100, 974, true},
        {"on the monitor left of the primary", &left_of_primary, -900, 300, true},
        {"past the left monitor", &left_of_primary, -1300 - 582, 300, false},
        {"on the monitor above", &above_primary, 300, -700, true},
        {"above the monitor above", &above_primary, 300, -768 - 361 + 10, false},
        {"in the gap between two monitors", &with_gap, 1350, 300, false},
        {"20 across the second monitor", &with_gap, 2000 + 20 - 582, 300, true},
        {"19 across the second monitor", &with_gap, 2000 + 19 - 582, 300, false},
        {"on the second monitor", &with_gap, 2500, 300, true},
        {"no monitor known", nullptr, 100, 100, false},
    };
    const std::vector<work_area> none;
    for (const row& r : rows) {
        const auto& areas = r.areas ? *r.areas : none;
        const auto p = corvelle::choose_start_position(r.x, r.y, primary, window, areas, 20);
        if (r.kept) {
            EXPECT_EQ(p.x, r.x) << r.name;
            EXPECT_EQ(p.y, r.y) << r.name;
            EXPECT_FALSE(p.write_back) << r.name;
        } else {
            EXPECT_EQ(p.x, (1280 - 582) / 2) << r.name;
            EXPECT_EQ(p.y, (1024 - 361) / 2) << r.name;
            EXPECT_TRUE(p.write_back) << r.name;
        }
    }
}

}  // namespace
