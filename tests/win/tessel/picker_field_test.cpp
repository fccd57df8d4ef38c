// The picker keeps its field between paints: a drag moves only the ring,
// and only the field's inputs refill it. The classes are registered from
// this program, so the picker's own count of fills can be read.
#include "host_window.h"
#include "tessel/core/palette.h"
#include "tessel/core/strips.h"
#include "tessel/library.h"
#include "tessel/picker.h"
#include "tessel/tessel.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace testing_support;

struct picker_field_test : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(tessel::register_classes(GetModuleHandleW(nullptr))); }
    static void TearDownTestSuite() { tessel::unregister_classes(GetModuleHandleW(nullptr)); }

    host_window host{600, 400};
    HWND picker = host.create_child(TESSEL_CLASS_PICKER, WS_VISIBLE | 0x08, 4, 4, 258, 258, 7002);

    void SetUp() override {
        ASSERT_NE(picker, nullptr);
        pump_messages();
    }

    LRESULT send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
        return SendMessageA(picker, message, wparam, lparam);
    }
    void move(int x, int y) const { send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }

    // Field fills while fn runs and the picker then paints what it must.
    int fills_during(const std::function<void()>& fn) {
        UpdateWindow(picker);
        const int before = tessel::field_fills_of(picker);
        fn();
        UpdateWindow(picker);
        return tessel::field_fills_of(picker) - before;
    }

    // What the screen shows now, without asking for a repaint.
    pixel_grid on_screen() const {
        HDC dc = GetDC(picker);
        pixel_grid grid = read_dc_pixels(dc, 258, 258);
        ReleaseDC(picker, dc);
        return grid;
    }
};

TEST_F(picker_field_test, DragsKeysAndRingMovesNeverRefillTheField) {
    send(TSM_SETMODE, 0, MODE_HUE);
    send(TSM_SETCOLOR, 0, LPARAM(RGB(40, 160, 200)));
    EXPECT_EQ(fills_during([&] {
                  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 200));
                  for (int i = 0; i < 20; ++i) {
                      move(20 + 11 * i, 200 - 9 * i);
                      UpdateWindow(picker);
                  }
                  move(400, -50);  // outside: the ring stays on the border
                  send(WM_LBUTTONUP, 0, MAKELPARAM(400, -50));
              }),
              0);
    EXPECT_EQ(fills_during([&] {
                  send(WM_KEYDOWN, VK_LEFT);
                  send(WM_KEYDOWN, VK_HOME);
                  send(TSM_SETX, 0, 500);
                  send(TSM_SETY, 0, 30);
                  send(TSM_SETZ, 0, 99999);  // out of range: nothing changes
                  send(WM_SETFOCUS);
                  InvalidateRect(picker, nullptr, FALSE);
              }),
              0);
}

TEST_F(picker_field_test, EachInputOfTheFieldRefillsItOnce) {
    auto map = std::make_unique<tessel::palette_map>();
    tessel::build_map(*map, tessel::web_palette());
    struct change {
        const char* name;
        std::function<void()> make;
    };
    const change changes[] = {
        {"z", [&] { send(TSM_SETZ, 0, 100); }},
        {"z through a colour", [&] { send(TSM_SETCOLOR, 0, LPARAM(RGB(7, 8, 9))); }},
        {"mode", [&] { send(TSM_SETMODE, 0, MODE_LIGHTNESS); }},
        {"z in another mode", [&] { send(TSM_SETZ, 0, 640); }},
        {"size", [&] { SetWindowPos(picker, nullptr, 0, 0, 200, 180, SWP_NOMOVE | SWP_NOZORDER); }},
        {"palette map given", [&] { send(TSM_SETPALETTEMAP, 0, reinterpret_cast<LPARAM>(map.get())); }},
        {"palette map withdrawn", [&] { send(TSM_SETPALETTEMAP, 0, 0); }},
        {"system colours", [&] { send(WM_SYSCOLORCHANGE); }},
    };
    for (const change& c : changes) EXPECT_EQ(fills_during(c.make), 1) << c.name;
}

TEST_F(picker_field_test, AMapRebuiltAtTheSameAddressIsDrawnAnew) {
    // A map freed and another made in its place share the address; the
    // picker must still draw the new one's colours.
    auto map = std::make_unique<tessel::palette_map>();
    send(TSM_SETMODE, 0, MODE_SATURATION);
    send(TSM_SETZ, 0, 800);
    auto field_with = [&](const tessel::palette_map& m) {
        std::vector<tessel::pixel> out(258 * 258, 0);
        tessel::fill_field(MODE_SATURATION, 800, {1, 1, 256, 256}, tessel::top_down_view(out.data(), 258, 258), &m);
        return out;
    };
    auto differences = [&](const std::vector<tessel::pixel>& field) {
        const pixel_grid px = read_window_pixels(picker);
        int count = 0;
        for (int y = 1; y <= 256; ++y)
            for (int x = 30; x <= 256; ++x)  // clear of the ring at the field's bottom-left
                count += px.at(x, y) != tessel::from_pixel(field[size_t(y) * 258 + x]);
        return count;
    };
    for (const auto& entries : {tessel::web_palette(), tessel::system_palette()}) {
        tessel::build_map(*map, entries);
        send(TSM_SETPALETTEMAP, 0, reinterpret_cast<LPARAM>(map.get()));
        EXPECT_EQ(differences(field_with(*map)), 0);
    }
    send(TSM_SETPALETTEMAP, 0, 0);
}

TEST_F(picker_field_test, ADragStepRepaintsOnlyTheRingsOldAndNewPlaces) {
    // MODE_RED over a 256-pixel field: the ring's centre is the point.
    send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 200));
    UpdateWindow(picker);
    move(30, 190);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetUpdateRgn(picker, region, FALSE), ERROR);
    RECT box;
    GetRgnBox(region, &box);
    DeleteObject(region);
    // Old ring around (20, 200), new around (30, 190), a pixel to spare.
    EXPECT_EQ(box.left, 14);
    EXPECT_EQ(box.top, 184);
    EXPECT_EQ(box.right, 37);
    EXPECT_EQ(box.bottom, 207);
    // The partial repaints leave the same picture as a whole one.
    for (int i = 0; i < 12; ++i) {
        move(30 + 17 * i, 190 - 13 * i);
        UpdateWindow(picker);
    }
    send(WM_LBUTTONUP, 0, MAKELPARAM(217, 34));
    UpdateWindow(picker);
    const pixel_grid partial = on_screen();
    EXPECT_EQ(partial.pixels, read_window_pixels(picker).pixels);
}

}  // namespace
