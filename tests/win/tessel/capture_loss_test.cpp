// The mouse capture taken away in the middle of a drag, as a menu or a
// message box opening would take it: each control ends the drag as a
// release would, and the mouse moves that follow drag nothing.
#include "input.h"
#include "mouse_input.h"
#include "tessel_session.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace testing_support;

// A control that reports the end of its drag, with a press, a drag step
// and a later point inside its active area, and the message reading its
// value.
struct reporting_control {
    const char* name;
    const char* class_name;
    DWORD style;
    int x, y, width, height, id;
    POINT press, step, later;
    UINT get_value;
};

const reporting_control reporting_controls[] = {
    {"picker", TESSEL_CLASS_PICKER, WS_VISIBLE, 4, 4, 258, 258, 7002, {20, 200}, {240, 30}, {120, 120}, TSM_GETCOLOR},
    // The host's slider: markers on both sides, MODE_RED | MODE_INVERTED.
    {"slider", TESSEL_CLASS_SLIDER, 0x50007280, 20, 20, 74, 266, 7003, {30, 100}, {30, 200}, {30, 40}, TSM_GETVALUE},
};

void mouse_input(DWORD flags) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

void pointer_to(HWND window, POINT client) {
    ClientToScreen(window, &client);
    SetCursorPos(client.x, client.y);
}

// A notify target that notes who holds the capture when a drag's end is
// reported to it, and may take the capture then, as a handler opening a
// message box would.
class report_target {
public:
    explicit report_target(bool takes_capture) : takes_capture_(takes_capture) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "capture_loss_report_target";
        RegisterClassA(&wc);  // fails harmlessly when already registered
        window_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, this);
    }
    ~report_target() { DestroyWindow(window_); }
    report_target(const report_target&) = delete;
    report_target& operator=(const report_target&) = delete;

    HWND hwnd() const { return window_; }
    int ends_reported = 0;
    HWND capture_at_report = nullptr;

private:
    static LRESULT CALLBACK proc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams));
        auto* self = reinterpret_cast<report_target*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && msg == TSM_CHILDNOTIFY && (reinterpret_cast<const NMHDR*>(lparam)->code & TSN_CHANGED)) {
            ++self->ends_reported;
            self->capture_at_report = GetCapture();
            if (self->takes_capture_) SetCapture(window);
            return 0;
        }
        return DefWindowProcA(window, msg, wparam, lparam);
    }

    bool takes_capture_;
    HWND window_ = nullptr;
};

struct capture_loss_test : tessel_fixture {
    HWND make(const reporting_control& c) {
        return settled_child(c.class_name, c.style, c.x, c.y, c.width, c.height, c.id);
    }

    void cut_real_drag_short(const reporting_control& c) {
        HWND control = make(c);
        ASSERT_NE(control, nullptr);
        message_log mouse({WM_MOUSEMOVE, WM_LBUTTONUP});
        window_spy spy(control, mouse);

        pointer_to(control, c.press);
        mouse_input(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(wait_until([&] { return GetCapture() == control; })) << "the press never reached the control";
        const LRESULT pressed = send(control, c.get_value);
        pointer_to(control, c.step);
        mouse_input(MOUSEEVENTF_MOVE);
        ASSERT_TRUE(wait_until([&] { return send(control, c.get_value) != pressed; })) << "the drag step never arrived";
        ASSERT_FALSE(host_log.entries().empty());
        const UINT step_code = UINT(host_log.entries().back().lparam);
        ASSERT_EQ(step_code & TSN_FLAGS, TSN_CHANGING);

        // Another window takes the capture with the button still down.
        const LRESULT at_cut = send(control, c.get_value);
        host_log.clear();
        SetCapture(host.hwnd());
        EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, WPARAM(c.id),
                                    LPARAM((step_code & ~TSN_FLAGS) | TSN_CHANGED)}});
        EXPECT_EQ(GetCapture(), host.hwnd());

        // It lets go; the pointer comes back over the control, the button
        // still down, and is released there.
        host_log.clear();
        ReleaseCapture();
        mouse.clear();
        pointer_to(control, c.later);
        mouse_input(MOUSEEVENTF_MOVE);
        mouse_input(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(wait_until([&] { return mouse.count(WM_LBUTTONUP) > 0; })) << "the release never reached the control";
        const auto& got = mouse.entries();
        EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const logged_message& m) {
            return m.msg == WM_MOUSEMOVE && (m.wparam & MK_LBUTTON) && m.lparam == client_point(c.later.x, c.later.y);
        })) << "no move with the button down reached the control";
        // And a move with no button at all.
        send(control, WM_MOUSEMOVE, 0, client_point(c.press.x, c.press.y));
        EXPECT_EQ(send(control, c.get_value), at_cut);
        EXPECT_TRUE(host_log.entries().empty());
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(control);
    }
};

TEST_F(capture_loss_test, ARealDragCutShortReportsItsEndOnceAndThenDragsNothing) {
    ASSERT_TRUE(bring_to_front(host.hwnd()));
    for (const reporting_control& c : reporting_controls) {
        SCOPED_TRACE(c.name);
        cut_real_drag_short(c);
    }
}

TEST_F(capture_loss_test, AReleaseReportsTheEndOnceWhileHoldingTheCaptureAndLeavesACaptureTakenMeanwhile) {
    for (const reporting_control& c : reporting_controls) {
        for (const bool takes_capture : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (takes_capture ? ", the handler takes the capture" : ""));
            HWND control = make(c);
            ASSERT_NE(control, nullptr);
            report_target target(takes_capture);
            send(control, TSM_SETNOTIFYTARGET, 0, reinterpret_cast<LPARAM>(target.hwnd()));
            press(control, c.press.x, c.press.y);
            move(control, c.step.x, c.step.y);
            release(control, c.step.x, c.step.y);
            EXPECT_EQ(target.ends_reported, 1);
            EXPECT_EQ(target.capture_at_report, control);
            EXPECT_EQ(GetCapture(), takes_capture ? target.hwnd() : nullptr);
            ReleaseCapture();
            DestroyWindow(control);
        }
    }
}

TEST_F(capture_loss_test, TheWellAndTheGradientStopDraggingWhenTheCaptureIsTaken) {
    struct row {
        const char* class_name;
        DWORD style;
        int width, height;
        POINT press, later;
        bool drag_shows;  // whether a drag step would change the picture
    };
    const row rows[] = {
        {TESSEL_CLASS_WELL, WS_VISIBLE, 100, 62, {10, 10}, {50, 30}, false},
        // Horizontal, markers and swatches on both sides: the press is on
        // stop 2's marker, the later point well inside its range.
        {TESSEL_CLASS_GRADIENT, WS_VISIBLE | 0xB200, 300, 100, {62, 50}, {100, 50}, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.class_name);
        HWND control = settled_child(r.class_name, r.style, 20, 20, r.width, r.height, 7020);
        ASSERT_NE(control, nullptr);
        press(control, r.press.x, r.press.y);
        ASSERT_EQ(GetCapture(), control);
        SetCapture(host.hwnd());
        pixel_grid at_cut;
        if (r.drag_shows) at_cut = read_window_pixels(control);
        move(control, r.later.x, r.later.y);
        release(control, r.later.x, r.later.y);
        EXPECT_EQ(GetCapture(), host.hwnd()) << "a release after the cut let go of another window's capture";
        if (r.drag_shows) {
            EXPECT_TRUE(read_window_pixels(control).pixels == at_cut.pixels) << "a move after the cut dragged";
        }
        ReleaseCapture();
        DestroyWindow(control);
    }
}

}  // namespace
