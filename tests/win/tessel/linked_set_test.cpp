// The colour tab's four controls made and linked exactly as its pane does,
// driven through their windows: slider and picker drags, the host's colour
// and mode, a palette, and a set of three sliders.
#include "tessel/core/color_model.h"
#include "colour_tab_set.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace testing_support;

constexpr COLORREF orange = RGB(255, 128, 0);

// The pane's 548 x 266 client area holding the set at its places.
struct colour_tab : ::testing::Test {
    loaded_tessel library;
    message_log host_log{{WM_NOTIFY}};
    host_window pane{548, 266, &host_log};
    colour_tab_set set{pane.hwnd()};
    HWND slider = set.slider, controller = set.controller, well = set.well, picker = set.picker;

    void SetUp() override {
        ASSERT_NE(library.module(), nullptr);
        ASSERT_TRUE(set.complete());
    }

    void start_with(COLORREF colour, int mode) {
        set.start_with(colour, mode);
        host_log.clear();
    }

    COLORREF colour() const { return COLORREF(send(controller, TSM_GETCOLOR)); }
    LRESULT slider_value() const { return send(slider, TSM_GETVALUE); }
};

// The slider's marker row: the middle of the left marker's run in
// column 2 (the marker's brush and pen differ from the button face).
int marker_row(const pixel_grid& px) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int first = -1, last = -1;
    for (int y = 0; y < px.height; ++y)
        if (px.at(2, y) != face) {
            if (first < 0) first = y;
            last = y;
        }
    return first < 0 ? -1 : (first + last) / 2;
}

// Strip (9, 5) to (64, 260) of the host slider: row of a position.
int row_of_position(int position, int max) { return 5 + int(double(position) / max * 255); }

TEST_F(colour_tab, SliderDragNotifiesTheHostOncePerChangedPositionWithTheBareColour) {
    start_with(orange, MODE_HUE);
    send(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(36, 100));
    const int ys[] = {100, 101, 101, 150, 260, 300, 1000, 40, 5, -20};
    LRESULT value = slider_value();
    size_t reports = host_log.entries().size();
    EXPECT_EQ(reports, 1u);  // the press moved the marker
    for (int y : ys) {
        send(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(36, y));
        const LRESULT now = slider_value();
        const size_t expected = reports + (now != value ? 1 : 0);
        ASSERT_EQ(host_log.entries().size(), expected) << "y " << y;
        if (now != value) {
            const logged_message& m = host_log.entries().back();
            EXPECT_EQ(m.wparam, 7000u);
            EXPECT_EQ(m.lparam & LPARAM(TSN_FLAGS), 0) << "y " << y;
            EXPECT_EQ(COLORREF(m.lparam), colour()) << "y " << y;
            // The picker took the slider's hue; the well shows the colour.
            EXPECT_EQ(send(picker, TSM_GETZ), now) << "y " << y;
            EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), colour()) << "y " << y;
        }
        value = now;
        reports = expected;
    }
    // At the top an inverted hue slider stands at its maximum.
    EXPECT_EQ(value, 3599);
    // The release reports the final position once more.
    send(slider, WM_LBUTTONUP, 0, MAKELPARAM(36, -20));
    ASSERT_EQ(host_log.entries().size(), reports + 1);
    EXPECT_EQ(COLORREF(host_log.entries().back().lparam), colour());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(colour_tab, PickerDragKeepsTheSlidersStripComponentsAndTheWellInStep) {
    start_with(RGB(40, 90, 200), MODE_HUE);
    const LRESULT hue = slider_value();
    send(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    for (auto [x, y] : {std::pair{60, 200}, {200, 10}, {256, 256}}) {
        host_log.clear();
        send(picker, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7000, LPARAM(colour())}});
        EXPECT_EQ(send(slider, TSM_GETOTHER, 0), send(picker, TSM_GETX));
        EXPECT_EQ(send(slider, TSM_GETOTHER, 1), send(picker, TSM_GETY));
        EXPECT_EQ(slider_value(), hue);
        EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), colour());
    }
    send(picker, WM_LBUTTONUP, 0, MAKELPARAM(256, 256));
}

// Each step repaints only what it moved (the ring, the markers, the
// strip, the field) from pictures kept between paints; what the three
// controls show after every step must be what they paint from nothing
// (a WM_SIZE of the same size drops what they keep): no ring or marker
// left behind, no strip or field kept past a change.
TEST_F(colour_tab, DragsAndKeysShowWhatAPaintFromNothingShows) {
    struct step {
        HWND window;
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
    };
    auto press = [](HWND w, int x, int y) { return step{w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)}; };
    auto move = [](HWND w, int x, int y) { return step{w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)}; };
    auto release = [](HWND w) { return step{w, WM_LBUTTONUP, 0, 0}; };
    auto key = [](HWND w, WPARAM vk) { return step{w, WM_KEYDOWN, vk, 0}; };
    for (const int mode : {MODE_RED, MODE_HUE}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        start_with(RGB(40, 160, 200), mode);
        const step steps[] = {
            press(picker, 30, 30), move(picker, 31, 30), move(picker, 200, 12), move(picker, 256, 256),
            move(picker, 0, 0), release(picker),
            press(slider, 36, 100), move(slider, 36, 101), move(slider, 36, 5), move(slider, 36, 260),
            move(slider, 36, 130), release(slider),
            key(slider, VK_PRIOR), key(slider, VK_DOWN), key(picker, VK_LEFT), key(picker, VK_NEXT),
        };
        int index = 0;
        for (const step& s : steps) {
            SCOPED_TRACE("step " + std::to_string(index++));
            send(s.window, s.message, s.wparam, s.lparam);
            for (HWND w : {picker, slider, well}) {
                const pixel_grid shown = read_shown_pixels(w);
                RECT client;
                GetClientRect(w, &client);
                send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
                const pixel_grid full = read_window_pixels(w);
                ASSERT_EQ(shown.pixels.size(), full.pixels.size());
                size_t first = 0;
                while (first < full.pixels.size() && shown.pixels[first] == full.pixels[first]) ++first;
                ASSERT_EQ(first, full.pixels.size()) << "window " << GetDlgCtrlID(w) << " differs first at ("
                                                     << first % full.width << ", " << first / full.width << ")";
            }
        }
    }
}

TEST_F(colour_tab, HostSetColourEqualToTheCurrentOneDoesNothing) {
    start_with(RGB(12, 34, 56), MODE_SATURATION);
    message_log setters({TSM_SETCOLOR, TSM_SETZ, TSM_SETX, TSM_SETY, TSM_SETVALUE, TSM_SETOTHER, TSM_SETMODE});
    window_spy picker_spy(picker, setters), slider_spy(slider, setters), well_spy(well, setters);
    send(controller, TSM_SETCOLOR, 0, LPARAM(colour()));
    EXPECT_TRUE(setters.entries().empty());
    EXPECT_TRUE(host_log.entries().empty());

    // A different colour reaches the host before TSM_SETCOLOR returns.
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7000, LPARAM(orange)}});
}

TEST_F(colour_tab, BrightnessModeKeepsTheColourAndPutsTheMarkerAtTheBrightness) {
    const COLORREF colours[] = {RGB(12, 34, 56), orange, RGB(200, 200, 200), RGB(0, 0, 0), RGB(1, 254, 99)};
    for (COLORREF c : colours) {
        start_with(c, MODE_RED);
        send(controller, TSM_SETMODE, 0, MODE_BRIGHTNESS | MODE_INVERTED);
        const COLORREF kept = colour();
        EXPECT_LE(std::abs(GetRValue(kept) - GetRValue(c)), 1) << std::hex << c;
        EXPECT_LE(std::abs(GetGValue(kept) - GetGValue(c)), 1) << std::hex << c;
        EXPECT_LE(std::abs(GetBValue(kept) - GetBValue(c)), 1) << std::hex << c;
        const LRESULT brightness = send(picker, TSM_GETZ);
        EXPECT_EQ(brightness, tessel::decompose(MODE_BRIGHTNESS, c).z) << std::hex << c;
        EXPECT_EQ(slider_value(), brightness) << std::hex << c;
        EXPECT_EQ(send(slider, TSM_GETMODE), MODE_BRIGHTNESS);
        // Inverted: the brightest value at the top of the strip.
        EXPECT_EQ(marker_row(read_window_pixels(slider)), row_of_position(int(1000 - brightness), 1000))
            << std::hex << c;
    }
}

bool web_safe(COLORREF c) { return GetRValue(c) % 0x33 == 0 && GetGValue(c) % 0x33 == 0 && GetBValue(c) % 0x33 == 0; }

TEST_F(colour_tab, WebPaletteMakesTheSetAnswerAndPaintOnlyWebSafeColours) {
    start_with(RGB(77, 200, 31), MODE_HUE);
    EXPECT_EQ(send(controller, TSM_LOADPALETTE, 0, TESSEL_PALETTE_WEB), 1);
    EXPECT_TRUE(web_safe(colour()));
    EXPECT_EQ(COLORREF(send(picker, TSM_GETCOLOR)), tessel::compose(MODE_HUE, tessel::decompose(MODE_HUE, RGB(77, 200, 31))));
    EXPECT_FALSE(web_safe(COLORREF(send(picker, TSM_GETCOLOR))));
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), colour());

    // The picker's field and the slider's strip are painted snapped.
    const pixel_grid field = read_window_pixels(picker);
    const pixel_grid strip = read_window_pixels(slider);
    int off_palette = 0;
    for (int y = 1; y <= 256; ++y)
        for (int x = 1; x <= 256; ++x) {
            const COLORREF c = field.at(x, y);
            if (c != RGB(0, 0, 0) && c != RGB(255, 255, 255) && !web_safe(c)) ++off_palette;  // the ring aside
        }
    for (int y = 5; y <= 260; ++y)
        for (int x = 9; x <= 64; ++x)
            if (!web_safe(strip.at(x, y))) ++off_palette;
    EXPECT_EQ(off_palette, 0);

    // Dragging reports only snapped colours; the picker's own stay exact.
    send(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    for (int step = 0; step < 40; ++step) send(picker, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 + 6 * step, 20 + 5 * step));
    send(picker, WM_LBUTTONUP, 0, MAKELPARAM(250, 220));
    ASSERT_GE(host_log.entries().size(), 40u);
    int unsnapped_reports = 0;
    for (const logged_message& m : host_log.entries()) unsnapped_reports += !web_safe(COLORREF(m.lparam));
    EXPECT_EQ(unsnapped_reports, 0);
    EXPECT_FALSE(web_safe(COLORREF(send(picker, TSM_GETCOLOR))));
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), colour());

    // The snapped current colour counts as the current one.
    host_log.clear();
    send(controller, TSM_SETCOLOR, 0, LPARAM(colour()));
    EXPECT_TRUE(host_log.entries().empty());
}

// Three sliders and a well linked by their own controller.
struct three_sliders : ::testing::Test {
    loaded_tessel library;
    message_log host_log{{WM_NOTIFY}};
    host_window host{400, 300, &host_log};
    HWND controller = nullptr, well = nullptr, sliders[3] = {};

    void SetUp() override {
        ASSERT_NE(library.module(), nullptr);
        controller = make_control(host.hwnd(), TESSEL_CLASS_CONTROLLER, 0x50000000, 0, 0, 10, 10, 7000);
        well = make_control(host.hwnd(), TESSEL_CLASS_WELL, 0x50000000, 250, 0, 100, 62, 7001);
        for (int i = 0; i < 3; ++i)
            sliders[i] = make_control(host.hwnd(), TESSEL_CLASS_SLIDER, 0x50007200, 10 + 78 * i, 20, 74, 266, 7010 + i);
        ASSERT_TRUE(controller && well && sliders[0] && sliders[1] && sliders[2]);
        send(controller, TSM_SETLINK, 0, 1);
        send(controller, TSM_ATTACH, 0, reinterpret_cast<LPARAM>(well));
        for (int i = 0; i < 3; ++i) send(controller, TSM_ATTACH, WPARAM(i + 1), reinterpret_cast<LPARAM>(sliders[i]));
        send(controller, TSM_SETMODE, 0, MODE_HUE);
        pump_messages();
    }
    LRESULT value(int i) const { return send(sliders[i], TSM_GETVALUE); }
    LRESULT other(int i, int index) const { return send(sliders[i], TSM_GETOTHER, WPARAM(index)); }
    COLORREF colour() const { return COLORREF(send(controller, TSM_GETCOLOR)); }
};

TEST_F(three_sliders, HueModeSpreadsTheColourOverHueSaturationAndBrightness) {
    EXPECT_EQ(send(sliders[0], TSM_GETMODE), MODE_HUE);
    EXPECT_EQ(send(sliders[1], TSM_GETMODE), MODE_SATURATION);
    EXPECT_EQ(send(sliders[2], TSM_GETMODE), MODE_BRIGHTNESS);
    host_log.clear();
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_EQ(value(0), 301);
    EXPECT_EQ(value(1), 1000);
    EXPECT_EQ(value(2), 1000);
    // Each slider's strip is drawn for the other two components.
    EXPECT_EQ(other(0, 0), 1000);
    EXPECT_EQ(other(0, 1), 1000);
    EXPECT_EQ(other(1, 0), 301);
    EXPECT_EQ(other(1, 1), 1000);
    EXPECT_EQ(other(2, 0), 301);
    EXPECT_EQ(other(2, 1), 1000);
    EXPECT_EQ(colour(), tessel::compose_sliders(tessel::family_hsb, 301, 1000, 1000));
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), colour());
}

TEST_F(three_sliders, DraggingOneSliderRedrawsTheOthersAndReportsEachStep) {
    send(controller, TSM_SETCOLOR, 0, LPARAM(orange));
    host_log.clear();
    // Saturation: not inverted, so the top of the strip is 0.
    send(sliders[1], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(36, 132));
    const LRESULT saturation = value(1);
    EXPECT_EQ(saturation, 498);  // (132 - 5) / 255 of 1000, rounded
    EXPECT_EQ(other(0, 0), saturation);
    EXPECT_EQ(other(2, 1), saturation);
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7000, LPARAM(colour())}});
    send(sliders[1], WM_LBUTTONUP, 0, MAKELPARAM(36, 132));
    EXPECT_EQ(colour(), tessel::compose_sliders(tessel::family_hsb, 301, int(saturation), 1000));

    // Page Up on the brightness slider: 100 towards the top.
    host_log.clear();
    send(sliders[2], WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(value(2), 900);
    EXPECT_EQ(other(0, 1), 900);
    EXPECT_EQ(other(1, 1), 900);
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7000, LPARAM(colour())}});
    EXPECT_EQ(COLORREF(send(well, TSM_GETCOLOR)), colour());
}

}  // namespace
