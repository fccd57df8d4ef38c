// Capture mode over a window painting a known pattern across the whole
// screen: the screen is read back and compared with the pattern, the
// not-xor frame round the area and the lens magnifying it.
#include "host_window.h"
#include "monitors.h"
#include "pattern_window.h"
#include "ruler/capture_mode.h"
#include "ui/dpi.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace corvelle {
std::ostream& operator<<(std::ostream& os, const pixel_rect& r) {
    return os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}
}  // namespace corvelle

namespace {

// As the program's manifest makes it: every size below is in screen pixels.
[[maybe_unused]] const bool dpi_aware = SetProcessDPIAware();

using namespace corvelle;
using testing_support::pattern;
using testing_support::pattern_window;
using testing_support::pixel_grid;
using testing_support::pump_messages;


// R2_NOTXORPEN with the #646464 pen, per channel.
COLORREF not_xor_grey(COLORREF c) {
    return RGB(BYTE(~(0x64 ^ GetRValue(c))), BYTE(~(0x64 ^ GetGValue(c))), BYTE(~(0x64 ^ GetBValue(c))));
}

bool inside(const pixel_rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
pixel_rect grown(const pixel_rect& r, int by = 1) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }
bool on_ring_round(const pixel_rect& r, int x, int y) { return inside(grown(r), x, y) && !inside(r, x, y); }
bool on_ring_of(const pixel_rect& outer, int x, int y) { return inside(outer, x, y) && !inside(grown(outer, -1), x, y); }

// The frame's outer rectangle: one pixel outside the area, but a side
// whose line there is not wholly on the monitors lies on the area's own
// edge pixels instead, so that it shows.
pixel_rect frame_round(const pixel_rect& a) {
    static const std::vector<RECT> monitors = testing_support::monitor_rects();
    auto shows = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (!testing_support::on_a_monitor(monitors, x, y)) return false;
        return true;
    };
    return {shows(a.left - 1, a.top, a.left, a.bottom) ? a.left - 1 : a.left,
            shows(a.left, a.top - 1, a.right, a.top) ? a.top - 1 : a.top,
            shows(a.right, a.top, a.right + 1, a.bottom) ? a.right + 1 : a.right,
            shows(a.left, a.bottom, a.right, a.bottom + 1) ? a.bottom + 1 : a.bottom};
}

// What the screen should show in capture mode: the pattern, the grey
// not-xor frame round the area, and the lens with its black frame showing
// the area magnified.
struct scene {
    std::optional<pixel_rect> area;
    std::optional<pixel_rect> lens;
};

// The lens's source pixel. A whole factor replicates each source pixel
// into a block exactly; otherwise the stretch may round either way inside
// the lens, so the neighbours count too, but its first and last rows and
// columns show the area's own edges.
bool lens_pixel_matches(COLORREF seen, const pixel_rect& lens, const pixel_rect& area, int x, int y) {
    const int dw = lens.right - lens.left, sw = area.right - area.left;
    const int dh = lens.bottom - lens.top, sh = area.bottom - area.top;
    const int sx = (x - lens.left) * sw / dw, sy = (y - lens.top) * sh / dh;
    const int slack_x = dw % sw == 0 || x == lens.left || x == lens.right - 1 ? 0 : 1;
    const int slack_y = dh % sh == 0 || y == lens.top || y == lens.bottom - 1 ? 0 : 1;
    for (int ny = sy - slack_y; ny <= sy + slack_y; ++ny)
        for (int nx = sx - slack_x; nx <= sx + slack_x; ++nx)
            if (nx >= 0 && nx < sw && ny >= 0 && ny < sh && seen == pattern(area.left + nx, area.top + ny))
                return true;
    return false;
}

// g holds the screen from (left, top); the scene is in screen coordinates.
std::string mismatches(const pixel_grid& g, const scene& s, int left = 0, int top = 0) {
    const pixel_rect frame = s.area ? frame_round(*s.area) : pixel_rect{0, 0, 0, 0};
    int wrong = 0;
    char first[128] = "";
    for (int y = top; y < top + g.height; ++y)
        for (int x = left; x < left + g.width; ++x) {
            const COLORREF seen = g.at(x - left, y - top);
            bool ok;
            COLORREF expected;
            if (s.lens && inside(*s.lens, x, y)) {
                ok = lens_pixel_matches(seen, *s.lens, *s.area, x, y);
                expected = pattern(s.area->left + (x - s.lens->left) * (s.area->right - s.area->left) /
                                                      (s.lens->right - s.lens->left),
                                   s.area->top + (y - s.lens->top) * (s.area->bottom - s.area->top) /
                                                     (s.lens->bottom - s.lens->top));
            } else {
                if (s.lens && on_ring_round(*s.lens, x, y))
                    expected = RGB(0, 0, 0);
                else if (s.area && on_ring_of(frame, x, y))
                    expected = not_xor_grey(pattern(x, y));
                else
                    expected = pattern(x, y);
                ok = seen == expected;
            }
            if (!ok && !wrong++)
                std::snprintf(first, sizeof first, "first at (%d, %d): %06lx, about %06lx", x, y,
                              static_cast<unsigned long>(seen), static_cast<unsigned long>(expected));
        }
    return wrong ? std::to_string(wrong) + " pixels wrong, " + first : std::string();
}

RECT primary() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// One monitor's pixels.
pixel_grid read_screen(const RECT& m) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP b = CreateCompatibleBitmap(screen, m.right - m.left, m.bottom - m.top);
    HGDIOBJ old = SelectObject(dc, b);
    BitBlt(dc, 0, 0, m.right - m.left, m.bottom - m.top, screen, m.left, m.top, SRCCOPY);
    pixel_grid g = testing_support::read_dc_pixels(dc, m.right - m.left, m.bottom - m.top);
    SelectObject(dc, old);
    DeleteObject(b);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return g;
}

// A monitor as it settles: drawing reaches it once the messages are pumped.
std::string screen_mismatches(const scene& s, const RECT& m = primary()) {
    std::string last;
    testing_support::wait_until(
        [&] { return (last = mismatches(read_screen(m), s, m.left, m.top)).empty(); }, 3000);
    return last;
}

class CaptureMode : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(screen_mismatches({}), "") << "the pattern window did not show";
        ASSERT_NE(monitor.overlay(), nullptr);
    }
    void TearDown() override {
        if (monitor.active()) monitor.end();
        pump_messages();
    }

    void point_at(int x, int y) const {
        SetCursorPos(x, y);
        POINT p = {};
        GetCursorPos(&p);
        ASSERT_EQ(p.x, x);
        ASSERT_EQ(p.y, y);
    }
    pixel_rect right_lens(int size) const { return {w - 4 - size, 4, w - 4, 4 + size}; }
    static pixel_rect left_lens(int size) { return {4, 4, 4 + size, 4 + size}; }

    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    pattern_window pattern_screen;
    capture_mode monitor{GetModuleHandleW(nullptr), nullptr};
};

TEST_F(CaptureMode, OverlayIsMadeHiddenAndCoversTheScreen) {
    HWND o = monitor.overlay();
    EXPECT_FALSE(IsWindowVisible(o));
    EXPECT_FALSE(monitor.active());
    wchar_t text[16] = {};
    GetClassNameW(o, text, 16);
    EXPECT_STREQ(text, L"mon");
    GetWindowTextW(o, text, 16);
    EXPECT_STREQ(text, L"monitor");
    EXPECT_EQ(GetWindowLongW(o, GWL_STYLE) & (WS_POPUP | WS_CLIPCHILDREN), LONG(WS_POPUP | WS_CLIPCHILDREN));
    EXPECT_TRUE(GetWindowLongW(o, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Every monitor: the primary's screen when it is the only one.
    RECT r;
    GetWindowRect(o, &r);
    const RECT all = testing_support::virtual_screen();
    EXPECT_EQ(r.left, all.left);
    EXPECT_EQ(r.top, all.top);
    EXPECT_EQ(r.right, all.right);
    EXPECT_EQ(r.bottom, all.bottom);
}

// On the other monitors the area keeps to the pointer's monitor and the
// lens to its top corners, giving way at its edges; going back to the
// primary restores the other monitor's picture under its lens.
TEST_F(CaptureMode, OnSeveralMonitorsTheAreaAndLensKeepToThePointersMonitor) {
    const std::vector<RECT> monitors = testing_support::monitor_rects();
    if (monitors.size() < 2) GTEST_SKIP() << "one monitor";
    const RECT all = testing_support::virtual_screen();
    point_at(w / 2, h / 2);
    monitor.start(2, 15);
    RECT o;
    GetWindowRect(monitor.overlay(), &o);
    EXPECT_TRUE(EqualRect(&o, &all));
    for (size_t i = 1; i < monitors.size(); ++i) {
        const RECT& m = monitors[i];
        SCOPED_TRACE(testing::Message() << "monitor at " << m.left << ", " << m.top);
        const int l = m.left, t = m.top, r = m.right, b = m.bottom;
        const pixel_rect left_lens = {l + 4, t + 4, l + 230, t + 230}, right_lens = {r - 230, t + 4, r - 4, t + 230};
        point_at(r - 1, t);
        monitor.track();
        const pixel_rect top_right = {r - 112, t, r, t + 112};
        EXPECT_EQ(screen_mismatches({top_right, left_lens}, m), "") << "top-right corner";
        point_at(l, t);
        monitor.track();
        const pixel_rect top_left = {l, t, l + 112, t + 112};
        EXPECT_EQ(screen_mismatches({top_left, right_lens}, m), "") << "top-left corner";
        point_at(r - 1, b - 1);
        monitor.track();
        const pixel_rect bottom_right = {r - 112, b - 112, r, b};
        EXPECT_EQ(screen_mismatches({bottom_right, right_lens}, m), "") << "bottom-right corner";
        // The frame lies just outside the area: beside the primary, on it.
        EXPECT_EQ(screen_mismatches({bottom_right, std::nullopt}), "") << "the primary shows no more of it";

        point_at(w / 2, h / 2);
        monitor.track();
        EXPECT_EQ(screen_mismatches({}, m), "") << "back on the primary";
    }
    // A release anywhere reports the area in screen coordinates.
    const RECT& last = monitors.back();
    point_at(last.left, last.top);
    monitor.track();
    EXPECT_EQ(monitor.end(), (pixel_rect{int(last.left), int(last.top), int(last.left) + 112, int(last.top) + 112}));
}

TEST_F(CaptureMode, LensMagnifiesTheAreaAndGivesWayToIt) {
    point_at(w / 2, h / 2);
    monitor.start(2, 15);
    EXPECT_TRUE(monitor.active());
    EXPECT_TRUE(IsWindowVisible(monitor.overlay()));
    EXPECT_EQ(GetCursor(), nullptr);
    // e = 113: the area is 112 across, its centre 5 pixels below-right of the pointer.
    const pixel_rect middle = {w / 2 + 5 - 56, h / 2 + 5 - 56, w / 2 + 5 + 56, h / 2 + 5 + 56};
    EXPECT_EQ(screen_mismatches({middle, right_lens(226)}), "");

    // A paint of the whole overlay shows the same, and the frame still
    // erases itself when the area moves on.
    RedrawWindow(monitor.overlay(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(screen_mismatches({middle, right_lens(226)}), "") << "after a paint";

    point_at(w - 1, 0);
    monitor.track();
    const pixel_rect top_right = {w - 112, 0, w, 112};
    EXPECT_EQ(screen_mismatches({top_right, left_lens(226)}), "") << "top-right corner";

    point_at(w / 2, 0);
    monitor.track();
    const pixel_rect top_middle = {w / 2 + 5 - 56, 0, w / 2 + 5 + 56, 112};
    EXPECT_EQ(screen_mismatches({top_middle, left_lens(226)}), "") << "top middle keeps the side";

    point_at(0, 0);
    monitor.track();
    const pixel_rect top_left = {0, 0, 112, 112};
    EXPECT_EQ(screen_mismatches({top_left, right_lens(226)}), "") << "top-left corner";

    EXPECT_EQ(monitor.end(), top_left);
    EXPECT_FALSE(monitor.active());
    EXPECT_FALSE(IsWindowVisible(monitor.overlay()));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(screen_mismatches({}), "") << "after the end";

    // Inactive, a move draws nothing.
    point_at(w / 2, h / 2);
    monitor.track();
    EXPECT_FALSE(IsWindowVisible(monitor.overlay()));
    EXPECT_EQ(screen_mismatches({}), "") << "track after the end";
}

// At the edges and corners of every monitor all four sides of the frame
// stay in sight: a side whose line just outside the area would be on no
// monitor is drawn on the area's own edge pixels; elsewhere it stays out.
TEST_F(CaptureMode, TheFrameShowsOnEverySideAtTheEdges) {
    point_at(w / 2, h / 2);
    monitor.start(2, 15);  // e = 113: the area is 112 across
    for (const RECT& m : testing_support::monitor_rects()) {
        const int l = m.left, t = m.top, r = m.right - 1, b = m.bottom - 1, cx = (l + r) / 2, cy = (t + b) / 2;
        const POINT spots[] = {{l, t}, {r, t}, {l, b}, {r, b}, {cx, t}, {cx, b}, {l, cy}, {r, cy}, {cx, cy}};
        for (const POINT& p : spots) {
            SCOPED_TRACE(testing::Message() << "pointer at " << p.x << ", " << p.y);
            point_at(p.x, p.y);
            monitor.track();
            auto centre = [](int q, int low, int high) { return std::clamp(q + 5, low + 56, high - 56); };
            const int x = centre(p.x, m.left, m.right), y = centre(p.y, m.top, m.bottom);
            const pixel_rect area = {x - 56, y - 56, x + 56, y + 56};
            // Round the area only, on its monitor: the lens is elsewhere.
            const pixel_rect around = grown(area, 3);
            const RECT round = {std::max(around.left, int(m.left)), std::max(around.top, int(m.top)),
                                std::min(around.right, int(m.right)), std::min(around.bottom, int(m.bottom))};
            EXPECT_EQ(screen_mismatches({area, std::nullopt}, round), "");
        }
    }
    monitor.end();
}

TEST_F(CaptureMode, WithoutRulersAtZoom16TheLensKeepsItsSideBetweenRuns) {
    point_at(w - 1, 0);
    monitor.start(2, 15);
    EXPECT_EQ(monitor.end(), (pixel_rect{w - 112, 0, w, 112}));
    // The next run freezes the screen as it is then: on a loaded machine
    // the display may still show the last lens for a while.
    ASSERT_TRUE(testing_support::wait_until([&] { return screen_mismatches({}).empty(); }));

    point_at(w / 2, h / 2);
    monitor.start(16, 0);
    const pixel_rect middle = {w / 2 + 5 - 8, h / 2 + 5 - 8, w / 2 + 5 + 8, h / 2 + 5 + 8};
    EXPECT_EQ(screen_mismatches({middle, left_lens(256)}), "");

    point_at(w - 1, h - 1);
    monitor.track();
    const pixel_rect bottom_right = {w - 16, h - 16, w, h};
    EXPECT_EQ(screen_mismatches({bottom_right, left_lens(256)}), "") << "bottom-right corner";
    EXPECT_EQ(monitor.end(), bottom_right);
}

// At any DPI the view's window grows with the layout (256 at 96 DPI): the
// frame takes in what its picture area shows and the lens is that area's
// size. run-tests.sh runs this case again at 120, 144, 168 and 192 DPI.
TEST_F(CaptureMode, TheFrameAndLensAreThoseOfTheViewAtThisDpi) {
    const int span = MulDiv(256, corvelle::layout_dpi(), 96), lens = span - 30;
    const int e = lens / 2, across = e - e % 2;  // odd areas are one pixel narrower
    point_at(w / 2, h / 2);
    monitor.start(2, 15);
    const pixel_rect middle = {w / 2 + 5 - across / 2, h / 2 + 5 - across / 2, w / 2 + 5 + across / 2,
                               h / 2 + 5 + across / 2};
    EXPECT_EQ(screen_mismatches({middle, right_lens(lens)}), "") << "at " << corvelle::layout_dpi() << " DPI";
    EXPECT_EQ(monitor.end(), middle);
}

TEST_F(CaptureMode, AtZoomOneTheLensIsAPlainCopy) {
    point_at(w / 2, h / 2);
    monitor.start(1, 15);
    const pixel_rect middle = {w / 2 + 5 - 113, h / 2 + 5 - 113, w / 2 + 5 + 113, h / 2 + 5 + 113};
    EXPECT_EQ(screen_mismatches({middle, right_lens(226)}), "");
    EXPECT_EQ(monitor.end(), middle);
}

}  // namespace
