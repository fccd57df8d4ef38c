// The well driven through its window: its colour, its 100 x 62 picture and
// the double-click report to its parent.
#include "tessel/drawing.h"
#include "tessel_session.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

constexpr COLORREF grey = tessel::frame_grey;
constexpr COLORREF teal = RGB(20, 160, 140);
constexpr COLORREF rose = RGB(200, 40, 90);

struct well_test : tessel_fixture {
    HWND well = nullptr;

    void SetUp() override {
        tessel_fixture::SetUp();
        well = settled_child(TESSEL_CLASS_WELL, WS_VISIBLE | 0x08, 347, 3, 100, 62, 7001);
        ASSERT_NE(well, nullptr);
    }

    // WM_PAINT messages the well receives while fn runs and it is updated.
    template <typename Fn>
    size_t paints_during(Fn fn) {
        message_log paints({WM_PAINT});
        window_spy spy(well, paints);
        fn();
        UpdateWindow(well);
        return paints.count(WM_PAINT);
    }
};

TEST_F(well_test, StoresItsColourAndRepaintsOnlyWhenItChanges) {
    EXPECT_EQ(send(well, TSM_GETCOLOR), 0);
    UpdateWindow(well);
    EXPECT_EQ(paints_during([&] { EXPECT_EQ(send(well, TSM_SETCOLOR, 0, LPARAM(teal)), 0); }), 1u);
    EXPECT_EQ(paints_during([&] { send(well, TSM_SETCOLOR, 0, LPARAM(teal)); }), 0u);
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), teal);
    // Only the colour bytes count; the top byte is no part of the colour.
    EXPECT_EQ(paints_during([&] { send(well, TSM_SETCOLOR, 0, LPARAM(0x01000000 | teal)); }), 0u);
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), teal);
    // Other user messages answer 0 and repaint; the well never notifies.
    EXPECT_EQ(paints_during([&] { EXPECT_EQ(send(well, TSM_SETMODE, 0, 3), 0); }), 1u);
    EXPECT_EQ(paints_during([&] { EXPECT_EQ(send(well, WM_USER + 300, 1, 2), 0); }), 1u);
    EXPECT_EQ(paints_during([&] { EXPECT_EQ(send(well, TSM_SETPALETTEMAP, 0, 0), 1); }), 1u);
    EXPECT_TRUE(host_log.entries().empty());
}

TEST_F(well_test, PaintsTheColourInsideAGreyOutlineAndLeavesTheOuterRing) {
    // The host painted its own background before the well existed; the
    // well's outermost ring must still show it.
    const COLORREF host_background = GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(host_background, teal);
    send(well, TSM_SETCOLOR, 0, LPARAM(teal));
    const pixel_grid px = read_window_pixels(well);
    ASSERT_EQ(px.width, 100);
    ASSERT_EQ(px.height, 62);
    int wrong = 0;
    for (int y = 0; y < 62; ++y) {
        for (int x = 0; x < 100; ++x) {
            COLORREF want;
            if (x == 0 || x == 99 || y == 0 || y == 61) want = host_background;
            else if (x == 1 || x == 98 || y == 1 || y == 60) want = grey;
            else want = teal;
            if (px.at(x, y) != want) {
                if (wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << px.at(x, y);
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(well_test, DoubleClickTellsTheParentEvenWithATargetOrWithoutId) {
    message_log target_log({TSM_CHILDNOTIFY, WM_NOTIFY});
    host_window target(50, 50, &target_log);
    send(well, TSM_SETNOTIFYTARGET, 0, reinterpret_cast<LPARAM>(target.hwnd()));
    send(well, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    HWND anonymous = host.create_child(TESSEL_CLASS_WELL, WS_VISIBLE, 10, 300, 40, 30, 0);
    ASSERT_NE(anonymous, nullptr);
    send(anonymous, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7001, TSN_WELLDBLCLK},
                               {WM_NOTIFY, check_wparam | check_lparam, 0, TSN_WELLDBLCLK}});
    ASSERT_EQ(host_log.entries().size(), 2u);
    EXPECT_TRUE(target_log.entries().empty());
}

TEST_F(well_test, RealDoubleClickReachesTheParent) {
    POINT p = {50, 30};
    ClientToScreen(well, &p);
    SetForegroundWindow(host.hwnd());
    SetCursorPos(p.x, p.y);
    for (int i = 0; i < 2; ++i) {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof in[0]);
    }
    EXPECT_TRUE(wait_until([&] { return host_log.count(WM_NOTIFY) == 1; }));
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7001, TSN_WELLDBLCLK}});
}

TEST_F(well_test, PressCapturesUntilReleaseAndMovesChangeNothing) {
    send(well, TSM_SETCOLOR, 0, LPARAM(teal));
    send(well, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCapture(), well);
    EXPECT_EQ(GetFocus(), well);
    send(well, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 500));
    send(well, WM_KEYDOWN, VK_LEFT, 0);
    send(well, WM_LBUTTONUP, 0, MAKELPARAM(500, 500));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), teal);
    EXPECT_TRUE(host_log.entries().empty());
}

TEST_F(well_test, OtherSizesKeepTheOnePixelSmallerRectangle) {
    SetWindowPos(well, nullptr, 0, 0, 20, 12, SWP_NOMOVE | SWP_NOZORDER);
    send(well, TSM_SETCOLOR, 0, LPARAM(teal));
    pixel_grid px = read_window_pixels(well);
    EXPECT_EQ(px.at(18, 5), grey);
    EXPECT_EQ(px.at(17, 9), teal);
    EXPECT_EQ(px.at(10, 10), grey);
    // Sizes that carry nothing to paint paint nothing, safely.
    SetWindowPos(well, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    UpdateWindow(well);
    SetWindowPos(well, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER);
    UpdateWindow(well);
    SetWindowPos(well, nullptr, 0, 0, 100, 62, SWP_NOMOVE | SWP_NOZORDER);
    px = read_window_pixels(well);
    EXPECT_EQ(px.at(97, 59), teal);
    EXPECT_EQ(px.at(98, 60), grey);
}

// Pixels of a 100 x 62 well that differ from its picture: the colour
// inside a grey outline inside the untouched host background.
int wrong_well_pixels(const pixel_grid& px, COLORREF colour) {
    int wrong = 0;
    for (int y = 0; y < 62; ++y) {
        for (int x = 0; x < 100; ++x) {
            COLORREF want = colour;
            if (x == 0 || x == 99 || y == 0 || y == 61) want = GetSysColor(COLOR_BTNFACE);
            else if (x == 1 || x == 98 || y == 1 || y == 60) want = grey;
            if (px.at(x, y) != want) {
                if (wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << px.at(x, y);
                ++wrong;
            }
        }
    }
    return wrong;
}

TEST_F(well_test, MadeWithoutWidthOrHeightItFollowsTheMoveIntoPlace) {
    // A host may make its controls empty and lay them out afterwards.
    const SIZE sizes[] = {{0, 0}, {0, 62}, {100, 0}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        HWND empty = host.create_child(TESSEL_CLASS_WELL, WS_VISIBLE, 0, 0, int(size.cx), int(size.cy), 7005);
        ASSERT_NE(empty, nullptr);
        UpdateWindow(empty);  // a paint at the empty size, if any, is harmless
        send(empty, TSM_SETCOLOR, 0, LPARAM(teal));
        MoveWindow(empty, 200, 200, 100, 62, TRUE);
        pixel_grid px = read_window_pixels(empty);
        ASSERT_EQ(px.width, 100);
        ASSERT_EQ(px.height, 62);
        EXPECT_EQ(wrong_well_pixels(px, teal), 0);
        // Moves carry no size (SWP_NOSIZE, numbers 0 x 0): the well keeps its own.
        SetWindowPos(empty, nullptr, 210, 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        WINDOWPOS nosize = {empty, nullptr, 210, 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER};
        send(empty, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&nosize));
        // A new colour shows only through a paint at the kept size.
        send(empty, TSM_SETCOLOR, 0, LPARAM(rose));
        px = read_window_pixels(empty);
        EXPECT_EQ(wrong_well_pixels(px, rose), 0);
        DestroyWindow(empty);
    }
}

}  // namespace
