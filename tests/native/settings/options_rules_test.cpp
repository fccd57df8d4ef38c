/*
 * Checks the rules behind the options dialog: where it is placed, which area counts as the link,
 * which checked entry is read back and when the dialog counts as themed. The tests hand in plain
 * numbers and flags and compare the results, so no window is needed.
 */
#include "settings/core/options_rules.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

TEST(OptionsRules, DialogCentresOnTheWholeMonitorTruncatingTowardZero) {
    struct row { monitor_areas monitor; int x, y; };
    const desktop_rect screen = {0, 0, 1280, 1024};
    // The results come from a dialog of 434 x 270: (1280 - 434) / 2 = 423 and (1024 - 270) / 2 =
    // 377. An odd difference loses its half, 591 / 2 = 295, and a monitor smaller than the dialog
    // gives a negative origin, (400 - 434) / 2 = -17.
    const row rows[] = {
        {{screen, screen}, 423, 377},
        {{{0, 0, 1025, 769}, {0, 0, 1025, 769}}, 295, 249},
        {{{0, 0, 400, 200}, {0, 0, 400, 200}}, -17, -35},
        {{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}}, -1280 + 423, 377},         // left of the primary
        {{{1600, -124, 2624, 644}, {1600, -124, 2624, 644}}, 1600 + 295, -124 + 249},  // offset upwards
        // The taskbar stands over the monitor wherever it is.
        {{screen, {0, 0, 1280, 984}}, 423, 377},
        {{screen, {0, 30, 1280, 1024}}, 423, 377},
        {{screen, {60, 0, 1280, 1024}}, 423, 377},
        {{{1600, -124, 2624, 644}, {1600, -124, 2624, 604}}, 1600 + 295, -124 + 249},
    };
    for (const row& r : rows) {
        const desktop_point o = options_dialog_origin(r.monitor);
        EXPECT_EQ(o.x, r.x) << r.monitor.work.left << "," << r.monitor.work.top << "," << r.monitor.work.bottom;
        EXPECT_EQ(o.y, r.y) << r.monitor.work.left << "," << r.monitor.work.top << "," << r.monitor.work.bottom;
    }
    EXPECT_EQ(options_dialog_origin({screen, screen}, 144).x, (1280 - 651) / 2);  // 434 at 144 DPI
    // A dialog grown past its own size stays centred the same way.
    const desktop_point grown = options_dialog_place({screen, {0, 0, 1280, 984}}, 700, 451);
    EXPECT_EQ(grown.x, (1280 - 700) / 2);
    // The monitor's height of 1024 gives 286 here; the work area's 984 would give 266.
    EXPECT_EQ(grown.y, (1024 - 451) / 2);
}

TEST(OptionsRules, LinkAreaExcludesItsBounds) {
    struct row { int x, y; bool in; };
    // The area holds x 175 to 329 and y 147 to 161; one pixel beyond either end is outside.
    const row rows[] = {{175, 147, true}, {329, 161, true}, {174, 150, false}, {330, 150, false},
                        {200, 146, false}, {200, 162, false}, {250, 154, true}};
    for (const row& r : rows) EXPECT_EQ(in_home_link_area(r.x, r.y), r.in) << r.x << "," << r.y;
}

TEST(OptionsRules, ChosenIndexKeepsTheValueWhenNothingIsChecked) {
    const bool none[4] = {false, false, false, false};
    const bool third[4] = {false, false, true, false};
    EXPECT_EQ(chosen_index(none, 4, 9), 9);
    EXPECT_EQ(chosen_index(third, 4, 9), 2);
    // Index 2 is the last of three, so the search has to reach count - 1.
    EXPECT_EQ(chosen_index(third, 3, 0), 2);
}

TEST(OptionsRules, ThemedOnlyOnXpWithStylesAndCommonControlsSix) {
    const theme_facts xp = {5, 1, true, true, true, true, 6};
    EXPECT_TRUE(dialog_is_themed(xp));
    struct row { const char* what; theme_facts f; };
    // Each row departs from xp in one point and what follows from it: without uxtheme both theme
    // answers are false too. Windows 10 is refused although it is newer, so the version is not a
    // minimum.
    const row rows[] = {
        {"Windows 10", {10, 0, true, true, true, true, 6}},
        {"Windows 2000", {5, 0, true, true, true, true, 6}},
        {"no uxtheme", {5, 1, false, false, false, true, 6}},
        {"styles off", {5, 1, true, true, false, true, 6}},
        {"app not themed", {5, 1, true, false, true, true, 6}},
        {"comctl 5", {5, 1, true, true, true, true, 5}},
        {"no DllGetVersion", {5, 1, true, true, true, false, 0}},
    };
    for (const row& r : rows) EXPECT_FALSE(dialog_is_themed(r.f)) << r.what;
}

}  // namespace
}  // namespace corvelle
