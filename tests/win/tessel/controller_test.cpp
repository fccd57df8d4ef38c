// The controller driven through its window with a real picker and well and
// recording stand-in sliders: link kinds, attach, colour and mode, the
// routing of the controls' reports, palettes and the map's lifetime.
#include "tessel/core/color_model.h"
#include "tessel_session.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testing_support;

constexpr COLORREF orange = RGB(255, 128, 0);

// A window that answers the slider's messages from stored values and
// records the setters it receives, so the controller's traffic to a
// slider can be compared with a table.
class recording_slider {
public:
    recording_slider(HWND parent, int id) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = proc;
        // One pointer's worth of extra window memory holds the object's address, which lets the
        // static proc find its instance.
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = "recording_slider";
        RegisterClassA(&wc);  // fails harmlessly when already registered
        window = CreateWindowExA(0, "recording_slider", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), wc.hInstance, this);
    }
    // A parent window destroys its children, so the handle may already be dead here. The log is
    // still alive during this body, so messages sent by DestroyWindow can be recorded.
    ~recording_slider() {
        if (IsWindow(window)) DestroyWindow(window);
    }

    // Reports a position as the slider does, to its notify target.
    void report(uint32_t code) const {
        // The code carries the position and the change flag together. The controller gets the
        // sender's window in the header and its id both there and in wparam.
        NMHDR header = {window, UINT_PTR(GetDlgCtrlID(window)), code};
        send(target, TSM_CHILDNOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }

    HWND window = nullptr;
    HWND target = nullptr;
    // Only setters, the map and the notify target are recorded; getters are answered silently, so
    // reads by the controller never disturb an expected sequence. All members are initialised
    // before the constructor's body creates the window, so proc may already use them during
    // creation.
    message_log log{{TSM_SETMODE, TSM_SETOTHER, TSM_SETVALUE, TSM_SETPALETTEMAP, TSM_SETNOTIFYTARGET}};
    LPARAM mode = 0, value = 0, other[2] = {};
    LPARAM map = 0;

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
        // The address arrives with WM_NCCREATE. A message that comes earlier finds zero in the
        // slot and goes to the default procedure below.
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(hwnd, 0, LONG_PTR(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams));
        auto* self = reinterpret_cast<recording_slider*>(GetWindowLongPtrA(hwnd, 0));
        if (!self) return DefWindowProcA(hwnd, msg, wparam, lparam);
        self->log.record(hwnd, msg, wparam, lparam);
        switch (msg) {
            case TSM_SETNOTIFYTARGET: self->target = reinterpret_cast<HWND>(lparam); return 1;
            case TSM_SETPALETTEMAP: self->map = lparam; return 1;
            case TSM_SETMODE: self->mode = lparam; return 0;
            // The mode is stored whole but only its low seven bits are returned, so the answer can
            // differ from what was set.
            case TSM_GETMODE: return self->mode & 0x7F;
            case TSM_SETVALUE: self->value = lparam; return 0;
            case TSM_GETVALUE: return self->value;
            // An index past the two stored values is ignored here and read as 0 below, which keeps
            // a wrong wparam from writing outside the array.
            case TSM_SETOTHER: if (wparam < 2) self->other[wparam] = lparam; return 0;
            case TSM_GETOTHER: return wparam < 2 ? self->other[wparam] : 0;
            default: return DefWindowProcA(hwnd, msg, wparam, lparam);
        }
    }
};

// The flags name the parameters that are compared. Here wparam is left out, so the 0 in its place
// is not an expectation; the index in set_other does count and is checked.
message set_value(LPARAM v) { return {TSM_SETVALUE, check_lparam, 0, v}; }
message set_other(WPARAM i, LPARAM v) { return {TSM_SETOTHER, check_wparam | check_lparam, i, v}; }
message set_mode(LPARAM m) { return {TSM_SETMODE, check_lparam, 0, m}; }
// 7000 is the controller's id in both fixtures. For WM_NOTIFY the log's lparam is the notification
// code, and the controller sends the colour itself as that code.
message host_notified(COLORREF c) { return {WM_NOTIFY, check_wparam | check_lparam, 7000, LPARAM(c)}; }

// The colour tab's set, linked in the host's order, with a stand-in slider.
struct field_link : tessel_fixture {
    std::unique_ptr<recording_slider> slider;
    HWND controller = nullptr, well = nullptr, picker = nullptr;

    // The order matters: a controller without a link ignores modes, so the link comes first, then
    // the mode, then the controls. In this link slot 0 takes the well, slot 1 the picker and slot
    // 2 the slider.
    void SetUp() override {
        tessel_fixture::SetUp();
        slider = std::make_unique<recording_slider>(host.hwnd(), 7003);
        controller = host.create_child(TESSEL_CLASS_CONTROLLER, WS_VISIBLE | 0x08, 435, 3, 10, 10, 7000);
        well = host.create_child(TESSEL_CLASS_WELL, WS_VISIBLE | 0x08, 347, 3, 100, 62, 7001);
        picker = host.create_child(TESSEL_CLASS_PICKER, WS_VISIBLE | 0x08, 4, 4, 258, 258, 7002);
        ASSERT_TRUE(slider->window && controller && well && picker);
        EXPECT_EQ(send(controller, TSM_SETLINK, 0, 0), 0);
        send(controller, TSM_SETMODE, 0, MODE_RED);
        send(controller, TSM_ATTACH, 0, reinterpret_cast<LPARAM>(well));
        send(controller, TSM_ATTACH, 1, reinterpret_cast<LPARAM>(picker));
        send(controller, TSM_ATTACH, 2, reinterpret_cast<LPARAM>(slider->window));
        // Whatever the setup has posted is handled now, so that it does not turn up later in a
        // test's logs.
        pump_messages();
    }
    void clear_logs() {
        host_log.clear();
        slider->log.clear();
    }
    COLORREF colour() const { return COLORREF(send(controller, TSM_GETCOLOR)); }
};

// Until a valid link is set, both link and mode read -1 and a colour is dropped without a
// notification. Loading a palette still answers 1, so that result does not show that a colour was
// changed.
TEST(controller_unlinked, StartsWithoutLinkOrModeAndIgnoresModesUntilLinked) {
    loaded_tessel library;
    ASSERT_NE(library.module(), nullptr);
    message_log log({WM_NOTIFY});
    host_window host(100, 100, &log);
    HWND controller = host.create_child(TESSEL_CLASS_CONTROLLER, WS_VISIBLE, 0, 0, 10, 10, 7000);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(send(controller, TSM_GETLINK), -1);
    EXPECT_EQ(send(controller, TSM_GETMODE), -1);
    EXPECT_EQ(send(controller, TSM_SETMODE, 0, MODE_HUE), 0);
    EXPECT_EQ(send(controller, TSM_GETMODE), -1);
    EXPECT_EQ(send(controller, TSM_SETLINK, 0, 2), 0);  // no such kind
    EXPECT_EQ(send(controller, TSM_GETLINK), -1);
    EXPECT_EQ(send(controller, TSM_GETCOLOR), 0);
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_EQ(send(controller, TSM_LOADPALETTE, 0, 1001), 1);
    EXPECT_EQ(send(controller, TSM_GETCOLOR), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(field_link, AttachMakesTheControllerTheNotifyTargetAndTracksTheHostsSettings) {
    EXPECT_EQ(slider->target, controller);
    EXPECT_EQ(send(controller, TSM_GETLINK), 0);
    EXPECT_EQ(send(controller, TSM_GETMODE), MODE_RED);
    // The picker now reports to the controller, which tells the host.
    clear_logs();
    send(picker, WM_KEYDOWN, VK_PRIOR, 0);  // blue and green to 255
    EXPECT_SEQUENCE(host_log, {host_notified(RGB(0, 255, 255))});
    // The change began in the picker, so the slider gets just the three values of its report. A
    // colour set by the host adds one more set_value at the end.
    EXPECT_SEQUENCE(slider->log, {set_value(0), set_other(0, 255), set_other(1, 255)});
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), RGB(0, 255, 255));
}

TEST_F(field_link, HostSetColourUpdatesEveryControlAndNotifiesBeforeReturningOnlyWhenNew) {
    clear_logs();
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_SEQUENCE(host_log, {host_notified(orange)});
    // From the picker's report: z, then green and blue; then the set's own z.
    EXPECT_SEQUENCE(slider->log, {set_value(255), set_other(0, 128), set_other(1, 0), set_value(255)});
    EXPECT_EQ(colour(), orange);
    EXPECT_EQ(COLORREF(send(picker, TSM_GETCOLOR)), orange);
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), orange);

    clear_logs();
    // The same colour again must cause no traffic at all, neither to the host nor to the slider.
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_TRUE(host_log.entries().empty());
    EXPECT_TRUE(slider->log.entries().empty());
}

TEST_F(field_link, ThePickersReportFeedsTheSliderByMode) {
    // One mode of each routing row; the picker holds (12, 34, 56) in each.
    const COLORREF c = RGB(12, 34, 56);
    // value_sent tells whether the picker's report passes z on to the slider. other0 and other1
    // name the picker coordinate that must arrive under index 0 and 1; the rows cover both orders.
    struct row { int mode; bool value_sent; UINT other0, other1; };
    const row rows[] = {
        {MODE_GREEN, true, TSM_GETY, TSM_GETX},
        {MODE_BRIGHTNESS, true, TSM_GETX, TSM_GETY},
        {MODE_HSL_HUE, false, TSM_GETY, TSM_GETX},
        {MODE_LIGHTNESS, false, TSM_GETX, TSM_GETY},
    };
    for (const row& r : rows) {
        send(controller, TSM_SETMODE, 0, r.mode);
        // Black first makes the next colour a new one. A mode change keeps the colour, so from the
        // second row on the controller could already hold c and would skip the set.
        send(controller, TSM_SETCOLOR, 0, 0);
        clear_logs();
        send(controller, TSM_SETCOLOR, 0, LPARAM(c));
        const LPARAM z = send(picker, TSM_GETZ);
        std::vector<message> want;
        if (r.value_sent) want.push_back(set_value(z));
        want.push_back(set_other(0, send(picker, r.other0)));
        want.push_back(set_other(1, send(picker, r.other1)));
        want.push_back(set_value(z));  // the host's set ends with the picker's z
        EXPECT_SEQUENCE(slider->log, want) << "mode " << r.mode;
        // The host is compared with the colour the controller now holds and not with c, since a
        // mode that goes through hue or lightness need not give back exactly the same bytes.
        EXPECT_SEQUENCE(host_log, {host_notified(colour())}) << "mode " << r.mode;
    }
}

TEST_F(field_link, SliderReportSetsThePickersZAndTheHostHearsTheNewColour) {
    send(controller, TSM_SETCOLOR, 0, LPARAM(RGB(10, 20, 30)));
    // The stored value and the reported code agree, so the test does not depend on which of the
    // two the controller reads. In red mode z is the red channel: (10, 20, 30) becomes (200, 20,
    // 30).
    slider->value = 200;
    clear_logs();
    slider->report(200 | TSN_CHANGING);
    EXPECT_EQ(send(picker, TSM_GETZ), 200);
    EXPECT_SEQUENCE(host_log, {host_notified(RGB(200, 20, 30))});
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), RGB(200, 20, 30));

    // Codes without a change flag, or from strangers, are ignored.
    slider->value = 90;
    clear_logs();
    for (uint32_t code : {90u, 90u | 0x30000000u, 90u | 0xF0000000u}) slider->report(code);
    // The id 7003 and the flag are right, but the header names the host's window. The sender must
    // therefore be recognised by its window and not by its id.
    NMHDR stranger = {host.hwnd(), 7003, 90 | TSN_CHANGED};
    send(controller, TSM_CHILDNOTIFY, 7003, reinterpret_cast<LPARAM>(&stranger));
    // A report without a header has to be ignored as well. Had one of these got through, the 90
    // would have replaced the picker's z of 200.
    send(controller, TSM_CHILDNOTIFY, 7003, 0);
    EXPECT_TRUE(host_log.entries().empty());
    EXPECT_EQ(send(picker, TSM_GETZ), 200);
}

TEST_F(field_link, SetModeKeepsTheColourAndSkipsTheCurrentMode) {
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    clear_logs();
    send(controller, TSM_SETMODE, 0, MODE_RED);
    EXPECT_TRUE(host_log.entries().empty());
    EXPECT_TRUE(slider->log.entries().empty());

    send(controller, TSM_SETMODE, 0, MODE_BRIGHTNESS | MODE_INVERTED);
    EXPECT_EQ(send(controller, TSM_GETMODE), MODE_BRIGHTNESS | MODE_INVERTED);
    // The controller keeps the inverted flag in its own mode, while the picker reports the plain
    // mode.
    EXPECT_EQ(send(picker, TSM_GETMODE), MODE_BRIGHTNESS);
    EXPECT_EQ(colour(), orange);
    // The picker reports black on its mode change, then the restored colour.
    EXPECT_SEQUENCE(host_log, {host_notified(0), host_notified(orange)});
    const LPARAM brightness = send(picker, TSM_GETZ);
    EXPECT_EQ(brightness, 1000);
    // The black report still reaches the slider before its mode changes, so the order of the two
    // groups is part of the check. Orange has a hue of 60 x 128 / 255 = 30.12 degrees, 301.2 in
    // tenths; the picker gives 302 here, while the three-slider link truncates to 301.
    EXPECT_SEQUENCE(slider->log, {set_value(0), set_other(0, 0), set_other(1, 0),  // black
                                  set_mode(MODE_BRIGHTNESS | MODE_INVERTED),
                                  set_value(1000), set_other(0, 302), set_other(1, 1000),  // restored
                                  set_value(brightness)});
}

TEST_F(field_link, AttachOutsideTheSlotsSendsNothingAndTheOwnWindowIsRefused) {
    recording_slider stranger(host.hwnd(), 9);
    // Slot 3 is the first one past this link's 0 to 2. WPARAM is unsigned, so -1 turns into its
    // largest value and an upper bound has to catch it. The empty log shows that the window was
    // not even given a notify target.
    for (WPARAM slot : {WPARAM(3), WPARAM(-1), WPARAM(1000)})
        send(controller, TSM_ATTACH, slot, reinterpret_cast<LPARAM>(stranger.window));
    EXPECT_TRUE(stranger.log.entries().empty());
    // The refused attach must also leave slot 1 as it was: the picker still receives orange below.
    send(controller, TSM_ATTACH, 1, reinterpret_cast<LPARAM>(controller));
    clear_logs();
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_EQ(COLORREF(send(picker, TSM_GETCOLOR)), orange);
    EXPECT_SEQUENCE(host_log, {host_notified(orange)});
}

TEST_F(field_link, ControlInTheWrongSlotCannotMakeReportsLoopForever) {
    // The picker attached as the slider answers each update with a report.
    send(controller, TSM_ATTACH, 2, reinterpret_cast<LPARAM>(picker));
    clear_logs();
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    // Without a bound this recursion would exhaust the stack.
    EXPECT_GE(host_log.count(WM_NOTIFY), 1u);
    // Put right, the set works as before.
    send(controller, TSM_ATTACH, 2, reinterpret_cast<LPARAM>(slider->window));
    clear_logs();
    send(controller, TSM_SETCOLOR, 0, LPARAM(RGB(1, 2, 3)));
    EXPECT_SEQUENCE(host_log, {host_notified(RGB(1, 2, 3))});
}

TEST_F(field_link, ControllerWithoutIdNeverNotifiesTheHost) {
    HWND silent = host.create_child(TESSEL_CLASS_CONTROLLER, WS_VISIBLE, 0, 300, 10, 10, 0);
    HWND other_picker = host.create_child(TESSEL_CLASS_PICKER, WS_VISIBLE, 300, 300, 60, 60, 55);
    send(silent, TSM_SETLINK, 0, 0);
    send(silent, TSM_SETMODE, 0, MODE_HUE);
    send(silent, TSM_ATTACH, 1, reinterpret_cast<LPARAM>(other_picker));
    clear_logs();
    // Both ways to a notification are tried, a colour set by the host and a report from the
    // picker. The picker has id 55, so a report that still went to the host would show up in the
    // log too.
    send(silent, TSM_SETCOLOR, 0, LPARAM(orange));
    send(other_picker, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_TRUE(host_log.entries().empty());
}

// The web palette has the channel levels 0, 51, 102, 153, 204 and 255, the multiples of 0x33.
bool web_safe(COLORREF c) { return GetRValue(c) % 0x33 == 0 && GetGValue(c) % 0x33 == 0 && GetBValue(c) % 0x33 == 0; }

TEST_F(field_link, WebPaletteSnapsTheControllersColourAndTheWellButNotThePicker) {
    message_log picker_maps({TSM_SETPALETTEMAP});
    // The picker is a real control without a log of its own, so a spy on its window records the
    // maps it is sent.
    window_spy spy(picker, picker_maps);
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    clear_logs();
    EXPECT_EQ(send(controller, TSM_LOADPALETTE, 0, TESSEL_PALETTE_WEB), 1);
    // Each channel goes to the nearest level: 128 lies 26 above 102 but 25 below 153, so it
    // becomes 153.
    EXPECT_EQ(colour(), RGB(255, 153, 0));
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), RGB(255, 153, 0));
    EXPECT_EQ(COLORREF(send(picker, TSM_GETCOLOR)), orange);
    EXPECT_SEQUENCE(host_log, {host_notified(RGB(255, 153, 0))});
    // One message must be enough, and the slider must hold the same address: the controls share a
    // single map that belongs to the controller.
    ASSERT_EQ(picker_maps.entries().size(), 1u);
    EXPECT_NE(picker_maps.entries()[0].lparam, 0);
    EXPECT_EQ(slider->map, picker_maps.entries()[0].lparam);

    struct row { COLORREF set, snapped; };
    // The last row lies close to the midpoints: 77 is 26 from 51 and 25 from 102, so it goes up,
    // and 31 is nearer to 51 than to 0. Each snapped colour differs from the one before, so each
    // row owes the host a notification.
    const row rows[] = {
        {RGB(1, 2, 3), RGB(0, 0, 0)},
        {RGB(128, 128, 128), RGB(153, 153, 153)},
        {RGB(250, 10, 100), RGB(255, 0, 102)},
        {RGB(77, 200, 31), RGB(102, 204, 51)},
    };
    for (const row& r : rows) {
        host_log.clear();
        send(controller, TSM_SETCOLOR, 0, LPARAM(r.set));
        EXPECT_EQ(colour(), r.snapped) << std::hex << r.set;
        EXPECT_TRUE(web_safe(colour())) << std::hex << r.set;
        EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), r.snapped);
        EXPECT_EQ(COLORREF(send(picker, TSM_GETCOLOR)), r.set);
        EXPECT_SEQUENCE(host_log, {host_notified(r.snapped)});
    }

    // Palette 0 removes the map from both.
    EXPECT_EQ(send(controller, TSM_LOADPALETTE, 0, 0), 1);
    EXPECT_EQ(picker_maps.entries().back().lparam, 0);
    EXPECT_EQ(slider->map, 0);
    // The picker kept the unsnapped colour all along, so without the map the last one set comes
    // back exactly.
    EXPECT_EQ(colour(), RGB(77, 200, 31));
}

TEST_F(field_link, OtherPaletteIdsGiveTheSixteenLevelGrid) {
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    send(controller, TSM_LOADPALETTE, 0, 0x10000 | 4321);  // only the low word counts
    // The sixteen levels are 0, 16 and so on up to 240. So 255 drops to 240, while 128 is 8 x 16
    // and stays.
    EXPECT_EQ(colour(), RGB(240, 128, 0));
}

// The map goes away with the controller, so the controls must be told to drop it before that.
// Otherwise their next paint would read freed memory.
TEST_F(field_link, DestroyingTheControllerWithdrawsItsMapFirst) {
    message_log picker_maps({TSM_SETPALETTEMAP});
    window_spy spy(picker, picker_maps);
    send(controller, TSM_LOADPALETTE, 0, TESSEL_PALETTE_1003);
    ASSERT_NE(slider->map, 0);
    DestroyWindow(controller);
    EXPECT_EQ(slider->map, 0);
    // Two messages are expected, the map on loading and 0 on destruction.
    ASSERT_EQ(picker_maps.entries().size(), 2u);
    EXPECT_EQ(picker_maps.entries()[1].lparam, 0);
    read_window_pixels(picker);  // paints without a map
}

TEST_F(field_link, RelinkedControlsLoseTheMapWhenTheNextPaletteIsLoaded) {
    message_log picker_maps({TSM_SETPALETTEMAP});
    window_spy spy(picker, picker_maps);
    send(controller, TSM_LOADPALETTE, 0, TESSEL_PALETTE_WEB);
    const LPARAM first = slider->map;
    // Three sliders now: the picker and old slider keep the first map
    // until it is freed.
    send(controller, TSM_SETLINK, 0, 1);
    recording_slider s0(host.hwnd(), 1);
    send(controller, TSM_ATTACH, 1, reinterpret_cast<LPARAM>(s0.window));
    send(controller, TSM_LOADPALETTE, 0, TESSEL_PALETTE_1002);
    EXPECT_NE(s0.map, 0);
    EXPECT_EQ(slider->map, 0);
    // The picker gets the first map and then 0, but never the second map, because it is no longer
    // part of the link. Withdrawing the old map has to reach controls of the earlier link too.
    ASSERT_EQ(picker_maps.entries().size(), 2u);
    EXPECT_EQ(picker_maps.entries()[0].lparam, first);
    EXPECT_EQ(picker_maps.entries()[1].lparam, 0);
}

// Three stand-in sliders and a well linked as three sliders.
struct slider_link : tessel_fixture {
    std::unique_ptr<recording_slider> sliders[3];
    HWND controller = nullptr, well = nullptr;

    // The well takes slot 0 and slider i takes slot i + 1. No mode is set here, so each test
    // chooses its own before it sets a colour.
    void SetUp() override {
        tessel_fixture::SetUp();
        controller = host.create_child(TESSEL_CLASS_CONTROLLER, WS_VISIBLE, 0, 0, 10, 10, 7000);
        well = host.create_child(TESSEL_CLASS_WELL, WS_VISIBLE, 20, 0, 60, 40, 7001);
        ASSERT_TRUE(controller && well);
        send(controller, TSM_SETLINK, 0, 1);
        send(controller, TSM_ATTACH, 0, reinterpret_cast<LPARAM>(well));
        for (int i = 0; i < 3; ++i) {
            sliders[i] = std::make_unique<recording_slider>(host.hwnd(), 7010 + i);
            send(controller, TSM_ATTACH, WPARAM(i + 1), reinterpret_cast<LPARAM>(sliders[i]->window));
        }
    }
    void clear_logs() {
        host_log.clear();
        for (auto& s : sliders) s->log.clear();
    }
};

TEST_F(slider_link, ModeGivesTheFamilysThreeModesNeverInvertedAndKeepsTheColour) {
    send(controller, TSM_SETMODE, 0, MODE_RED);
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    clear_logs();
    send(controller, TSM_SETMODE, 0, MODE_SATURATION | MODE_INVERTED);
    EXPECT_EQ(send(controller, TSM_GETMODE), MODE_SATURATION | MODE_INVERTED);
    // Orange truncated into hue 301, saturation and value 1000.
    EXPECT_SEQUENCE(sliders[0]->log, {set_mode(MODE_HUE), set_value(301), set_other(0, 1000), set_other(1, 1000)});
    // Each slider gets its mode, its own value and then the other two components in the family's
    // order. For saturation these are hue at index 0 and brightness at index 1.
    EXPECT_SEQUENCE(sliders[1]->log, {set_mode(MODE_SATURATION), set_value(1000), set_other(0, 301), set_other(1, 1000)});
    EXPECT_SEQUENCE(sliders[2]->log, {set_mode(MODE_BRIGHTNESS), set_value(1000), set_other(0, 301), set_other(1, 1000)});
    // The controller's colour is composed from the truncated components, so the expected value
    // comes from compose_sliders and not from the orange that was set.
    EXPECT_EQ(COLORREF(send(controller, TSM_GETCOLOR)), tessel::compose_sliders(tessel::family_hsb, 301, 1000, 1000));
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), COLORREF(send(controller, TSM_GETCOLOR)));
    // The host set its colour itself; the sliders sent no reports.
    EXPECT_TRUE(host_log.entries().empty());
}

TEST_F(slider_link, HueModeDistributesTruncatedComponents) {
    send(controller, TSM_SETMODE, 0, MODE_HUE);
    send(controller, TSM_SETCOLOR, 0, LPARAM(RGB(12, 34, 56)));
    // Hue is in tenths of a degree, the other two in thousandths. For (12, 34, 56) the spread is
    // 44: hue is 240 - 60 x 22 / 44 = 210 degrees, saturation 44 / 56 = 0.7857 gives 785, and
    // brightness 56 / 255 = 0.2196 gives 219.
    EXPECT_EQ(sliders[0]->value, 2100);
    EXPECT_EQ(sliders[1]->value, 785);
    EXPECT_EQ(sliders[2]->value, 219);
    EXPECT_EQ(COLORREF(send(controller, TSM_GETCOLOR)), tessel::compose_sliders(tessel::family_hsb, 2100, 785, 219));
}

TEST_F(slider_link, AMovedSliderPassesItsValueToTheOtherTwo) {
    send(controller, TSM_SETMODE, 0, MODE_LIGHTNESS);  // the HSL family: hue, lightness, saturation
    struct row { int sender; int first_slot; WPARAM first_index; int second_slot; WPARAM second_index; };
    // A receiver numbers the other two components from 0, leaving out its own. When slider 1
    // moves, slider 0 knows it as index 0, but slider 2 counts slider 0 first and knows it as
    // index 1.
    const row rows[] = {{0, 1, 0, 2, 0}, {1, 0, 0, 2, 1}, {2, 0, 1, 1, 1}};
    for (const row& r : rows) {
        sliders[r.sender]->value = 400 + r.sender;
        clear_logs();
        sliders[r.sender]->report(uint32_t(400 + r.sender) | TSN_CHANGED);
        EXPECT_SEQUENCE(sliders[r.first_slot]->log, {set_other(r.first_index, 400 + r.sender)}) << r.sender;
        EXPECT_SEQUENCE(sliders[r.second_slot]->log, {set_other(r.second_index, 400 + r.sender)}) << r.sender;
        // The sender must get nothing back, or its own report would be echoed to it.
        EXPECT_TRUE(sliders[r.sender]->log.entries().empty());
        const COLORREF c = COLORREF(send(controller, TSM_GETCOLOR));
        EXPECT_SEQUENCE(host_log, {host_notified(c)});
        EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), c);
    }
    // The three moves add up: each round changed one component and kept the earlier ones. In this
    // family's order 401 is the lightness and 402 the saturation.
    EXPECT_EQ(COLORREF(send(controller, TSM_GETCOLOR)), tessel::compose_sliders(tessel::family_hsl, 400, 401, 402));
}

TEST_F(slider_link, FourthSlotOnlyTakesThePalette) {
    recording_slider fourth(host.hwnd(), 7013);
    send(controller, TSM_ATTACH, 4, reinterpret_cast<LPARAM>(fourth.window));
    EXPECT_EQ(fourth.target, controller);
    send(controller, TSM_SETMODE, 0, MODE_RED);
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    // No check flags are given, so only the kind of message is compared. Being attached is all the
    // fourth slider hears of: the mode and the colour pass it by.
    EXPECT_SEQUENCE(fourth.log, {{TSM_SETNOTIFYTARGET, 0, 0, 0}});
    send(controller, TSM_LOADPALETTE, 0, TESSEL_PALETTE_NAMED);
    EXPECT_NE(fourth.map, 0);
    for (auto& s : sliders) EXPECT_EQ(s->map, fourth.map);
    // Green 128 is 12 away from DarkOrange's 140 but 37 from the 165 of the named colour Orange.
    EXPECT_EQ(COLORREF(send(controller, TSM_GETCOLOR)), RGB(255, 140, 0));  // DarkOrange
}

}  // namespace
