/*
 * Checks the rules that decide where the main window goes, which tab it shows, and what its
 * notification-area icon does. Each test passes plain numbers and flags to a function and compares
 * the returned value, so no real window, monitor or shell takes part. The tables list the inputs
 * first and the expected answer last, and a failure prints the row's name or its inputs. The tests
 * share no changing state, so their order doesn't matter.
 */
#include "app/core/main_window_rules.h"
#include "app/core/tray_rules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using corvelle::wrap_tab_index;

// Wrapping here takes no remainder: anything past the end goes to tab 0 and anything below zero to
// count - 1. The row 5 of 2 tells the two apart, as 5 % 2 would give 1.
TEST(WrapTabIndex, PastTheEndIsFirstBelowZeroIsLast) {
    // The value is a long long so that one step beyond either end of int is still a valid number.
    // INT_MAX + 1LL must count as past the end; cut down to int first, it would turn negative and
    // select the last tab.
    struct row { long long value; int count; int wrapped; };
    const row rows[] = {
        {0, 2, 0}, {1, 2, 1}, {2, 2, 0}, {5, 2, 0}, {-1, 2, 1}, {-7, 2, 1},
        // A stored index at the ends of the int range, stepped by one.
        {INT_MAX + 1LL, 2, 0}, {INT_MIN - 1LL, 2, 1},
        // No tabs yet: nothing to wrap to.
        {0, 0, 0}, {-1, 0, -1},
    };
    // With no tabs the same two rules give 0 for 0 and 0 - 1 = -1 for -1, so neither result is a
    // usable index while the count is 0.
    for (const row& r : rows) EXPECT_EQ(wrap_tab_index(r.value, r.count), r.wrapped) << r.value << " of " << r.count;
}

TEST(ViewCommandForTab, OnlyTheTwoTabsHaveAMark) {
    EXPECT_EQ(corvelle::view_command_for_tab(0, 3502, 3503), 3502);
    EXPECT_EQ(corvelle::view_command_for_tab(1, 3502, 3503), 3503);
    // 0 stands for no command, so it can't double as the id of a real one.
    for (int other : {-1, 2, 5, INT_MAX}) EXPECT_EQ(corvelle::view_command_for_tab(other, 3502, 3503), 0) << other;
}

using corvelle::monitor_areas;

// A monitor whose work area is the whole of it.
monitor_areas whole(corvelle::desktop_rect r) { return {r, r}; }

// Edges are left, top, right, bottom, and most windows here are 582 x 361. A window reaching past
// an edge is recorded as if pushed back inside: left 1000 has its right edge at 1582, so x becomes
// 1280 - 582 = 698.
TEST(RecordedPosition, KeptOnTheWholeMonitorOfTheWindow) {
    // The minimised flag has to override the edges. At -32000 pushing the window inside would give
    // 0, 0 anyway, but the 24-pixel-high one at y 1000 fits the screen and would be recorded there
    // without the flag.
    struct row { const char* name; monitor_areas monitor; corvelle::window_edges w; int x, y; bool minimised = false; };
    const monitor_areas one = whole({0, 0, 1280, 1024});
    const monitor_areas left = whole({-1280, 0, 0, 1024});       // the monitor left of the primary
    const monitor_areas offset = whole({1600, -124, 2624, 644});  // right of it, higher up
    // The first rectangle is the whole monitor, the second its work area without the taskbar. Only
    // the first may limit the position: a window ending at 1011 passes the work area's 984 and
    // still keeps y 650.
    const monitor_areas bottom_bar = {{0, 0, 1280, 1024}, {0, 0, 1280, 984}};
    const monitor_areas top_bar = {{0, 0, 1280, 1024}, {0, 40, 1280, 1024}};
    const monitor_areas left_bar = {{0, 0, 1280, 1024}, {60, 0, 1280, 1024}};
    const monitor_areas offset_bar = {{1600, -124, 2624, 644}, {1600, -124, 2584, 604}};
    const row rows[] = {
        {"on screen", one, {100, 200, 682, 561}, 100, 200},
        {"past the right edge", one, {1000, 50, 1582, 411}, 1280 - 582, 50},
        {"past the bottom edge", one, {10, 900, 592, 1261}, 10, 1024 - 361},
        {"touching the edges", one, {698, 663, 1280, 1024}, 698, 663},
        {"left and above", one, {-40, -5, 542, 356}, 0, 0},
        {"minimised at -32000", one, {-32000, -32000, -31840, -31969}, 0, 0, true},
        {"minimised at the bottom", one, {0, 1000, 160, 1024}, 0, 0, true},
        {"wider than the screen", one, {0, 0, 1400, 361}, 0, 0},
        {"on the left monitor, negative x kept", left, {-900, 300, -318, 661}, -900, 300},
        {"past the left monitor's left edge", left, {-1300, 300, -718, 661}, -1280, 300},
        {"left monitor, reaching onto the primary", left, {-400, 300, 182, 661}, -582, 300},
        {"offset monitor, above its top", offset, {1700, -200, 2282, 161}, 1700, -124},
        {"offset monitor, past its bottom", offset, {1700, 500, 2282, 861}, 1700, 644 - 361},
        {"offset monitor, past its right edge", offset, {2300, 0, 2882, 361}, 2624 - 582, 0},
        {"partly behind a bottom taskbar", bottom_bar, {100, 650, 682, 1011}, 100, 650},
        {"past the screen below a bottom taskbar", bottom_bar, {100, 800, 682, 1161}, 100, 1024 - 361},
        {"behind a top taskbar", top_bar, {100, 10, 682, 371}, 100, 10},
        {"behind a left taskbar", left_bar, {20, 100, 602, 461}, 20, 100},
        {"offset monitor, behind its taskbar", offset_bar, {2030, 270, 2612, 631}, 2030, 270},
    };
    for (const row& r : rows) {
        const auto p = corvelle::recorded_position(r.w, r.monitor, r.minimised);
        EXPECT_EQ(p.x, r.x) << r.name;
        EXPECT_EQ(p.y, r.y) << r.name;
    }
}

// The window as laid out at a DPI, at its stored place: moved in by the
// least distance until it lies wholly on the monitor (taskbar or not), at
// any DPI but 96, where it stands as stored.
TEST(KeptOnMonitorAtDpi, MovesTheGrownWindowOntoItsMonitorByTheLeastDistance) {
    // The smaller work area shows that the taskbar is ignored here too. In the row "off the right"
    // the window ends at 432 + 565 = 997, beyond 984 but within 1024, so y stays 432.
    const monitor_areas one = {{0, 0, 1280, 1024}, {0, 0, 1280, 984}};
    const monitor_areas left = whole({-1280, 0, 0, 1024});
    const monitor_areas lower = whole({1280, 200, 2304, 968});
    // Where the window is larger than the monitor, the left and top edges win. On the lower
    // monitor a width of 1164 would put x at 2304 - 1164 = 1140, outside its left edge, so 1280 is
    // expected.
    struct row { const char* name; monitor_areas monitor; corvelle::window_edges w; int x, y; };
    // 870 x 565 is the window at 144 DPI; 1164 x 752 at 192; 726 x 469 at 120.
    const row rows[] = {
        {"wholly on it", one, {549, 432, 549 + 726, 432 + 469}, 549, 432},
        {"behind the taskbar, on the screen", one, {100, 1024 - 565, 970, 1024}, 100, 1024 - 565},
        {"off the right", one, {549, 432, 549 + 870, 432 + 565}, 1280 - 870, 432},
        {"off the right and the bottom", one, {549, 500, 549 + 870, 500 + 565}, 1280 - 870, 1024 - 565},
                {"off the bottom", one, {10, 900, 10 + 1164, 900 + 752}, 10, 1024 - 752},
        {"off the left", one, {-30, 100, -30 + 870, 100 + 565}, 0, 100},
        {"off the top", one, {40, -1, 40 + 870, -1 + 565}, 40, 0},
        {"wider and taller than the monitor", whole({0, 0, 800, 500}), {50, 40, 50 + 870, 40 + 565}, 0, 0},
        {"wider than the monitor, off its left", whole({0, 0, 800, 600}), {-60, 10, -60 + 870, 10 + 565}, 0, 10},
        {"on the left monitor, off its right onto the primary", left, {-600, 300, 270, 865}, -870, 300},
        {"on the left monitor, off its left", left, {-1300, 300, -430, 865}, -1280, 300},
        {"on the lower monitor, off its top and bottom edges", lower, {1400, 150, 2270, 715}, 1400, 200},
        {"on the lower monitor, off its bottom", lower, {1400, 600, 2564, 1352}, 1280, 968 - 752},
    };
    // The edges already have the size for the DPI, so the answer must be the same at all three
    // values; scaling the window again inside the function would fail these rows.
    for (int dpi : {120, 144, 192})
        for (const row& r : rows) {
            const auto p = corvelle::kept_on_monitor_at_dpi(r.w, r.monitor, dpi);
            EXPECT_EQ(p.x, r.x) << r.name << " at " << dpi;
            EXPECT_EQ(p.y, r.y) << r.name << " at " << dpi;
        }
    // The same rows at 96 DPI must come back unmoved, even those off the monitor: the corner -30,
    // 100 stays -30, 100 instead of becoming 0, 100.
    for (const row& r : rows) {
        const auto p = corvelle::kept_on_monitor_at_dpi(r.w, r.monitor, 96);
        EXPECT_EQ(p.x, r.w.left) << r.name << " at 96";
        EXPECT_EQ(p.y, r.w.top) << r.name << " at 96";
    }
}

// The notification-area table: for each pair of settings, what minimising
// and restoring do, starting without an icon or with one.
TEST(RespondToSize, FollowsTheTrayTable) {
    using corvelle::respond_to_size;
    // The icon column is the state before the message. Adding needs minimize set and no icon yet,
    // while removing needs a restore with minimize set and always clear, since always keeps the
    // icon in place.
    struct row {
        bool always, minimize, icon;
        int size_type;
        bool minimized, add, hide, remove;
    };
    // These are the values of SIZE_RESTORED and SIZE_MINIMIZED that WM_SIZE carries in its wParam.
    const int restored = 0, minimized = 1;
    const row rows[] = {
        {false, false, false, minimized, true, false, false, false},
        {false, false, false, restored, false, false, false, false},
        {true, false, true, minimized, true, false, false, false},
        {true, false, true, restored, false, false, false, false},
        {false, true, false, minimized, true, true, true, false},
        {false, true, true, restored, false, false, false, true},
        {true, true, true, minimized, true, false, true, false},
        {true, true, true, restored, false, false, false, false},
        // Minimised again while the icon is already there: no second add.
        {false, true, true, minimized, true, false, true, false},
    };
    for (const row& r : rows) {
        const auto got = respond_to_size(r.size_type, {r.always, r.minimize, r.icon});
        const std::string name = std::to_string(r.always) + std::to_string(r.minimize) + std::to_string(r.icon) +
                                 " size " + std::to_string(r.size_type);
        // set_minimized says that minimized_value is to be stored. Both size types set it, so a
        // restore clears the flag instead of leaving it as it was.
        EXPECT_TRUE(got.set_minimized) << name;
        EXPECT_EQ(got.minimized_value, r.minimized) << name;
        EXPECT_EQ(got.add_icon, r.add) << name;
        EXPECT_EQ(got.hide_if_icon, r.hide) << name;
        EXPECT_EQ(got.remove_icon, r.remove) << name;
    }
    // Maximise and the other size types change nothing.
    for (int other : {2, 3, 4}) {
        // With both settings on and an icon present, a wrongly handled size type would have
        // something to hide or remove.
        const auto got = respond_to_size(other, {true, true, true});
        EXPECT_FALSE(got.set_minimized || got.add_icon || got.hide_if_icon || got.remove_icon) << other;
    }
}

// A refused icon rests both settings for the run; the icon's presence is
// passed on as it is.
TEST(TrayInEffect, ARefusalRestsBothSettings) {
    struct row { bool always, minimize, refused, icon, always_now, minimize_now; };
    const row rows[] = {
        {true, true, false, true, true, true},
        {true, false, false, false, true, false},
        {false, true, false, false, false, true},
        {true, true, true, false, false, false},
        {false, true, true, false, false, false},
    };
    for (const row& r : rows) {
        // A refusal changes only the answer: always and minimize both read false, whatever the
        // settings hold.
        const auto got = corvelle::tray_in_effect({r.always, r.minimize, r.refused}, r.icon);
        const std::string name = std::to_string(r.always) + std::to_string(r.minimize) + " refused " +
                                 std::to_string(r.refused);
        EXPECT_EQ(got.trayalways, r.always_now) << name;
        EXPECT_EQ(got.trayminimize, r.minimize_now) << name;
        EXPECT_EQ(got.trayicon, r.icon) << name;
    }
}

// A starting shell: the icon the settings want, the old one dropped first,
// and a window minimised with trayminimize hidden in it.
TEST(RespondToShellRestart, AddsTheIconTheSettingsWant) {
    // The icon is wanted when always is set, or when minimize is set and the window is minimised.
    // Hiding needs the second condition: with always alone, a minimised window gets its icon back
    // but isn't hidden.
    struct row { bool always, minimize, icon, minimized, drop, add, hide; };
    const row rows[] = {
        {false, false, false, false, false, false, false},
        {false, false, false, true, false, false, false},
        {true, false, false, false, false, true, false},
        {true, false, true, true, true, true, false},
        {false, true, false, false, false, false, false},
        {false, true, false, true, false, true, true},
        {false, true, true, true, true, true, true},
        {true, true, true, false, true, true, false},
        {true, true, false, true, false, true, true},
    };
    for (const row& r : rows) {
        // The drop answer follows the icon flag alone, and an icon that is dropped is also added
        // again in these rows.
        const auto got = corvelle::respond_to_shell_restart({r.always, r.minimize, r.icon}, r.minimized);
        const std::string name = std::to_string(r.always) + std::to_string(r.minimize) + std::to_string(r.icon) +
                                 " minimised " + std::to_string(r.minimized);
        EXPECT_EQ(got.drop_old_icon, r.drop) << name;
        EXPECT_EQ(got.add_icon, r.add) << name;
        EXPECT_EQ(got.hide_if_icon, r.hide) << name;
    }
}

// Numbers outside the two known choices must fall back to doing nothing, so that a wrong value
// can't close the window.
TEST(AfterCopyAction, OneMinimisesTwoClosesAnythingElseNothing) {
    using corvelle::after_copy;
    EXPECT_EQ(corvelle::after_copy_action(1), after_copy::minimize);
    EXPECT_EQ(corvelle::after_copy_action(2), after_copy::close);
    for (int other : {0, -1, 3, 7, INT_MAX}) EXPECT_EQ(corvelle::after_copy_action(other), after_copy::nothing) << other;
}

}  // namespace
