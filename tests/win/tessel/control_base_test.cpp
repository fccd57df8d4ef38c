// The shared base of the library's controls, driven directly: the
// notification protocol, the common messages and the default press.
#include "host_window.h"
#include "message_log.h"
#include "tessel/control_base.h"
#include "tessel/tessel.h"

#include <gtest/gtest.h>

namespace {

using testing_support::check_lparam;
using testing_support::check_wparam;
using testing_support::host_window;
using testing_support::message_log;

// A control that records how the base routes the mouse to it.
class probe_control : public tessel::passive_control {
public:
    void paint(const PAINTSTRUCT&) override {}
    void mouse_move(int x, int y, WPARAM) override { moves.push_back({x, y}); }
    bool dragging() const { return dragging_; }
    std::vector<POINT> moves;
    ~probe_control() override = default;
};

// The log keeps only the two notification messages, so comparing it shows what the base sent and
// by which of the two routes. It is declared before the host, which takes its address, and so also
// outlives it.
struct probe_fixture : ::testing::Test {
    message_log log{{WM_NOTIFY, TSM_CHILDNOTIFY}};
    host_window host{300, 300, &log};

    // A probe object bound to a plain child window with the given id.
    probe_control* make_probe(int id, int cx = 100, int cy = 50) {
        HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, cx, cy, host.hwnd(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        auto* probe = new probe_control;
        CREATESTRUCTA cs = {};
        cs.cx = cx;
        cs.cy = cy;
        cs.style = WS_CHILD | 0x1234;
        EXPECT_TRUE(probe->create(child, cs));
        probes.push_back(probe);
        return probe;
    }
    ~probe_fixture() override {
        // A destructor's body runs before its members are destroyed, so the host still exists
        // while the probes are taken down. The vector holds plain pointers, and destroy is the
        // only release they get here.
        for (auto* p : probes) p->destroy();
    }
    std::vector<probe_control*> probes;
};

TEST_F(probe_fixture, NotifiesTheParentWithTheControlIdAndCode) {
    probe_control* probe = make_probe(7003);
    host.notify_result = 42;
    // The 42 comes from the host, so notify must hand back the receiver's answer. The code has to
    // arrive whole, with the low bits 0xABCDEF intact beside the flag.
    EXPECT_EQ(probe->notify(TSN_CHANGED | 0x00ABCDEF), 42);
    EXPECT_SEQUENCE(log, {{WM_NOTIFY, check_wparam | check_lparam, 7003, LPARAM(TSN_CHANGED | 0x00ABCDEF)}});
}

TEST_F(probe_fixture, NotifyTargetReceivesChildNotifyUntilCleared) {
    probe_control* probe = make_probe(7002);
    EXPECT_EQ(probe->user_message(TSM_SETNOTIFYTARGET, 0, reinterpret_cast<LPARAM>(host.hwnd())), 1);
    host.notify_result = 5;
    EXPECT_EQ(probe->notify(TSN_CHANGING | 7), 5);
    EXPECT_EQ(probe->user_message(TSM_CLEARNOTIFYTARGET, 0, 0), 1);
    // With the target cleared, the route falls back to the parent: the id is still 7002, but the
    // message is WM_NOTIFY. A code without a flag is sent just as it stands.
    probe->notify(9);
    EXPECT_SEQUENCE(log, {{TSM_CHILDNOTIFY, check_wparam | check_lparam, 7002, LPARAM(TSN_CHANGING | 7)},
                          {WM_NOTIFY, check_wparam | check_lparam, 7002, 9}});
}

TEST_F(probe_fixture, ControlWithIdZeroNeverNotifies) {
    probe_control* probe = make_probe(0);
    EXPECT_EQ(probe->notify(TSN_CHANGED), -1);
    // An explicit target does not lift the rule. Id zero is refused on this route too, again with
    // -1 as the answer.
    probe->user_message(TSM_SETNOTIFYTARGET, 0, reinterpret_cast<LPARAM>(host.hwnd()));
    EXPECT_EQ(probe->notify(TSN_CHANGING), -1);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(probe_fixture, WithoutParentOrTargetNothingIsSent) {
    auto* probe = new probe_control;
    probes.push_back(probe);
    HWND orphan = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(0)), nullptr, nullptr);
    // A top-level window's "id" is its menu handle: none here.
    CREATESTRUCTA cs = {};
    probe->create(orphan, cs);
    EXPECT_EQ(probe->notify(TSN_CHANGED), -1);
    DestroyWindow(orphan);
}

TEST_F(probe_fixture, PaletteMapMessageStoresTheReference) {
    probe_control* probe = make_probe(1);
    // The map is handed over and compared purely as an address. An int can stand in for it because
    // the probe's paint does nothing and never reads through the pointer.
    int fake_map = 0;
    EXPECT_EQ(probe->user_message(TSM_SETPALETTEMAP, 0, reinterpret_cast<LPARAM>(&fake_map)), 1);
    EXPECT_EQ(static_cast<const void*>(probe->palette()), &fake_map);
    EXPECT_EQ(probe->user_message(TSM_SETPALETTEMAP, 0, 0), 1);
    EXPECT_EQ(probe->palette(), nullptr);
    EXPECT_EQ(probe->user_message(WM_USER + 99, 1, 2), 0);  // unknown: 0
    EXPECT_TRUE(log.entries().empty());                      // common messages never notify
}

TEST_F(probe_fixture, PressInsideTheActiveRectangleStartsADragOutsideOnlyFocuses) {
    probe_control* probe = make_probe(1, 100, 50);
    // Right and bottom edges of (0, 0, 99, 49) lie outside.
    probe->button_down(99, 10, MK_LBUTTON);
    EXPECT_EQ(GetFocus(), probe->window());
    EXPECT_FALSE(probe->dragging());
    EXPECT_TRUE(probe->moves.empty());

    // (98, 48) is the last pixel inside, since the edges 99 and 49 are exclusive. The press itself
    // counts as the first step of the drag, so moves already holds one point although the mouse
    // has not moved.
    probe->button_down(98, 48, MK_LBUTTON);
    EXPECT_TRUE(probe->dragging());
    EXPECT_EQ(GetCapture(), probe->window());
    ASSERT_EQ(probe->moves.size(), 1u);
    EXPECT_EQ(probe->moves[0].x, 98);
    EXPECT_EQ(probe->moves[0].y, 48);

    probe->button_up(98, 48, 0);
    EXPECT_FALSE(probe->dragging());
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
