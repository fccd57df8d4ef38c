// The slider driven through its window as the host and the controller
// drive it: the message table, keys, drags with their notifications, and
// the painted strip with its markers.
#include "mouse_input.h"
#include "tessel/core/palette.h"
#include "tessel_session.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

using namespace testing_support;

constexpr DWORD host_style = 0x50007280;  // markers both sides, a = 6, MODE_RED | MODE_INVERTED
constexpr int strip_top = 5, strip_bottom = 260;  // of the host slider
constexpr LPARAM changing = LPARAM(TSN_CHANGING), changed = LPARAM(TSN_CHANGED);

struct slider_test : tessel_fixture {
    HWND slider = nullptr;

    void SetUp() override {
        tessel_fixture::SetUp();
        slider = make(host_style, 74, 266);
        ASSERT_NE(slider, nullptr);
        pump_messages();
        host_log.clear();
    }
    HWND make(DWORD style, int width, int height, int id = 7003) const {
        return host.create_child(TESSEL_CLASS_SLIDER, style | WS_VISIBLE, 20, 20, width, height, id);
    }
    LRESULT get(UINT message, WPARAM wparam = 0) const { return send(slider, message, wparam); }
    void key(WPARAM vk) const { send(slider, WM_KEYDOWN, vk, 0); }
};

TEST_F(slider_test, TheHostStyleMakesAnInvertedRedSliderAtValueZero) {
    EXPECT_EQ(get(TSM_GETMODE), MODE_RED);
    EXPECT_EQ(get(TSM_GETSTYLEFLAGS), 0x7200);
    EXPECT_EQ(get(TSM_GETMIN), 0);
    EXPECT_EQ(get(TSM_GETMAX), 255);
    EXPECT_EQ(get(TSM_GETVALUE), 0);
    EXPECT_EQ(get(TSM_GETOTHER, 0), 0);
    EXPECT_EQ(get(TSM_GETOTHER, 1), 0);
    // Inverted: the value 0 is position 255, the strip's end.
    key(VK_UP);
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7003, changed | 254}});
    EXPECT_EQ(get(TSM_GETVALUE), 1);
}

TEST_F(slider_test, SetModeTakesTheModesRangeAndStepsAndResetsThePosition) {
    struct row {
        LPARAM mode;
        LRESULT get_mode, max, small_step, big_step;
    };
    const row rows[] = {
        {MODE_RED, 0, 255, 1, 10},
        {MODE_BLUE | MODE_INVERTED, 2, 255, 1, 10},
        {MODE_HUE, 3, 3599, 10, 100},
        {MODE_HSL_HUE | MODE_INVERTED, 6, 3599, 10, 100},
        {MODE_SATURATION, 4, 1000, 10, 100},
        {MODE_LIGHTNESS | MODE_INVERTED, 7, 1000, 10, 100},
        {MODE_HSL_SATURATION, 8, 1000, 10, 100},
        // MODE_PLAIN keeps the range and steps of the mode before.
        {MODE_PLAIN | MODE_INVERTED, 9, 1000, 10, 100},
        // Bits above the mode byte are no part of it.
        {0x100 | MODE_GREEN, 1, 255, 1, 10},
    };
    for (const auto& r : rows) {
        send(slider, TSM_SETOTHER, 0, 7);
        send(slider, TSM_SETMODE, 0, r.mode);
        const bool inverted = (r.mode & MODE_INVERTED) != 0;
        EXPECT_EQ(get(TSM_GETMODE), r.get_mode) << r.mode;
        EXPECT_EQ(get(TSM_GETMIN), 0) << r.mode;
        EXPECT_EQ(get(TSM_GETMAX), r.max) << r.mode;
        EXPECT_EQ(get(TSM_GETVALUE), 0) << r.mode;
        EXPECT_EQ(get(TSM_GETOTHER, 0), 0) << r.mode;
        // One small step, then one big step, away from the value 0: Up and
        // Page Up when inverted (the marker starts at the strip's end).
        key(inverted ? VK_UP : VK_DOWN);
        EXPECT_EQ(get(TSM_GETVALUE), r.small_step) << r.mode;
        key(inverted ? VK_PRIOR : VK_NEXT);
        EXPECT_EQ(get(TSM_GETVALUE), r.small_step + r.big_step) << r.mode;
    }
    // Modes above 9 are ignored, with or without MODE_INVERTED.
    send(slider, TSM_SETVALUE, 0, 50);
    for (LPARAM bad : {LPARAM(10), LPARAM(0x7F), LPARAM(0x8A), LPARAM(-1)}) {
        send(slider, TSM_SETMODE, 0, bad);
        EXPECT_EQ(get(TSM_GETMODE), 1) << bad;
        EXPECT_EQ(get(TSM_GETVALUE), 50) << bad;
    }
}

TEST_F(slider_test, SetValueStoresThePositionClampedIntoTheRange) {
    struct row { LPARAM mode, value; LRESULT result; };
    const row rows[] = {
        {MODE_RED | MODE_INVERTED, 300, 255},  // position -45 clamped to 0
        {MODE_RED, 300, 255},
        {MODE_RED, -5, 0},
        {MODE_RED | MODE_INVERTED, -5, 0},
        {MODE_RED | MODE_INVERTED, 100, 100},
        {MODE_HUE | MODE_INVERTED, 1200, 1200},
        {MODE_HUE, INT_MAX, 3599},
        {MODE_HUE | MODE_INVERTED, INT_MIN, 0},
        {MODE_BRIGHTNESS, 1000, 1000},
    };
    for (const auto& r : rows) {
        send(slider, TSM_SETMODE, 0, r.mode);
        EXPECT_EQ(send(slider, TSM_SETVALUE, 0, r.value), 0);
        EXPECT_EQ(get(TSM_GETVALUE), r.result) << r.mode << " " << r.value;
    }
    EXPECT_TRUE(host_log.entries().empty());  // messages never notify
}

TEST_F(slider_test, SetOtherAcceptsOnlyIndexZeroOrOneWithinTheModesLimit) {
    struct row { LPARAM mode; WPARAM index; LPARAM value; bool accepted; };
    const row rows[] = {
        {MODE_HUE, 0, 1001, false},          {MODE_HUE, 0, 1000, true},
        {MODE_HUE, 1, 1000, true},           {MODE_HSL_HUE, 0, 1001, false},
        {MODE_SATURATION, 0, 3599, true},    {MODE_SATURATION, 1, 3599, false},
        {MODE_SATURATION, 0, 3600, false},   {MODE_LIGHTNESS | MODE_INVERTED, 0, 3599, true},
        {MODE_RED, 1, 255, true},            {MODE_RED, 1, 256, false},
        {MODE_RED, 0, -1, false},            {MODE_GREEN, 2, 5, false},
        {MODE_BLUE, WPARAM(-1), 5, false},   {MODE_PLAIN, 0, 5, false},
        {MODE_RED, 0, LPARAM(INT_MIN), false},
    };
    for (const auto& r : rows) {
        send(slider, TSM_SETMODE, 0, r.mode);
        EXPECT_EQ(send(slider, TSM_SETOTHER, r.index, r.value), 0);
        const LRESULT expected = r.accepted ? r.value : 0;
        EXPECT_EQ(get(TSM_GETOTHER, r.index), r.index < 2 ? expected : 0) << r.mode << " " << r.index << " " << r.value;
        EXPECT_EQ(get(TSM_GETOTHER, r.index ? 0 : 1), 0);
    }
    EXPECT_TRUE(host_log.entries().empty());
}

TEST_F(slider_test, KeysStepThePositionAndNotifyItWithChanged) {
    send(slider, TSM_SETMODE, 0, MODE_HUE);
    for (WPARAM vk : {WPARAM(VK_DOWN), WPARAM(VK_NEXT), WPARAM(VK_UP), WPARAM(VK_PRIOR), WPARAM(VK_PRIOR),
                      WPARAM(VK_LEFT), WPARAM(VK_END), WPARAM(VK_RIGHT), WPARAM(VK_HOME), WPARAM(VK_SPACE),
                      WPARAM('A')})
        key(vk);
    // Keys that would leave the range, or do not move, are silent.
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7003, changed | 10},
                               {WM_NOTIFY, check_lparam, 0, changed | 110},
                               {WM_NOTIFY, check_lparam, 0, changed | 100},
                               {WM_NOTIFY, check_lparam, 0, changed | 0},
                               {WM_NOTIFY, check_lparam, 0, changed | 3599},
                               {WM_NOTIFY, check_lparam, 0, changed | 0}});
    // With a notify target the same goes there as TSM_CHILDNOTIFY.
    message_log target_log({TSM_CHILDNOTIFY, WM_NOTIFY});
    host_window target(50, 50, &target_log);
    send(slider, TSM_SETNOTIFYTARGET, 0, LPARAM(target.hwnd()));
    host_log.clear();
    key(VK_END);
    EXPECT_TRUE(host_log.entries().empty());
    EXPECT_SEQUENCE(target_log, {{TSM_CHILDNOTIFY, check_wparam | check_lparam, 7003, changed | 3599}});
}

TEST_F(slider_test, AReversedRangeTurnsTheKeysAndTheDragRounding) {
    send(slider, TSM_SETMODE, 0, MODE_RED);
    send(slider, TSM_SETVALUE, 0, 100);
    send(slider, TSM_SETMIN, 0, 300);
    EXPECT_EQ(get(TSM_GETMIN), 300);
    EXPECT_EQ(get(TSM_GETMAX), 255);
    EXPECT_EQ(get(TSM_GETVALUE), 255);  // clamped into 255..300
    key(VK_UP);                         // towards the strip's start: up to 300
    key(VK_PRIOR);
    key(VK_HOME);
    key(VK_NEXT);
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_lparam, 0, changed | 256},
                               {WM_NOTIFY, check_lparam, 0, changed | 266},
                               {WM_NOTIFY, check_lparam, 0, changed | 300},
                               {WM_NOTIFY, check_lparam, 0, changed | 290}});
    // Three pixels down the strip is 300 - 45 x 3 / 255 = 299.47, which
    // rounds away from min: 299 (rounding with +0.5 would give 300).
    host_log.clear();
    press(slider, 30, strip_top + 3);
    EXPECT_EQ(get(TSM_GETVALUE), 299);
    move(slider, 30, strip_bottom);
    EXPECT_EQ(get(TSM_GETVALUE), 255);
    release(slider, 30, strip_bottom);
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_lparam, 0, changing | 299},
                               {WM_NOTIFY, check_lparam, 0, changing | 255},
                               {WM_NOTIFY, check_lparam, 0, changed | 255}});
}

TEST_F(slider_test, DragNotifiesEachChangedPositionThenChangedOnRelease) {
    // Host slider, inverted: the strip's top is position 0, value 255.
    press(slider, 30, strip_top);
    EXPECT_EQ(GetCapture(), slider);
    EXPECT_EQ(GetFocus(), slider);
    EXPECT_EQ(get(TSM_GETVALUE), 255);
    move(slider, 40, strip_top);      // same position: silent
    move(slider, 40, strip_top + 1);  // position 1
    key(VK_END);                      // keys wait while dragging
    move(slider, 40, -500);           // clamped to the strip's start
    move(slider, 40, 32767);          // and its end
    release(slider, 40, 32767);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(get(TSM_GETVALUE), 0);
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7003, changing | 0},
                               {WM_NOTIFY, check_lparam, 0, changing | 1},
                               {WM_NOTIFY, check_lparam, 0, changing | 0},
                               {WM_NOTIFY, check_lparam, 0, changing | 255},
                               {WM_NOTIFY, check_lparam, 0, changed | 255}});

    // A press outside the active rectangle only takes the focus.
    host_log.clear();
    SetFocus(host.hwnd());
    press(slider, 73, 100);
    release(slider, 73, 100);
    EXPECT_EQ(GetFocus(), slider);
    EXPECT_EQ(get(TSM_GETVALUE), 0);
    EXPECT_TRUE(host_log.entries().empty());
}

// The row of a vertical marker's middle in a column inside its triangle.
int marker_row(const pixel_grid& px, int column) {
    int first = -1, last = -1;
    for (int y = 0; y < px.height; ++y)
        if (px.at(column, y) == GetSysColor(COLOR_WINDOW)) {
            if (first < 0) first = y;
            last = y;
        }
    return first < 0 ? -1 : (first + last) / 2;
}

TEST_F(slider_test, WithoutAControlIdNothingIsEverNotified) {
    HWND silent = make(host_style, 74, 266, 0);
    ASSERT_NE(silent, nullptr);
    send(silent, TSM_SETNOTIFYTARGET, 0, LPARAM(host.hwnd()));
    message_log everything({WM_NOTIFY, TSM_CHILDNOTIFY});
    host.set_log(&everything);
    drag(silent, 30, 5, 30, 200);
    send(silent, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(send(silent, TSM_GETVALUE), 255);
    EXPECT_TRUE(everything.entries().empty());
    host.set_log(&host_log);
}

TEST_F(slider_test, StyleFlagsTakeEffectAtTheNextResize) {
    // Only bits 8..15 are layout flags: markers before, nothing after.
    EXPECT_EQ(send(slider, TSM_SETSTYLEFLAGS, 0, 0x12345), 0);
    EXPECT_EQ(get(TSM_GETSTYLEFLAGS), 0x2300);
    send(slider, TSM_SETVALUE, 0, 255);  // position 0: the top
    EXPECT_EQ(marker_row(read_window_pixels(slider), 71), strip_top);  // still laid out as made
    SetWindowPos(slider, nullptr, 0, 0, 75, 266, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(slider, nullptr, 0, 0, 74, 266, SWP_NOMOVE | SWP_NOZORDER);
    const pixel_grid px = read_window_pixels(slider);
    // The right markers are gone and the strip reaches into their margin.
    EXPECT_EQ(marker_row(px, 71), -1);
    EXPECT_EQ(px.at(71, 100), px.at(36, 100));
    EXPECT_EQ(marker_row(px, 2), strip_top);
}

TEST_F(slider_test, ARangeOfOneValueStoresMinAndNeverDividesByZero) {
    send(slider, TSM_SETMODE, 0, MODE_RED);
    send(slider, TSM_SETMIN, 0, 100);
    send(slider, TSM_SETMAX, 0, 100);
    EXPECT_EQ(get(TSM_GETVALUE), 100);
    drag(slider, 30, 200, 30, 30);
    key(VK_DOWN);
    EXPECT_EQ(get(TSM_GETVALUE), 100);
    // No position ever changed, so only the release reports.
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_lparam, 0, changed | 100}});
    // The marker shows at the strip's start.
    const pixel_grid px = read_window_pixels(slider);
    EXPECT_EQ(px.at(5, strip_top), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(px.at(2, strip_top), GetSysColor(COLOR_WINDOW));
}

TEST_F(slider_test, HostSliderPaintsValueZeroAtTheBottomWithMarkersAtTheValue) {
    send(slider, TSM_SETVALUE, 0, 200);  // position 55
    const pixel_grid px = read_window_pixels(slider);
    ASSERT_EQ(px.width, 74);
    ASSERT_EQ(px.height, 266);
    // Red rises from the bottom row (value 0) to the top (255), one colour per row.
    for (int x : {9, 36, 64}) {
        EXPECT_EQ(px.at(x, strip_bottom), RGB(0, 0, 0)) << x;
        EXPECT_EQ(px.at(x, strip_bottom - 100), RGB(100, 0, 0)) << x;
        EXPECT_EQ(px.at(x, strip_top), RGB(255, 0, 0)) << x;
    }
    // The grey outline just around the strip; the button face around it.
    const COLORREF grey = RGB(100, 100, 100), face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(px.at(8, 100), grey);
    EXPECT_EQ(px.at(65, 100), grey);
    EXPECT_EQ(px.at(36, 4), grey);
    EXPECT_EQ(px.at(36, 261), grey);
    EXPECT_EQ(px.at(7, 100), face);
    EXPECT_EQ(px.at(36, 0), face);
    // Both markers point at row 5 + 55; the left one's tip is at x = 5.
    EXPECT_EQ(marker_row(px, 2), 60);
    EXPECT_EQ(marker_row(px, 71), 60);
    EXPECT_EQ(px.at(5, 60), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(px.at(68, 60), GetSysColor(COLOR_WINDOWTEXT));

    // The other components colour the strip.
    send(slider, TSM_SETOTHER, 0, 255);
    send(slider, TSM_SETOTHER, 1, 64);
    const pixel_grid other = read_window_pixels(slider);
    EXPECT_EQ(other.at(36, strip_bottom), RGB(0, 255, 64));
    EXPECT_EQ(other.at(36, strip_top), RGB(255, 255, 64));
}

TEST_F(slider_test, StripOrientationAndReversalFollowFlagsAndInversion) {
    // Where the colour of value 0 (black in MODE_RED) and the marker of
    // value 0 lie: at the strip's start (top or left) or its end.
    struct row {
        const char* name;
        DWORD style;
        int width, height;
        bool black_at_start, marker_at_start;
    };
    const row rows[] = {
        {"host: inverted, reverse ignored", 0x7200 | MODE_RED | MODE_INVERTED, 74, 266, false, false},
        {"vertical reversed", 0x7200 | MODE_RED, 74, 266, true, true},
        {"vertical plain", 0x3200 | MODE_RED, 74, 266, false, true},
        {"horizontal", 0xB200 | MODE_RED, 266, 74, true, true},
        {"horizontal inverted", 0xB200 | MODE_RED | MODE_INVERTED, 266, 74, false, false},
        {"horizontal reversed", 0xF200 | MODE_RED, 266, 74, false, true},
    };
    DestroyWindow(slider);  // it would overlap the ones made here
    for (const auto& r : rows) {
        HWND s = make(r.style, r.width, r.height, 7010);
        ASSERT_NE(s, nullptr) << r.name;
        const pixel_grid px = read_window_pixels(s);
        const bool horizontal = r.width > r.height;
        // Strip from 5 to 260 along, 9 to 64 across; markers tip at 5 across.
        auto strip_pixel = [&](int along) { return horizontal ? px.at(along, 36) : px.at(36, along); };
        auto marker_inside = [&](int along) { return horizontal ? px.at(along, 2) : px.at(2, along); };
        const int start = 5, end = 260;
        EXPECT_EQ(strip_pixel(r.black_at_start ? start : end), RGB(0, 0, 0)) << r.name;
        EXPECT_EQ(strip_pixel(r.black_at_start ? end : start), RGB(255, 0, 0)) << r.name;
        EXPECT_EQ(marker_inside(r.marker_at_start ? start : end), GetSysColor(COLOR_WINDOW)) << r.name;
        EXPECT_EQ(marker_inside(r.marker_at_start ? end : start), GetSysColor(COLOR_BTNFACE)) << r.name;
        DestroyWindow(s);
    }
}

TEST_F(slider_test, APaletteMapSnapsTheStripAndClearingItRestoresIt) {
    static tessel::palette_map grid;
    tessel::build_grid_map(grid);
    send(slider, TSM_SETPALETTEMAP, 0, LPARAM(&grid));
    const int row_of_100 = strip_bottom - 100;
    EXPECT_EQ(read_window_pixels(slider).at(36, row_of_100), RGB(96, 0, 0));
    send(slider, TSM_SETPALETTEMAP, 0, 0);
    EXPECT_EQ(read_window_pixels(slider).at(36, row_of_100), RGB(100, 0, 0));
    EXPECT_TRUE(host_log.entries().empty());
}

TEST_F(slider_test, PlainModeShowsTheButtonFaceInsideTheFrameAndKeepsItsMarker) {
    send(slider, TSM_SETMODE, 0, MODE_PLAIN);
    const pixel_grid px = read_window_pixels(slider);
    for (int y : {strip_top, 130, strip_bottom}) EXPECT_EQ(px.at(36, y), GetSysColor(COLOR_BTNFACE)) << y;
    EXPECT_EQ(px.at(8, 100), RGB(100, 100, 100));
    EXPECT_EQ(marker_row(px, 2), strip_top);  // not inverted: position 0 at the top
}

// A grandparent whose printed picture is a colour code of each point.
LRESULT CALLBACK pattern_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PRINTCLIENT) {
        const BYTE blue = BYTE(GetWindowLongPtrW(window, GWLP_USERDATA));
        HDC dc = reinterpret_cast<HDC>(wparam);
        for (int y = 0; y < 300; ++y)
            for (int x = 270; x < 350; ++x) SetPixelV(dc, x, y, RGB(x & 0xFF, y & 0xFF, blue));
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool themed() {
    HMODULE uxtheme = LoadLibraryW(L"uxtheme.dll");
    if (!uxtheme) return false;
    auto is_themed = reinterpret_cast<BOOL(WINAPI*)()>(reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "IsAppThemed")));
    const bool result = is_themed && is_themed();
    FreeLibrary(uxtheme);
    return result;
}

TEST_F(slider_test, BackgroundComesOnceFromTheGrandparentsPictureWhenThemed) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = pattern_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"slider_test_pattern";
    RegisterClassW(&wc);
    HWND grandparent = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 450, 350, host.hwnd(),
                                       nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(grandparent, GWLP_USERDATA, 77);
    HWND pane = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 440, 340, grandparent, nullptr,
                                nullptr, nullptr);
    HWND s = CreateWindowExA(0, TESSEL_CLASS_SLIDER, "", host_style, 100, 10, 74, 266, pane,
                             reinterpret_cast<HMENU>(INT_PTR(7003)), nullptr, nullptr);
    ASSERT_NE(s, nullptr);
    const bool with_theme = themed();
    auto expect_background = [&](BYTE blue) {
        const pixel_grid px = read_window_pixels(s);
        // Slider point (x, y) shows the grandparent's (277 + x, 28 + y).
        for (auto [x, y] : {std::pair{0, 0}, {7, 265}, {70, 100}, {30, 1}, {30, 264}}) {
            const COLORREF want = with_theme ? RGB((277 + x) & 0xFF, (28 + y) & 0xFF, blue) : GetSysColor(COLOR_BTNFACE);
            EXPECT_EQ(px.at(x, y), want) << x << "," << y << (with_theme ? " themed" : " unthemed");
        }
        EXPECT_EQ(px.at(8, 100), RGB(100, 100, 100));  // the frame is drawn over it
    };
    expect_background(77);
    // Captured once: a later change of the grandparent's picture is not seen.
    SetWindowLongPtrW(grandparent, GWLP_USERDATA, 99);
    expect_background(77);
    DestroyWindow(grandparent);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

TEST_F(slider_test, ResizesWithoutAUsableSizeKeepThePicture) {
    const pixel_grid before = read_window_pixels(slider);
    // SWP_NOSIZE records carry whatever numbers the caller passed.
    SetWindowPos(slider, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(slider, nullptr, 20, 20, 5, 5, SWP_NOSIZE | SWP_NOZORDER);
    send(slider, WM_SIZE, SIZE_RESTORED, 0);
    WINDOWPOS empty = {};
    empty.flags = SWP_NOSIZE | SWP_NOMOVE;
    send(slider, WM_WINDOWPOSCHANGING, 0, LPARAM(&empty));
    EXPECT_EQ(read_window_pixels(slider).pixels, before.pixels);
    // A real size of nothing, painted, then the old size again.
    SetWindowPos(slider, nullptr, 0, 0, 0, 266, SWP_NOMOVE | SWP_NOZORDER);
    RedrawWindow(slider, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SetWindowPos(slider, nullptr, 0, 0, 74, 0, SWP_NOMOVE | SWP_NOZORDER);
    RedrawWindow(slider, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SetWindowPos(slider, nullptr, 0, 0, 74, 266, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(read_window_pixels(slider).pixels, before.pixels);
    // Too small for its markers: nothing to drag along, nothing breaks.
    SetWindowPos(slider, nullptr, 0, 0, 6, 4, SWP_NOMOVE | SWP_NOZORDER);
    drag(slider, 2, 2, 3, 3);
    read_window_pixels(slider);
    EXPECT_EQ(get(TSM_GETMAX), 255);
}

TEST_F(slider_test, TheHostsDpiScalesTheFramesEndsAndTheMarkers) {
    host_window tall(300, 600);
    for (int dpi : {96, 120, 144, 168, 192}) {
        SCOPED_TRACE(dpi);
        // The host's slider as the program lays it out at this DPI.
        const int width = MulDiv(268 + 74, dpi, 96) - MulDiv(268, dpi, 96), height = MulDiv(266, dpi, 96);
        HWND s = tall.create_child(TESSEL_CLASS_SLIDER, host_style | WS_VISIBLE, 0, 0, width, height, 7003);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(send(s, TSM_SETDPI, dpi), dpi);
        send(s, TSM_SETVALUE, 0, 128);
        const pixel_grid px = read_window_pixels(s);
        // The frame's top and bottom lines lie where the picker field's do.
        const COLORREF grey = RGB(100, 100, 100);
        const int end_inset = MulDiv(4, dpi, 96);
        EXPECT_EQ(colour_rows(px, width / 2, grey), std::pair(end_inset, height - 1 - end_inset));
        // Left of the frame's line, a left marker, tip right: a wide and
        // 2a - 1 high.
        const int a = MulDiv(6, dpi, 96);
        const extent marker = colour_extent(px, GetSysColor(COLOR_WINDOWTEXT), first_column(px, height / 2, grey));
        EXPECT_EQ(marker.width, a);
        EXPECT_EQ(marker.height, 2 * a - 1);
        DestroyWindow(s);
    }
}

TEST_F(slider_test, ADpiOfZeroMeans96AndOneOutOfRangeIsRefused) {
    const pixel_grid at_96 = read_window_pixels(slider);
    EXPECT_EQ(send(slider, TSM_SETDPI, 144), 144);
    const pixel_grid at_144 = read_window_pixels(slider);
    EXPECT_NE(at_144.pixels, at_96.pixels);
    for (WPARAM refused : {WPARAM(TESSEL_DPI_MIN - 1), WPARAM(TESSEL_DPI_MAX + 1), WPARAM(-1)}) {
        EXPECT_EQ(send(slider, TSM_SETDPI, refused), 0) << refused;
        EXPECT_EQ(read_window_pixels(slider).pixels, at_144.pixels) << refused;
    }
    EXPECT_EQ(send(slider, TSM_SETDPI, 0), 96);
    EXPECT_EQ(read_window_pixels(slider).pixels, at_96.pixels);
    EXPECT_EQ(send(slider, TSM_SETDPI, TESSEL_DPI_MAX), TESSEL_DPI_MAX);
    EXPECT_EQ(send(slider, TSM_SETDPI, 96), 96);
    EXPECT_EQ(read_window_pixels(slider).pixels, at_96.pixels);
    EXPECT_EQ(host_log.count(WM_NOTIFY), 0u) << "the DPI is never notified";
}

TEST_F(slider_test, RandomMessagesAndInputLeaveTheSliderConsistent) {
    std::mt19937 random(20240601);
    const UINT messages[] = {TSM_SETNOTIFYTARGET, TSM_CLEARNOTIFYTARGET, TSM_LOADPALETTE, TSM_GETMODE, TSM_SETMODE,
                             TSM_GETOTHER, TSM_SETOTHER, TSM_GETSTYLEFLAGS, TSM_SETSTYLEFLAGS, TSM_GETCOLOR,
                             TSM_SETCOLOR, TSM_GETVALUE, TSM_SETVALUE, TSM_GETMIN, TSM_SETMIN, TSM_GETMAX,
                             TSM_SETMAX, TSM_CHILDNOTIFY, TSM_ATTACH, WM_USER + 40, WM_KEYDOWN, WM_LBUTTONDOWN,
                             WM_MOUSEMOVE, WM_LBUTTONUP, WM_SIZE};
    auto parameter = [&]() -> LONG_PTR {
        switch (random() % 8) {
            case 0: return 0;
            case 1: return 1;
            case 2: return -1;
            case 3: return LONG_PTR(random() % 4000);
            case 4: return -LONG_PTR(random() % 4000);
            case 5: return INT_MAX;
            case 6: return INT_MIN;
            default: return LONG_PTR(random());
        }
    };
    // Largest other components by mode; MODE_PLAIN accepts none.
    const LRESULT other_limits[10][2] = {{255, 255},   {255, 255},   {255, 255},   {1000, 1000}, {3599, 1000},
                                         {3599, 1000}, {1000, 1000}, {3599, 1000}, {3599, 1000}, {0, 0}};
    for (int i = 0; i < 4000; ++i) {
        const UINT message = messages[random() % (sizeof messages / sizeof messages[0])];
        LONG_PTR wparam = parameter(), lparam = parameter();
        if (message == TSM_SETNOTIFYTARGET) lparam = random() % 2 ? LONG_PTR(host.hwnd()) : 0;
        if (message == WM_KEYDOWN) wparam = VK_PRIOR + random() % 8;  // Page Up .. Down
        if (message == WM_SIZE) lparam = MAKELPARAM(random() % 120, random() % 300);
        if (message == TSM_CHILDNOTIFY) lparam = 0;
        send(slider, message, WPARAM(wparam), LPARAM(lparam));
        if (i % 200 == 0) UpdateWindow(slider);

        const LRESULT mode = get(TSM_GETMODE), min = get(TSM_GETMIN), max = get(TSM_GETMAX);
        const LRESULT value = get(TSM_GETVALUE);
        ASSERT_GE(mode, 0);
        ASSERT_LE(mode, 9);
        // The value is the position, or max less the position when inverted.
        const long long lo = std::min(min, max), hi = std::max(min, max);
        const bool plain = value >= lo && value <= hi;
        const bool inverted = (long long)max - value >= lo && (long long)max - value <= hi;
        ASSERT_TRUE(plain || inverted) << "step " << i << ": value " << value << " in " << min << ".." << max;
        for (WPARAM index : {0, 1}) {
            const LRESULT other = get(TSM_GETOTHER, index);
            ASSERT_GE(other, 0) << i;
            ASSERT_LE(other, other_limits[mode][index]) << i;
        }
        ASSERT_EQ(get(TSM_GETOTHER, 2), 0);
        ASSERT_EQ(get(TSM_GETSTYLEFLAGS) & ~0xFF00, 0) << i;
    }
    send(slider, WM_LBUTTONUP, 0, 0);
    for (const auto& entry : host_log.entries()) {
        const auto flag = uint32_t(entry.lparam) & TSN_FLAGS;
        EXPECT_TRUE(flag == TSN_CHANGING || flag == TSN_CHANGED) << std::hex << entry.lparam;
    }
    EXPECT_TRUE(IsWindow(slider));
    read_window_pixels(slider);
}

}  // namespace
