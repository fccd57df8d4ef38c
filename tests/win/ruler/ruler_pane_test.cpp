// The ruler pane in a test host that plays the tab control's part: what
// a picked colour and a refresh change, the side rulers setting, and the
// selection size handed to the toolbar.
#include "app_runner.h"
#include "host_window.h"
#include "ruler/capture_view.h"
#include "ruler/capture_view_test_access.h"
#include "ruler/picked_color_well.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_pane.h"
#include "ruler/ruler_toolbar_ids.h"
#include "panel/controls_bar_ids.h"
#include "ui/pane_messages.h"
#include "ui/window_record.h"
#include "wait.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using namespace corvelle;
using testing_support::pump_messages;

struct RulerPane : testing::Test {
    testing_support::host_window tab_control{600, 320};
    bool side_rulers = true;
    int current_action = 0, copy_action = 0;
    int colour_settings[3] = {0, 0, 0};  // hsbrgb, htmlformat, currentcolor
    std::unique_ptr<ruler_pane_window> pane;
    HWND view = nullptr;

    void make(int default_zoom) {
        pane = create_ruler_pane(GetModuleHandleW(nullptr), tab_control.hwnd(), tab_control.hwnd(), &side_rulers,
                                 &current_action, colour_settings, &copy_action, default_zoom);
        view = pane->params.view;
        pump_messages();
    }
    void TearDown() override {
        if (pane && IsWindow(pane->window)) DestroyWindow(pane->window);
        pump_messages();
    }
    std::wstring text_of(int id) const {
        HWND toolbar = FindWindowExW(pane->window, nullptr, L"class_prtoolbar", nullptr);
        wchar_t buffer[32] = {};
        GetWindowTextW(GetDlgItem(toolbar, id), buffer, 32);
        return buffer;
    }
    int picture_width() const {
        const pixel_rect v = capture_view_state_of(view).view;
        return v.right - v.left;
    }
};

TEST_F(RulerPane, SideRulersSettingGrowsAndShrinksThePictureOnRefresh) {
    make(1);
    ASSERT_NE(view, nullptr);
    SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(100, 100), 2);
    EXPECT_EQ(picture_width(), 226);
    side_rulers = false;
    SendMessageW(pane->window, MSG_RULER_REFRESH, 0, 0);
    EXPECT_EQ(picture_width(), 256);
    side_rulers = true;
    SendMessageW(pane->window, MSG_RULER_REFRESH, 0, 0);
    EXPECT_EQ(picture_width(), 226);
}

TEST_F(RulerPane, PickedColourGoesToTheSettingAndTheSwatch) {
    make(1);
    SendMessageW(pane->window, MSG_COLOR_PICKED, 0, LPARAM(RGB(10, 20, 30)));
    EXPECT_EQ(COLORREF(colour_settings[2]), RGB(10, 20, 30));
    HWND swatch = FindWindowExW(pane->window, nullptr, L"class_cvwell", nullptr);
    ASSERT_NE(swatch, nullptr);
    UpdateWindow(swatch);
    HDC dc = GetDC(swatch);
    EXPECT_EQ(GetPixel(dc, 49, 30), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x64, 0x64, 0x64));  // the grey frame
    ReleaseDC(swatch, dc);
}

TEST_F(RulerPane, SelectionSizeReachesTheToolbarWithTheOneByOneRule) {
    make(1);
    SendMessageW(pane->window, MSG_SELECTION_SIZE, 2, 1);
    pump_messages();
    EXPECT_EQ(text_of(IDC_PR_WIDTH), L"2");
    EXPECT_EQ(text_of(IDC_PR_HEIGHT), L"1");
    SendMessageW(pane->window, MSG_SELECTION_SIZE, 1, 1);
    pump_messages();
    EXPECT_EQ(text_of(IDC_PR_WIDTH), L"0");
    EXPECT_EQ(text_of(IDC_PR_HEIGHT), L"0");
}

// A defzoom that only a hand-edited file can hold gives zoom 1.
TEST_F(RulerPane, DefaultZoomOutsideTheRangeCapturesAtOne) {
    make(9);
    SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(100, 100), 1);
    EXPECT_EQ(capture_view_state_of(view).zoom, 1);
    HWND toolbar = FindWindowExW(pane->window, nullptr, L"class_prtoolbar", nullptr);
    // The capture end sends the view the pane's zoom.
    SendMessageW(pane->window, MSG_CAPTURE_BEGIN, 0, 0);
    SendMessageW(pane->window, MSG_CAPTURE_END, 0, 0);
    pump_messages();
    EXPECT_EQ(capture_view_state_of(view).zoom, 1);
    EXPECT_NE(toolbar, nullptr);
}

// With no other window to take it, the hidden main window can keep the
// focus through capture mode; the capture end shows everything again.
TEST_F(RulerPane, CaptureEndShowsTheWindowsEvenWhenTheHiddenMainWindowKeptTheFocus) {
    make(1);
    SendMessageW(pane->window, MSG_CAPTURE_BEGIN, 0, 0);
    ASSERT_FALSE(IsWindowVisible(tab_control.hwnd()));
    SetFocus(tab_control.hwnd());
    ASSERT_EQ(GetFocus(), tab_control.hwnd()) << "the case needs the focus on the hidden window";
    SendMessageW(pane->window, MSG_CAPTURE_END, 0, 0);
    pump_messages();
    EXPECT_TRUE(IsWindowVisible(tab_control.hwnd()));
    EXPECT_TRUE(IsWindowVisible(view));
}

// The button that started capture mode can lose the mouse on the way; the
// release then reaches the overlay and ends capture mode all the same.
TEST_F(RulerPane, AReleaseOnTheOverlayEndsCaptureModeLikeTheButtons) {
    make(1);
    HWND toolbar = FindWindowExW(pane->window, nullptr, L"class_prtoolbar", nullptr);
    HWND full_screen = GetDlgItem(toolbar, IDC_PR_FULLSCREEN);
    auto enabled = [&] { return (SendMessageW(full_screen, TB_GETSTATE, IDC_PR_FULLSCREEN, 0) & TBSTATE_ENABLED) != 0; };
    ASSERT_FALSE(enabled());
    SendMessageW(pane->window, MSG_CAPTURE_BEGIN, 0, 0);
    HWND overlay = FindWindowW(L"mon", L"monitor");
    ASSERT_TRUE(overlay && IsWindowVisible(overlay));
    SendMessageW(overlay, WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
    pump_messages();
    EXPECT_FALSE(IsWindowVisible(overlay));
    EXPECT_TRUE(IsWindowVisible(tab_control.hwnd()));
    EXPECT_TRUE(IsWindowVisible(view));
    EXPECT_EQ(capture_view_state_of(view).magnifications, 1) << "the capture was taken";
    EXPECT_TRUE(enabled()) << "full screen has a capture to show";
}

// Capture mode ends without a new picture when Escape reaches the overlay
// or the button or the overlay loses the mouse: the windows come back and
// the view keeps the picture it had.
TEST_F(RulerPane, EscapeOrALostMouseEndsCaptureModeWithoutANewPicture) {
    make(1);
    HWND toolbar = FindWindowExW(pane->window, nullptr, L"class_prtoolbar", nullptr);
    HWND button = GetDlgItem(toolbar, IDC_PR_CAPTURE);
    HWND full_screen = GetDlgItem(toolbar, IDC_PR_FULLSCREEN);
    ASSERT_TRUE(button && full_screen);
    struct way_out {
        const char* name;
        void (*end)(HWND overlay, HWND button, HWND other);
    };
    const way_out ways[] = {
        {"Escape on the overlay", [](HWND overlay, HWND, HWND) { SendMessageW(overlay, WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"the button loses the mouse", [](HWND, HWND b, HWND) { SendMessageW(b, WM_CANCELMODE, 0, 0); }},
        {"another window takes it", [](HWND, HWND, HWND other) { SetCapture(other); }},
        {"the overlay loses the mouse",
         [](HWND overlay, HWND, HWND) {
             SetCapture(overlay);
             SendMessageW(overlay, WM_CANCELMODE, 0, 0);
         }},
    };
    for (const way_out& way : ways) {
        SCOPED_TRACE(way.name);
        const capture_view_state before = capture_view_state_of(view);
        // A press on the button starts capture mode and gives it the mouse.
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        HWND overlay = FindWindowW(L"mon", L"monitor");
        ASSERT_TRUE(overlay && IsWindowVisible(overlay));
        ASSERT_FALSE(IsWindowVisible(tab_control.hwnd()));
        ASSERT_EQ(GetCapture(), button);
        way.end(overlay, button, tab_control.hwnd());
        pump_messages();
        EXPECT_FALSE(IsWindowVisible(overlay));
        EXPECT_TRUE(IsWindowVisible(tab_control.hwnd()));
        EXPECT_TRUE(IsWindowVisible(view));
        EXPECT_EQ(capture_view_state_of(view).magnifications, before.magnifications) << "no new picture";
        EXPECT_EQ(capture_view_state_of(view).view, before.view);
        // A release afterwards takes no picture either, and full screen
        // still has nothing to show.
        SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
        pump_messages();
        EXPECT_EQ(capture_view_state_of(view).magnifications, before.magnifications);
        EXPECT_FALSE(SendMessageW(full_screen, TB_GETSTATE, IDC_PR_FULLSCREEN, 0) & TBSTATE_ENABLED);
        ReleaseCapture();
    }
}

// In full screen the view is a top-level window pointing into the pane's
// state; it goes with the pane.
TEST_F(RulerPane, TheFullScreenViewGoesWithThePane) {
    make(1);
    SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(100, 100), 2);
    SendMessageW(pane->window, MSG_ENTER_FULLSCREEN, 0, 0);
    ASSERT_EQ(GetParent(view), nullptr) << "full screen makes the view a window of its own";
    DestroyWindow(pane->window);
    pump_messages();
    EXPECT_FALSE(IsWindow(view));
}

// Closes every "Exception" box that shows, counting them: the box blocks
// the thread that made the failing window.
class box_closer {
public:
    box_closer() : thread_(CreateThread(nullptr, 0, run, this, 0, nullptr)) {}
    ~box_closer() {
        stop_ = true;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    int closed() const { return closed_; }
    std::wstring last_text() const { return last_text_; }

private:
    static DWORD WINAPI run(void* self) {
        auto& c = *static_cast<box_closer*>(self);
        while (!c.stop_) {
            if (HWND box = FindWindowW(L"#32770", L"Exception")) {
                // The box exists before its text is set: read it once it is.
                std::wstring text;
                testing_support::wait_until([&] { return !(text = testing_support::message_box_text(box)).empty(); });
                c.last_text_ = text;
                SendMessageW(box, WM_COMMAND, IDOK, 0);
                ++c.closed_;
            }
            Sleep(10);
        }
        return 0;
    }
    std::atomic<bool> stop_{false};
    std::atomic<int> closed_{0};
    std::wstring last_text_;
    HANDLE thread_;
};

const wchar_t* failing_class = nullptr;
bool fail_that_class(const window_record& r) { return r.class_name && lstrcmpiW(r.class_name, failing_class) == 0; }

// A child that cannot be made is shown in its box and left out; the pane
// carries on without it and everything it does still works.
TEST_F(RulerPane, AChildThatCannotBeMadeIsLeftOut) {
    const wchar_t* children[] = {L"class_prtoolbar", L"class_cvwell", controls_bar_class, L"class_ruler",
                                 L"mon", L"class_fsrulertoolbar", L"STATIC"};
    for (const wchar_t* child : children) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(child)));
        failing_class = child;
        window_record::creation_fault = fail_that_class;
        {
            box_closer boxes;
            make(1);
            window_record::creation_fault = nullptr;
            ASSERT_TRUE(pane && IsWindow(pane->window));
            EXPECT_GE(boxes.closed(), 1);
            EXPECT_EQ(boxes.last_text(), L"Internal error: Window Creation Failed. Error 8");
            // What the pane does with its children, with one missing.
            SendMessageW(pane->window, MSG_PANE_INIT, 0, 0);
            SendMessageW(pane->window, MSG_RULER_REFRESH, 0, 0);
            SendMessageW(pane->window, MSG_COLOR_PICKED, 0, LPARAM(RGB(1, 2, 3)));
            SendMessageW(pane->window, MSG_SELECTION_SIZE, 3, 4);
            SendMessageW(pane->window, MSG_CAPTURE_BEGIN, 0, 0);
            SendMessageW(pane->window, MSG_CAPTURE_TRACK, 0, 0);
            SendMessageW(pane->window, MSG_CAPTURE_END, 0, 0);
            SendMessageW(pane->window, MSG_ENTER_FULLSCREEN, 0, 0);
            if (view && IsWindow(view)) SendMessageW(view, MSG_LEAVE_FULLSCREEN, 0, 0);
            RedrawWindow(pane->window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            pump_messages();
            EXPECT_EQ(COLORREF(colour_settings[2]), RGB(1, 2, 3));
            EXPECT_TRUE(IsWindowVisible(tab_control.hwnd()));
            DestroyWindow(pane->window);
            pump_messages();
        }
        pane.reset();
    }
}

}  // namespace
