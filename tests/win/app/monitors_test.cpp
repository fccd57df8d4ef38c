// corvelle.exe on every monitor of the desktop: where it opens, what it
// records when moved, and full screen over the monitor its window is on.
// Run on one monitor with the rest and again in layouts of two and with a
// stand-in taskbar (label monitors): the window is placed on the whole
// monitor wherever the work area ends. The cases that need a second
// monitor skip on one.
#include "input.h"
#include "keep_desktop.h"
#include "pattern_window.h"
#include "program_fixture.h"
#include "wait.h"

#include "app/messages.h"
#include "res/resource_ids.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_toolbar_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::wait_until;
using testing_support::xdotool;
using testing_support::xdotool_at;

testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

struct monitor {
    RECT bounds, work;
    bool primary;
};

BOOL CALLBACK add_monitor(HMONITOR m, HDC, LPRECT, LPARAM list) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(m, &info))
        reinterpret_cast<std::vector<monitor>*>(list)->push_back(
            {info.rcMonitor, info.rcWork, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}

// The primary monitor first.
std::vector<monitor> monitors() {
    std::vector<monitor> list;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&list));
    std::stable_partition(list.begin(), list.end(), [](const monitor& m) { return m.primary; });
    return list;
}

RECT rect_of(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

std::string ini_at(int x, int y) {
    return "[common]\r\nx_pos=" + std::to_string(x) + "\r\ny_pos=" + std::to_string(y) +
           "\r\ntabindex=0\r\ntrayalways=0\r\n";
}

testing_support::app_files with_ini(const std::string& text) {
    testing_support::app_files f;
    f.ini_text = text;
    return f;
}

std::string text_of(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

struct monitors_test : testing_support::program_test {
    const std::vector<monitor> all = monitors();

    // The main window's size as it opens (the status bar included).
    SIZE window_size() {
        const RECT r = rect_of(main);
        return {r.right - r.left, r.bottom - r.top};
    }
    // Where start-up centres a window of the size it was made with.
    POINT centred_on_primary(SIZE made) const {
        const RECT& w = all.front().bounds;
        return {w.left + (w.right - w.left - made.cx) / 2, w.top + (w.bottom - w.top - made.cy) / 2};
    }
    // The height start-up makes the window with, before the status bar.
    LONG made_height() const {
        RECT bar = {};
        GetClientRect(GetDlgItem(main, corvelle::IDC_STATUSBAR), &bar);
        return rect_of(main).bottom - rect_of(main).top - bar.bottom;
    }
};

// A first start, a place on no monitor, one beyond the leftmost or
// topmost monitor and one whose title bar is above every monitor (the rest
// of the window on one) all open centred on the whole primary monitor.
TEST_F(monitors_test, FirstStartAndPlacesOutOfReachOpenCentredOnThePrimary) {
    LONG leftmost = 0, topmost = 0;
    for (const monitor& m : all) {
        leftmost = std::min(leftmost, m.bounds.left);
        topmost = std::min(topmost, m.bounds.top);
    }
    const std::string inis[] = {
        "",
        ini_at(100000, -100000),
        ini_at(leftmost - 2000, 300),
        ini_at(300, topmost - 2000),
        ini_at(all.front().bounds.left + 300, topmost - 100),
    };
    for (const std::string& ini : inis) {
        if (ini.empty())
            make_folder();
        else
            make_folder(with_ini(ini));
        ASSERT_NE(start(), nullptr) << ini;
        const POINT want = centred_on_primary({window_size().cx, made_height()});
        EXPECT_EQ(rect_of(main).left, want.x) << ini;
        EXPECT_EQ(rect_of(main).top, want.y) << ini;
        EXPECT_EQ(app->ini_value(L"x_pos"), std::to_wstring(want.x)) << ini;
        EXPECT_EQ(app->ini_value(L"y_pos"), std::to_wstring(want.y)) << ini;
        app->end(pid);
    }
}

// On the other monitor (left of the primary: at negative x) the stored
// place is kept; moved past that monitor's outer edge and its bottom, off
// every other monitor, the window records the place flush with that
// monitor's edges.
TEST_F(monitors_test, APlaceOnTheOtherMonitorIsKeptAndRecordedInsideIt) {
    if (all.size() < 2) GTEST_SKIP() << "needs a second monitor";
    const RECT& other = all[1].bounds;
    const int x = other.left + 100, y = other.top + 50;
    make_folder(with_ini(ini_at(x, y)));
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(rect_of(main).left, x);
    EXPECT_EQ(rect_of(main).top, y);

    const SIZE s = window_size();
    const bool left_of_primary = other.left < 0;
    SetWindowPos(main, nullptr, left_of_primary ? other.left - 2 * s.cx / 3 : other.right - s.cx / 3,
                 other.bottom - s.cy / 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"x_pos"), std::to_wstring(left_of_primary ? other.left : other.right - s.cx));
    EXPECT_EQ(app->ini_value(L"y_pos"), std::to_wstring(other.bottom - s.cy));
}

// Moved to each monitor's edges, where a taskbar may stand over it, the
// window records its place as it stands; past an edge, flush with it.
TEST_F(monitors_test, APlaceBehindTheTaskbarIsRecordedAsItStands) {
    for (const monitor& m : all) {
        const RECT& b = m.bounds;
        make_folder(with_ini(ini_at(b.left + 60, b.top + 60)));
        ASSERT_NE(start(), nullptr) << text_of(b);
        const SIZE s = window_size();
        struct row { const char* name; POINT moved, recorded; };
        const row rows[] = {
            {"on the bottom edge", {b.left + 30, b.bottom - s.cy}, {b.left + 30, b.bottom - s.cy}},
            {"on the top edge", {b.left + 30, b.top}, {b.left + 30, b.top}},
            {"on the left edge", {b.left, b.top + 30}, {b.left, b.top + 30}},
            {"on the right edge", {b.right - s.cx, b.top + 30}, {b.right - s.cx, b.top + 30}},
            {"past the bottom edge", {b.left + 30, b.bottom - s.cy / 2}, {b.left + 30, b.bottom - s.cy}},
        };
        for (const row& r : rows) {
            SetWindowPos(main, nullptr, r.moved.x, r.moved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ASSERT_EQ(close_program(), 0u) << r.name;
            EXPECT_EQ(app->ini_value(L"x_pos"), std::to_wstring(r.recorded.x)) << r.name << " " << text_of(m.work);
            EXPECT_EQ(app->ini_value(L"y_pos"), std::to_wstring(r.recorded.y)) << r.name << " " << text_of(m.work);
            // The next start opens where the last one was recorded.
            ASSERT_NE(start(), nullptr) << r.name;
            EXPECT_EQ(rect_of(main).left, r.recorded.x) << r.name;
            EXPECT_EQ(rect_of(main).top, r.recorded.y) << r.name;
        }
        app->end(pid);
    }
}

// Full screen covers the whole monitor the main window is on, whichever
// that is; the floating toolbar opens at that monitor's top-right and a
// grip drag towards the other monitor stops 15 pixels inside this one.
TEST_F(monitors_test, FullScreenFillsTheMonitorOfTheMainWindow) {
    for (const monitor& m : all) {
        const RECT& b = m.bounds;
        const std::string where = text_of(b);
        testing_support::app_files files = with_ini(ini_at(m.bounds.left + 60, m.bounds.top + 60));
        const COLORREF teal = RGB(0, 128, 128);
        files.tutorial = testing_support::one_colour_bitmap_file(teal);  // shown at the view's top-left
        make_folder(files);
        ASSERT_NE(start(), nullptr) << where;
        HWND pane = ruler_pane();
        ASSERT_NE(pane, nullptr);
        HWND view = FindWindowExW(pane, nullptr, L"class_ruler", nullptr);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(testing_support::bring_to_front(main));
        PostMessageW(pane, corvelle::MSG_ENTER_FULLSCREEN, 0, 0);
        HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
        ASSERT_NE(floating, nullptr);
        ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(floating); })) << where;
        EXPECT_EQ(text_of(rect_of(view)), where);
        EXPECT_TRUE(wait_until([&] { return testing_support::screen_pixel(b.left + 20, b.top + 15) == teal; }))
            << where << ": the picture is not at the monitor's top-left";
        const RECT f = rect_of(floating);
        EXPECT_EQ(f.right, b.right - 15) << where;
        EXPECT_EQ(f.top, b.top + 15) << where;

        // Far past the monitor's bottom corner on the other monitor's side
        // (past the desktop's edge with one monitor): it stays on this one.
        const bool other_is_left = std::any_of(all.begin(), all.end(), [&](const monitor& o) { return o.bounds.right <= b.left; });
        const POINT grip = {f.left + 40, f.top + 5};
        const POINT away = {other_is_left ? b.left - 300 : b.right + 300, b.bottom + 300};
        xdotool("mousemove " + xdotool_at(grip) + " sleep 0.2 mousedown 1 sleep 0.1 mousemove " + xdotool_at(away));
        const LONG right = b.right - 15, bottom = b.bottom - 15;
        const LONG left = other_is_left ? b.left + 15 : right - (f.right - f.left);
        EXPECT_TRUE(wait_until([&] {
            const RECT r = rect_of(floating);
            return r.left == left && r.bottom == bottom;
        })) << where << ": toolbar at " << text_of(rect_of(floating));
        xdotool("mouseup 1");

        // The Windowed button there, clicked, brings the view home.
        testing_support::x_click_window(GetDlgItem(floating, corvelle::IDC_FS_WINDOWED));
        EXPECT_TRUE(wait_until([&] { return GetParent(view) == pane; })) << where;
        app->end(pid);
    }
}

// The options dialog opens centred on the whole monitor the main window is
// on.
TEST_F(monitors_test, TheOptionsDialogOpensOnTheMonitorOfTheMainWindow) {
    for (const monitor& m : all) {
        const RECT& w = m.bounds;
        make_folder(with_ini(ini_at(w.left + 60, w.top + 60)));
        ASSERT_NE(start(), nullptr);
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
        HWND dialog = app->wait_window(pid, L"#32770", L"Corvelle Options");
        ASSERT_NE(dialog, nullptr);
        const RECT d = rect_of(dialog);
        EXPECT_EQ(d.left, w.left + (w.right - w.left - (d.right - d.left)) / 2) << text_of(w);
        EXPECT_EQ(d.top, w.top + (w.bottom - w.top - (d.bottom - d.top)) / 2) << text_of(w);
        app->end(pid);
    }
}

}  // namespace
