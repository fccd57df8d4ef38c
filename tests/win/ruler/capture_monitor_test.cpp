// Capture mode over a window painting a known pattern across the whole
// screen: the screen is read back and compared with the pattern, the
// not-xor frame round the area and the lens magnifying it.
#include "host_window.h"
#include "pattern_window.h"
#include "ruler/capture_monitor.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace corvelle {
// Sits in corvelle so that argument-dependent lookup finds it and a failed EXPECT_EQ on two
// rectangles prints their edges, not raw bytes.
std::ostream& operator<<(std::ostream& os, const pixel_rect& r) {
    return os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}
}  // namespace corvelle

namespace {

using namespace corvelle;
using testing_support::pattern;
using testing_support::pattern_window;
using testing_support::pixel_grid;
using testing_support::pump_messages;


// R2_NOTXORPEN with the #646464 pen, per channel.
COLORREF not_xor_grey(COLORREF c) {
    // With a pen channel of 0x64 a channel of 0 becomes 0x9B. Applied twice the operation gives
    // the first colour back, which is what lets the frame erase itself by being drawn again.
    return RGB(BYTE(~(0x64 ^ GetRValue(c))), BYTE(~(0x64 ^ GetGValue(c))), BYTE(~(0x64 ^ GetBValue(c))));
}

// Right and bottom are exclusive, so a rectangle from 4 to 230 holds the columns 4 to 229.
bool inside(const pixel_rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
pixel_rect grown(const pixel_rect& r) { return {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}; }
// A ring one pixel thick, corners included, lying wholly outside r.
bool on_ring_round(const pixel_rect& r, int x, int y) { return inside(grown(r), x, y) && !inside(r, x, y); }

// What the screen should show in capture mode: the pattern, the grey
// not-xor frame one pixel outside the area, and the lens with its black
// frame showing the area magnified.
struct scene {
    // Setting lens requires area too, since the comparison reads the area whenever there is a
    // lens. With neither set the plain pattern is expected.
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
    // Integer scaling from lens to area. With a lens 226 across and an area of 112, offset 113
    // gives 56 and the last offset, 225, gives 111, so the result stays inside the area.
    const int sx = (x - lens.left) * sw / dw, sy = (y - lens.top) * sh / dh;
    // 226 over 112 leaves a remainder, so inner columns may be off by one; 256 over 16 divides
    // exactly and gets no slack.
    const int slack_x = dw % sw == 0 || x == lens.left || x == lens.right - 1 ? 0 : 1;
    const int slack_y = dh % sh == 0 || y == lens.top || y == lens.bottom - 1 ? 0 : 1;
    // Neighbours outside the area are skipped, so a lens reading one pixel beyond the area's edge
    // does not pass by slack.
    for (int ny = sy - slack_y; ny <= sy + slack_y; ++ny)
        for (int nx = sx - slack_x; nx <= sx + slack_x; ++nx)
            if (nx >= 0 && nx < sw && ny >= 0 && ny < sh && seen == pattern(area.left + nx, area.top + ny))
                return true;
    return false;
}

// Returns an empty string when all matches, so callers compare with "" and a failure prints the
// count and the first wrong pixel. The layers are tested from the top down: lens, its black frame,
// the grey frame, then the pattern.
std::string mismatches(const pixel_grid& g, const scene& s) {
    int wrong = 0;
    char first[128] = "";
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const COLORREF seen = g.at(x, y);
            bool ok;
            COLORREF expected;
            if (s.lens && inside(*s.lens, x, y)) {
                ok = lens_pixel_matches(seen, *s.lens, *s.area, x, y);
                // Inside the lens this value serves the message alone, hence "about";
                // lens_pixel_matches has already decided, slack included.
                expected = pattern(s.area->left + (x - s.lens->left) * (s.area->right - s.area->left) /
                                                      (s.lens->right - s.lens->left),
                                   s.area->top + (y - s.lens->top) * (s.area->bottom - s.area->top) /
                                                     (s.lens->bottom - s.lens->top));
            } else {
                if (s.lens && on_ring_round(*s.lens, x, y))
                    expected = RGB(0, 0, 0);
                else if (s.area && on_ring_round(*s.area, x, y))
                    expected = not_xor_grey(pattern(x, y));
                else
                    expected = pattern(x, y);
                ok = seen == expected;
            }
            // The count rises on wrong pixels alone, as && stops at a good one, and the text is
            // written while the count is still 0. Colours print as COLORREF values, blue first.
            if (!ok && !wrong++)
                std::snprintf(first, sizeof first, "first at (%d, %d): %06lx, about %06lx", x, y,
                              static_cast<unsigned long>(seen), static_cast<unsigned long>(expected));
        }
    return wrong ? std::to_string(wrong) + " pixels wrong, " + first : std::string();
}

pixel_grid read_screen() {
    HDC dc = GetDC(nullptr);
    pixel_grid g = testing_support::read_dc_pixels(dc, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    ReleaseDC(nullptr, dc);
    return g;
}

// The screen as it settles: drawing reaches it once the messages are pumped.
std::string screen_mismatches(const scene& s) {
    std::string last;
    // The wait's own result is dropped: if the screen does not settle in time, last still holds
    // the latest comparison and becomes the failure text.
    testing_support::wait_until([&] { return (last = mismatches(read_screen(), s)).empty(); }, 3000);
    return last;
}

// Members are built in declaration order and destroyed in reverse, so the pattern window is there
// before the monitor and outlives it.
class CaptureMonitor : public testing::Test {
protected:
    void SetUp() override {
        // Waits for the pattern itself before a test starts, so that later differences come from
        // the monitor.
        ASSERT_EQ(screen_mismatches({}), "") << "the pattern window did not show";
        ASSERT_NE(monitor.overlay(), nullptr);
    }
    void TearDown() override {
        if (monitor.active()) monitor.end();
        pump_messages();
    }

    void point_at(int x, int y) const {
        SetCursorPos(x, y);
        // Reads the position back, as the system may clip or refuse the move and the expected
        // rectangles depend on the exact pixel. A failed ASSERT here leaves this helper, not the
        // calling test.
        POINT p = {};
        GetCursorPos(&p);
        ASSERT_EQ(p.x, x);
        ASSERT_EQ(p.y, y);
    }
    // Four pixels in from the top and right edges: on a screen 1024 wide, size 226 gives 794 to
    // 1020.
    pixel_rect right_lens(int size) const { return {w - 4 - size, 4, w - 4, 4 + size}; }
    static pixel_rect left_lens(int size) { return {4, 4, 4 + size, 4 + size}; }

    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    pattern_window pattern_screen;
    capture_monitor monitor{GetModuleHandleW(nullptr), nullptr};
};

TEST_F(CaptureMonitor, OverlayIsMadeHiddenAndCoversTheScreen) {
    HWND o = monitor.overlay();
    EXPECT_FALSE(IsWindowVisible(o));
    EXPECT_FALSE(monitor.active());
    wchar_t text[16] = {};
    GetClassNameW(o, text, 16);
    EXPECT_STREQ(text, L"mon");
    GetWindowTextW(o, text, 16);
    EXPECT_STREQ(text, L"monitor");
    // Comparing the masked value with both bits requires both styles; a plain truth test would
    // pass with one.
    EXPECT_EQ(GetWindowLongW(o, GWL_STYLE) & (WS_POPUP | WS_CLIPCHILDREN), LONG(WS_POPUP | WS_CLIPCHILDREN));
    EXPECT_TRUE(GetWindowLongW(o, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r;
    GetWindowRect(o, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, w);
    EXPECT_EQ(r.bottom, h);
}

TEST_F(CaptureMonitor, LensMagnifiesTheAreaAndGivesWayToIt) {
    point_at(w / 2, h / 2);
    // The lens expected for these arguments is 226 across, which is 256 less 15 on each side.
    monitor.start(2, 15);
    EXPECT_TRUE(monitor.active());
    EXPECT_TRUE(IsWindowVisible(monitor.overlay()));
    // A null cursor means the pointer is hidden while capturing, so it cannot cover the pixels
    // being compared.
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
    // Centred on the pointer the area would pass the right and top edges, so it is pushed back
    // inside at full size. There it would lie under the right-hand lens, which moves to the left.
    const pixel_rect top_right = {w - 112, 0, w, 112};
    EXPECT_EQ(screen_mismatches({top_right, left_lens(226)}), "") << "top-right corner";

    point_at(w / 2, 0);
    monitor.track();
    // Neither side overlaps this area, so the lens has no reason to move and stays on the left.
    const pixel_rect top_middle = {w / 2 + 5 - 56, 0, w / 2 + 5 + 56, 112};
    EXPECT_EQ(screen_mismatches({top_middle, left_lens(226)}), "") << "top middle keeps the side";

    point_at(0, 0);
    monitor.track();
    // Now the area reaches under the left lens, which starts at (4, 4), and the lens goes back to
    // the right.
    const pixel_rect top_left = {0, 0, 112, 112};
    EXPECT_EQ(screen_mismatches({top_left, right_lens(226)}), "") << "top-left corner";

    // The result is the last area tracked, in screen coordinates.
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

TEST_F(CaptureMonitor, WithoutRulersAtZoom16TheLensKeepsItsSideBetweenRuns) {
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

TEST_F(CaptureMonitor, AtZoomOneTheLensIsAPlainCopy) {
    point_at(w / 2, h / 2);
    monitor.start(1, 15);
    // At zoom 1 the area is as large as the lens, 2 * 113 = 226, so the factor is whole and the
    // lens is compared without slack.
    const pixel_rect middle = {w / 2 + 5 - 113, h / 2 + 5 - 113, w / 2 + 5 + 113, h / 2 + 5 + 113};
    EXPECT_EQ(screen_mismatches({middle, right_lens(226)}), "");
    EXPECT_EQ(monitor.end(), middle);
}

}  // namespace
