/*
 * Checks the options dialog's decisions as functions of plain numbers and flags: where it opens,
 * whether a point hits the link, which radio choice is stored and whether the themed look applies.
 * No window is created, so screen sizes and system versions are simply passed in.
 */
#include "settings/core/options_rules.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

TEST(OptionsRules, DialogCentresOnTheScreenTruncatingTowardZero) {
    struct row { int w, h, x, y; };
    // The rows fit a 434 x 270 dialog: (1280 - 434) / 2 = 423, and 591 / 2 drops its half to 295.
    // A screen smaller than the dialog gives a negative origin, (400 - 434) / 2 = -17.
    for (const row& r : {row{1280, 1024, 423, 377}, row{1025, 769, 295, 249}, row{400, 200, -17, -35}}) {
        const dialog_origin o = options_dialog_origin(r.w, r.h);
        EXPECT_EQ(o.x, r.x) << r.w;
        EXPECT_EQ(o.y, r.y) << r.h;
    }
}

TEST(OptionsRules, LinkAreaExcludesItsBounds) {
    struct row { int x, y; bool in; };
    // The hits run from 175 to 329 across and 147 to 161 down; 174, 330, 146 and 162 are the
    // bounds themselves and miss.
    const row rows[] = {{175, 147, true}, {329, 161, true}, {174, 150, false}, {330, 150, false},
                        {200, 146, false}, {200, 162, false}, {250, 154, true}};
    for (const row& r : rows) EXPECT_EQ(in_home_link_area(r.x, r.y), r.in) << r.x << "," << r.y;
}

TEST(OptionsRules, ChosenIndexKeepsTheValueWhenNothingIsChecked) {
    const bool none[4] = {false, false, false, false};
    const bool third[4] = {false, false, true, false};
    EXPECT_EQ(chosen_index(none, 4, 9), 9);
    EXPECT_EQ(chosen_index(third, 4, 9), 2);
    // With a count of 3 the checked entry is the last one looked at, so the scan must reach index
    // count - 1.
    EXPECT_EQ(chosen_index(third, 3, 0), 2);
}

TEST(OptionsRules, ThemedOnlyOnXpWithStylesAndCommonControlsSix) {
    // The values are positional, so reordering the fields of theme_facts would change what these
    // cases mean. The rows below depart from this passing set in what their labels name.
    const theme_facts xp = {5, 1, true, true, true, true, 6};
    EXPECT_TRUE(dialog_is_themed(xp));
    struct row { const char* what; theme_facts f; };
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
