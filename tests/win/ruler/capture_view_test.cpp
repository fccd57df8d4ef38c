// The capture view in a test host that plays the ruler pane's part: a
// window painting a known pattern over the whole screen is captured, and
// the view's painted pixels, its messages and its tools are checked.
#include "app_runner.h"
#include "host_window.h"
#include "input.h"
#include "message_log.h"
#include "monitors.h"
#include "pattern_window.h"
#include "processes.h"
#include "res/resource_ids.h"
#include "ruler/capture_view.h"
#include "ruler/capture_view_test_access.h"
#include "ruler/core/auto_scroll.h"
#include "ruler/core/view_tools.h"
#include "ruler/ruler_messages.h"
#include "ruler/screen_copy.h"
#include "wait.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>
#include <windowsx.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace corvelle;
using testing_support::message_log;
using testing_support::pattern;
using testing_support::pattern_window;
using testing_support::pixel_grid;
using testing_support::floor_div;
using testing_support::pump_messages;
using testing_support::read_window_pixels;

constexpr int border = 15;
constexpr int view_size = 256;
// 256 - 2 * 15 = 226, the side of the picture between the bands.
constexpr int inner = view_size - 2 * border;
constexpr int host_size = 300;
// Near the bottom-right corner, whatever the screen's size: a desktop left
// by an earlier test may be smaller than the display.
POINT host_place() { return {GetSystemMetrics(SM_CXSCREEN) - 380, GetSystemMetrics(SM_CYSCREEN) - 374}; }
constexpr COLORREF grey = RGB(0x64, 0x64, 0x64);
constexpr COLORREF white = RGB(255, 255, 255);

// The not-xor result for a pen whose channels are 0, 0 and 0x64: against a pen channel of 0 it is
// the plain complement, 255 - c. No channel can equal its own result, so a drawn dot always
// differs from the picture under it.
COLORREF not_xor_outline(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), BYTE(~(0x64 ^ GetBValue(c))));
}

class CaptureView : public testing::Test {
protected:
    void SetUp() override { make_view(); }
    void TearDown() override {
        // Some tests destroy or replace the view themselves, so the handle is checked first.
        if (view && IsWindow(view)) DestroyWindow(view);
        pump_messages();
    }

    void make_view() {
        host_at = host_place();
        // Placed above the pattern window, the host becomes part of what a capture sees;
        // shows_host leaves those pixels out of the comparison.
        SetWindowPos(host.hwnd(), HWND_TOP, host_at.x, host_at.y, host_size, host_size, SWP_SHOWWINDOW);
        ASSERT_TRUE(screen.wait_until_shown());
        // The tools are passed by address, so a test that assigns tool changes what the existing
        // view does at its next input.
        params.current_action = &tool;
        params.copy_action = &copy_action;
        view = create_capture_view(GetModuleHandleW(nullptr), host.hwnd(), &params);
        pump_messages();
    }

    // Takes the screen pixel to show at the picture's top-left. UpdateWindow paints at once, so
    // that the pixels can be read straight afterwards, and the pump delivers what is still queued.
    void capture(int x, int y, int zoom) {
        SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(WORD(x), WORD(y)), zoom);
        UpdateWindow(view);
        pump_messages();
    }
    capture_view_state state() const { return capture_view_state_of(view); }

    // Points in the view's client coordinates, with the real pointer moved
    // there first: the view reads it for the ruler, hand and zoom tools.
    POINT on_screen(int px, int py) const {
        POINT p = {px, py};
        ClientToScreen(view, &p);
        return p;
    }
    void point_at(int px, int py) const {
        const POINT p = on_screen(px, py);
        SetCursorPos(p.x, p.y);
    }
    void press(int px, int py) {
        point_at(px, py);
        // WORD keeps the low 16 bits, so a negative coordinate, as in a drag past the left edge,
        // survives packing as a signed 16-bit value.
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(px), WORD(py)));
    }
    void move(int px, int py) {
        point_at(px, py);
        SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(px), WORD(py)));
    }
    void release(int px, int py) {
        point_at(px, py);
        // The key state is 0, as the button is already up when this message arrives.
        SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(WORD(px), WORD(py)));
        pump_messages();
    }

    // The screen pixel a picture point shows (black where no monitor is),
    // and whether the test host is there.
    COLORREF expected_at(const capture_view_state& s, int px, int py) const {
        const int sx = floor_div(s.view.left + px - border, s.zoom), sy = floor_div(s.view.top + py - border, s.zoom);
        return testing_support::on_a_monitor(monitors, sx, sy) ? pattern(sx, sy) : RGB(0, 0, 0);
    }
    COLORREF expected_at(int px, int py) const { return expected_at(state(), px, py); }
    bool shows_host(const capture_view_state& s, int px, int py) const {
        const int sx = floor_div(s.view.left + px - border, s.zoom), sy = floor_div(s.view.top + py - border, s.zoom);
        return sx >= host_at.x && sx < host_at.x + host_size && sy >= host_at.y && sy < host_at.y + host_size;
    }

    // Picture pixels that differ from the magnified pattern, with the
    // first; the windowed view's picture area unless told another part.
    std::string picture_mismatches(const pixel_grid& g,
                                   RECT part = {border, border, view_size - border, view_size - border}) const {
        const capture_view_state s = state();
        int wrong = 0;
        char first[96] = "";
        for (int py = part.top; py < part.bottom; ++py)
            for (int px = part.left; px < part.right; ++px) {
                if (shows_host(s, px, py) || g.at(px, py) == expected_at(s, px, py)) continue;
                if (!wrong++)
                    std::snprintf(first, sizeof first, "first at (%d, %d): %06lx, not %06lx", px, py,
                                  static_cast<unsigned long>(g.at(px, py)),
                                  static_cast<unsigned long>(expected_at(s, px, py)));
            }
        return wrong ? std::to_string(wrong) + " pixels wrong, " + first : std::string();
    }

    // The selection size of the last paint; (0, 0) when none was reported.
    std::pair<WPARAM, LPARAM> last_reported_size() const {
        const auto sizes = logged(MSG_SELECTION_SIZE);
        return sizes.empty() ? std::pair<WPARAM, LPARAM>{0, 0} : std::pair{sizes.back().wparam, sizes.back().lparam};
    }

    // Copies the entries of one message in the order logged; tests use back() for the latest
    // report.
    std::vector<testing_support::logged_message> logged(UINT msg) const {
        std::vector<testing_support::logged_message> out;
        for (const auto& e : log.entries())
            if (e.msg == msg) out.push_back(e);
        return out;
    }

    const std::vector<RECT> monitors = testing_support::monitor_rects();
    pattern_window screen;
    message_log log{{MSG_COLOR_PICKED, MSG_SELECTION_SIZE, MSG_CAPTURED}};
    testing_support::host_window host{host_size, host_size, &log};
    int tool = TOOL_EYEDROPPER;
    int copy_action = 0;
    ruler_view_params params;
    HWND view = nullptr;
    POINT host_at = {};
};

TEST_F(CaptureView, ShowsTheScreenMagnifiedAtEveryZoom) {
    for (int zoom : {1, 2, 4, 8, 16}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        // Cleared each time round, so the count of 1 belongs to this capture alone.
        log.clear();
        capture(100, 50, zoom);
        EXPECT_EQ(log.count(MSG_CAPTURED), 1u);
        // The rectangle's origin scales with the zoom but its size does not: at zoom 16 it is
        // 1600, 800 to 1826, 1026, still 226 across.
        EXPECT_EQ(state().view, (pixel_rect{100 * zoom, 50 * zoom, 100 * zoom + inner, 50 * zoom + inner}));
        EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
    }
}

// The pane made again at another DPI hands the capture to its new, larger
// view: the same screen copy from the same top-left at the same zoom, and
// the old view keeps none.
TEST_F(CaptureView, ACaptureHandedToALargerViewShowsTheSame) {
    capture(100, 50, 2);
    kept_capture kept = take_capture(view);
    ASSERT_TRUE(kept.copy && kept.geometry.has_capture);
    EXPECT_FALSE(take_capture(view).copy) << "the capture was taken once";
    DestroyWindow(view);
    constexpr int larger = 290;
    params.width = params.height = larger;
    view = create_capture_view(GetModuleHandleW(nullptr), host.hwnd(), &params);
    give_capture(view, std::move(kept));
    UpdateWindow(view);
    pump_messages();
    EXPECT_EQ(state().zoom, 2);
    EXPECT_EQ(state().view, (pixel_rect{200, 100, 200 + larger - 2 * border, 100 + larger - 2 * border}));
    EXPECT_EQ(picture_mismatches(read_window_pixels(view), {border, border, larger - border, larger - border}), "");
}

// The capture's pictures made as if the memory were refused: the cache
// when the view needs a larger one, or the screen copy itself.
class RefusedPictures : public CaptureView {
protected:
    void SetUp() override {
        CaptureView::SetUp();
        screen_copy::allocation_fault = [](copy_picture p) { return refusing && *refusing == p; };
    }
    void TearDown() override {
        refusing.reset();
        screen_copy::allocation_fault = nullptr;
        if (params.full_screen) SendMessageW(view, MSG_LEAVE_FULLSCREEN, 0, 0);
        CaptureView::TearDown();
    }
    // What the view shows, windowed or in full screen: its top-left and
    // bottom-right picture areas.
    std::string shown_mismatches() const {
        const pixel_grid g = read_window_pixels(view);
        const std::string top_left = picture_mismatches(g);
        if (!top_left.empty() || !params.full_screen) return top_left;
        return picture_mismatches(g, {g.width - view_size + border, g.height - view_size + border, g.width - border,
                                      g.height - border});
    }
    static inline std::optional<copy_picture> refusing;
};

// Every way to a new cache, and a new screen copy, refused once: the view
// shows a picture that belongs to its view and zoom (the previous capture
// whole when the copy was refused), never a stale or empty one, and the
// next try makes the picture that was refused.
TEST_F(RefusedPictures, TheViewStaysWholeAndTheNextTryMakesIt) {
    const RECT all = testing_support::virtual_screen();
    struct attempt {
        const char* name;
        copy_picture refused;
        std::function<void()> act;
    };
    const attempt attempts[] = {
        {"a zoom click", copy_picture::cache,
         [&] {
             tool = TOOL_ZOOM_IN;
             press(128, 128);
             release(128, 128);
         }},
        {"a new capture", copy_picture::cache, [&] { capture(all.left + 300, all.top + 200, 4); }},
        {"a pan out of the cache", copy_picture::cache,
         [&] {
             tool = TOOL_HAND;
             press(220, 220);
             move(20, 20);
             release(20, 20);
         }},
        {"entering full screen", copy_picture::cache,
         [&] {
             SendMessageW(view, MSG_SET_FULLSCREEN, 0, 1);
             pump_messages();
         }},
        {"a full-screen round trip", copy_picture::cache,
         [&] {
             SendMessageW(view, MSG_SET_FULLSCREEN, 0, 1);
             SendMessageW(view, MSG_LEAVE_FULLSCREEN, 0, 0);
             pump_messages();
         }},
        {"a new screen copy", copy_picture::screen, [&] { capture(all.left + 300, all.top + 200, 4); }},
    };
    for (const attempt& a : attempts) {
        SCOPED_TRACE(a.name);
        // A view of its own, whose cache is cut short at the virtual
        // screen's top-left: every attempt needs a larger one.
        DestroyWindow(view);
        view = create_capture_view(GetModuleHandleW(nullptr), host.hwnd(), &params);
        // A full screen just left uncovers the pattern, which repaints.
        ASSERT_TRUE(screen.wait_until_shown());
        capture(all.left, all.top, 2);
        ASSERT_EQ(shown_mismatches(), "");
        const capture_view_state before = state();
        log.clear();
        refusing = a.refused;
        a.act();
        EXPECT_EQ(shown_mismatches(), "") << "while refused";
        if (a.refused == copy_picture::screen) {
            EXPECT_EQ(state().view, before.view);
            EXPECT_EQ(state().zoom, before.zoom);
            EXPECT_EQ(log.count(MSG_CAPTURED), 0u);
        } else {
            EXPECT_EQ(state().magnifications, before.magnifications) << "no cache was made";
        }
        refusing.reset();
        const int made = state().magnifications;
        a.act();
        EXPECT_GT(state().magnifications, made) << "tried again";
        EXPECT_EQ(shown_mismatches(), "") << "once made";
        if (params.full_screen) SendMessageW(view, MSG_LEAVE_FULLSCREEN, 0, 0);
        tool = TOOL_EYEDROPPER;
    }
}

// Magnified without a cache, the picture with a ruler selection on it is
// the one the cache gives, pixel for pixel.
TEST_F(RefusedPictures, WithoutACacheTheSelectionShowsTheSame) {
    const RECT all = testing_support::virtual_screen();
    capture(all.left, all.top, 2);  // a cache cut short: the next one is larger
    refusing = copy_picture::cache;
    capture(all.left + 301, all.top + 203, 4);
    tool = TOOL_RULER;
    press(56, 57);
    move(90, 121);
    release(90, 121);
    const pixel_grid without = read_window_pixels(view);
    const int made = state().magnifications;
    refusing.reset();
    const pixel_grid with = read_window_pixels(view);
    ASSERT_GT(state().magnifications, made);
    int differ = 0;
    for (int y = 0; y < view_size; ++y)
        for (int x = 0; x < view_size; ++x) differ += without.at(x, y) != with.at(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(picture_mismatches(without, {border, border, 50, view_size - border}), "") << "left of the selection";
}

// A first capture whose copy is refused leaves the view as before it:
// the tutorial picture, and no capture to report.
TEST_F(RefusedPictures, ARefusedFirstCopyLeavesTheViewWithoutACapture) {
    const pixel_grid tutorial = read_window_pixels(view);
    refusing = copy_picture::screen;
    capture(100, 50, 2);
    const pixel_grid g = read_window_pixels(view);
    EXPECT_EQ(state().view, (pixel_rect{0, 0, 0, 0}));
    EXPECT_EQ(log.count(MSG_CAPTURED), 0u);
    EXPECT_EQ(log.count(MSG_SELECTION_SIZE), 0u);
    for (POINT p : {POINT{0, 0}, POINT{128, 128}, POINT{255, 255}}) EXPECT_EQ(g.at(p.x, p.y), tutorial.at(p.x, p.y));
    refusing.reset();
    capture(100, 50, 2);
    EXPECT_EQ(log.count(MSG_CAPTURED), 1u);
    EXPECT_EQ(shown_mismatches(), "");
}

TEST_F(CaptureView, CapturesAtTheScreensEdgesAreKeptInside) {
    // The virtual screen's edges: the primary's on one monitor.
    const RECT all = testing_support::virtual_screen();
    const int w = all.right, h = all.bottom;
    capture(all.left, all.top, 4);  // the cache reaches past the top-left corner
    EXPECT_EQ(state().view, (pixel_rect{4 * all.left, 4 * all.top, 4 * all.left + inner, 4 * all.top + inner}));
    EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
    capture(w - 1, h - 1, 2);
    EXPECT_EQ(state().view, (pixel_rect{2 * w - inner, 2 * h - inner, 2 * w, 2 * h}));
    EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
}

// On several monitors the view holds the virtual screen: every monitor's
// pixels and black where none is, the rulers counting from the primary's
// top-left, and the eyedropper and the ruler reaching past the primary.
TEST_F(CaptureView, OnSeveralMonitorsReachesEveryMonitor) {
    if (monitors.size() < 2) GTEST_SKIP() << "one monitor";
    const RECT all = testing_support::virtual_screen();
    for (const RECT& m : monitors)
        for (int zoom : {1, 4}) {
            SCOPED_TRACE(testing::Message() << "monitor at " << m.left << ", " << m.top << ", zoom " << zoom);
            capture(m.left, m.top, zoom);
            EXPECT_EQ(state().view, (pixel_rect{int(m.left) * zoom, int(m.top) * zoom, int(m.left) * zoom + inner,
                                                int(m.top) * zoom + inner}));
            EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
            // Past the monitor's bottom-right corner: another monitor, a gap or the edge.
            capture(m.right - inner / 2, m.bottom - inner / 2, zoom);
            EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
        }

    // The major marks lie where screen pixel x is a multiple of 50, also
    // at negative x.
    capture(all.left, all.top, 1);
    const pixel_grid g = read_window_pixels(view);
    const capture_view_state s = state();
    auto major = [](int magnified) { return (magnified % 50 + 50) % 50 == 0; };
    for (int p = border; p < view_size - border; ++p) {
        EXPECT_EQ(g.at(p, 2) == grey, major(s.view.left + p - border)) << "top band, view x " << p;
        EXPECT_EQ(g.at(2, p) == grey, major(s.view.top + p - border)) << "left band, view y " << p;
    }

    // The eyedropper on another monitor.
    tool = TOOL_EYEDROPPER;
    capture(monitors[1].left + 10, monitors[1].top + 10, 2);
    log.clear();
    press(100, 120);
    release(100, 120);
    const auto picks = logged(MSG_COLOR_PICKED);
    ASSERT_FALSE(picks.empty());
    EXPECT_EQ(COLORREF(picks.front().lparam), pattern(monitors[1].left + 10 + 42, monitors[1].top + 10 + 52));

    // A ruler selection at the virtual screen's right edge, beyond the
    // primary's width from the copy's left.
    tool = TOOL_RULER;
    capture(all.right - inner, 100, 1);
    press(50, 100);
    release(200, 100);
    EXPECT_EQ(last_reported_size(), (std::pair<WPARAM, LPARAM>{151, 1}));
}

TEST_F(CaptureView, RulerMarksFollowTheScreenPixels) {
    capture(0, 0, 1);
    pixel_grid g = read_window_pixels(view);
    // Row 2 is near the top of the band. Marks reaching it stand 50 screen pixels apart at zoom 1,
    // counted from the picture's left edge at 15.
    for (int x : {15, 65, 115, 165, 215}) EXPECT_EQ(g.at(x, 2), grey) << "zoom 1, view x " << x;
    EXPECT_EQ(g.at(16, 2), white);
    EXPECT_EQ(g.at(40, 2), white);

    capture(0, 0, 16);
    g = read_window_pixels(view);
    // At zoom 16 they stand 32 view pixels apart, which is two screen pixels.
    for (int x : {15, 47, 79, 111, 143}) EXPECT_EQ(g.at(x, 2), grey) << "zoom 16, view x " << x;
    EXPECT_EQ(g.at(31, 2), white);

    // At zoom 8 one screen pixel further moves picture and marks 8 pixels.
    capture(20, 0, 8);
    const pixel_grid before = read_window_pixels(view);
    capture(21, 0, 8);
    const pixel_grid after = read_window_pixels(view);
    // Stops eight columns short so that x + 8 still lies within the picture: the last x is 232 and
    // compares with 240.
    for (int x = border; x < view_size - border - 8; ++x) {
        ASSERT_EQ(after.at(x, 2), before.at(x + 8, 2)) << "top band, view x " << x;
        ASSERT_EQ(after.at(x, 100), before.at(x + 8, 100)) << "picture, view x " << x;
    }
}

TEST_F(CaptureView, CornerImageShowsAtTheTopRight) {
    capture(0, 0, 1);
    const pixel_grid g = read_window_pixels(view);
    HBITMAP corner = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_CORNER_ENLARGE),
                                                     IMAGE_BITMAP, 14, 14, LR_CREATEDIBSECTION));
    ASSERT_NE(corner, nullptr);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // A bitmap's pixels can be read through a DC once it is selected there. The old object goes
    // back before the DC is deleted, so that the bitmap is free for DeleteObject.
    HGDIOBJ old = SelectObject(dc, corner);
    const pixel_grid image = testing_support::read_dc_pixels(dc, 14, 14);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(corner);
    // The image is flush with the corner, covering columns 242 to 255 and rows 0 to 13.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) ASSERT_EQ(g.at(view_size - 14 + x, y), image.at(x, y)) << x << ", " << y;
}

TEST_F(CaptureView, SelectionOutlineLiesOnTheOuterMagnifiedPixels) {
    tool = TOOL_RULER;
    capture(0, 0, 4);
    const pixel_grid plain = read_window_pixels(view);
    // Screen pixels 10 to 12 are view pixels 55 to 66 on both axes.
    press(56, 56);
    move(64, 64);
    release(64, 64);
    const auto sizes = logged(MSG_SELECTION_SIZE);
    ASSERT_FALSE(sizes.empty());
    // Both end pixels count: (56 - 15) / 4 = 10 and (64 - 15) / 4 = 12, so 10, 11 and 12 make
    // three.
    EXPECT_EQ(sizes.back().wparam, 3u);
    EXPECT_EQ(sizes.back().lparam, 3);

    const pixel_grid g = read_window_pixels(view);
    int dots = 0;
    for (int y = 50; y < 72; ++y)
        for (int x = 50; x < 72; ++x) {
            // Screen pixel 10 begins at view pixel 15 + 40 = 55 and pixel 12 ends at 15 + 51 = 66,
            // so the outline is 12 on a side and has 4 * 12 - 4 = 44 pixels.
            const bool edge = (x == 55 || x == 66) ? (y >= 55 && y <= 66) : ((y == 55 || y == 66) && x >= 55 && x <= 66);
            if (!edge) {
                ASSERT_EQ(g.at(x, y), plain.at(x, y)) << "off the outline at " << x << ", " << y;
                continue;
            }
            const bool dot = g.at(x, y) == not_xor_outline(plain.at(x, y));
            // Between the dots the picture must show through unchanged; any third colour fails.
            ASSERT_TRUE(dot || g.at(x, y) == plain.at(x, y)) << x << ", " << y;
            dots += dot;
        }
    EXPECT_GT(dots, 12);  // dotted: about half of the 44 outline pixels
}

TEST_F(CaptureView, SamePixelRulerClickIsOneByOneAndDrawsNothing) {
    tool = TOOL_RULER;
    capture(300, 200, 4);
    // (100 - 15) / 4 and (102 - 15) / 4 are both 21, and so is (101 - 15) / 4 for the row. A
    // one-pixel selection is still reported, but the picture has to match the pattern without an
    // outline.
    press(100, 100);
    move(102, 101);  // the same screen pixel at zoom 4
    release(102, 101);
    const auto sizes = logged(MSG_SELECTION_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wparam, 1u);
    EXPECT_EQ(sizes.back().lparam, 1);
    EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
}

// Before the first capture a ruler press starts a selection like any
// other; its release on the same pixel must leave it invisible, or the
// next capture shows a stray outline there.
TEST_F(CaptureView, RulerClickBeforeTheFirstCaptureLeavesNoOutline) {
    tool = TOOL_RULER;
    press(50, 50);
    release(50, 50);
    capture(30, 30, 4);  // the press's screen pixel (35, 35) shows at view (35, 35)
    EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
    const auto sizes = logged(MSG_SELECTION_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wparam, 1u);
    EXPECT_EQ(sizes.back().lparam, 1);
}

TEST_F(CaptureView, RulerMovesRepaintOnlyTheOutlines) {
    tool = TOOL_RULER;
    capture(300, 200, 1);
    press(50, 50);
    move(80, 70);
    move(90, 75);
    // Read before the release, so that it still describes the last move.
    const RECT r = state().last_paint;
    // The old and the new outline, not the whole view.
    EXPECT_GE(r.left, 49);
    // The outlines share the corner (50, 50) and reach (80, 70) and (90, 75). The limits leave
    // about a pixel of room round both.
    EXPECT_GE(r.top, 49);
    EXPECT_LE(r.right, 92);
    EXPECT_LE(r.bottom, 77);
    release(90, 75);
}

TEST_F(CaptureView, EyedropperPicksWhatTheViewShows) {
    tool = TOOL_EYEDROPPER;
    capture(400, 300, 2);
    const pixel_grid g = read_window_pixels(view);
    // The pointer moved there gives moves of its own; each picks too.
    auto picks_after = [&](auto input) {
        log.clear();
        input();
        pump_messages();
        std::vector<COLORREF> colours;
        for (const auto& e : logged(MSG_COLOR_PICKED)) colours.push_back(COLORREF(e.lparam));
        return colours;
    };
    auto all_are = [](const std::vector<COLORREF>& picks, COLORREF c) {
        // No picks at all counts as a failure; otherwise a view that ignored the input would pass.
        if (picks.empty()) return false;
        for (COLORREF p : picks)
            if (p != c) return false;
        return true;
    };
    EXPECT_TRUE(all_are(picks_after([&] { press(100, 120); }), expected_at(100, 120)));
    // While held, moves pick the bands too; released outside the view (no
    // release reaches it), later moves go on picking.
    EXPECT_TRUE(all_are(picks_after([&] { move(5, 120); }), g.at(5, 120)));
    EXPECT_TRUE(all_are(picks_after([&] { move(60, 60); }), expected_at(60, 60)));
    release(60, 60);
    EXPECT_TRUE(picks_after([&] { move(70, 70); }).empty());
    // A press on a band picks nothing.
    EXPECT_TRUE(picks_after([&] { press(5, 120); }).empty());
}

TEST_F(CaptureView, NoToolIgnoresPresses) {
    // A value for which the view is expected to have no tool.
    tool = 2;
    capture(400, 300, 1);
    const capture_view_state before = state();
    press(100, 100);
    move(150, 150);
    release(150, 150);
    // The press must not take the mouse either, or later input meant for other windows would go to
    // the view.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(log.count(MSG_COLOR_PICKED), 0u);
    EXPECT_EQ(state().view, before.view);
    // The log has not been cleared since the start, so this takes in reports made by the capture
    // as well as by the clicks. The last one has to say one pixel, not the 50 that were dragged
    // across.
    const auto sizes = logged(MSG_SELECTION_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wparam, 1u);
}

TEST_F(CaptureView, HandPansPixelForPixelWithoutMagnifyingAgain) {
    tool = TOOL_HAND;
    capture(400, 300, 2);
    const int magnified = state().magnifications;
    press(100, 100);
    EXPECT_EQ(GetCapture(), view);
    move(130, 110);  // right and down: the picture follows
    EXPECT_EQ(state().view.left, 800 - 30);
    EXPECT_EQ(state().view.top, 600 - 10);
    move(40, 20);
    EXPECT_EQ(state().view.left, 800 + 60);
    EXPECT_EQ(state().view.top, 600 + 80);
    EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
    release(40, 20);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(state().magnifications, magnified);

    // Dragged past the screen's edge, the picture stops there: at the
    // virtual screen's, beyond the primary's when a monitor lies there.
    const RECT all = testing_support::virtual_screen();
    capture(10, 10, 1);
    press(100, 100);
    move(150, 160);
    const int left = std::max(10 - 50, int(all.left)), top = std::max(10 - 60, int(all.top));
    EXPECT_EQ(state().view, (pixel_rect{left, top, left + inner, top + inner}));
    release(150, 160);
}

TEST_F(CaptureView, ZoomClicksCentreOnThePointAndStayInRange) {
    capture(400, 300, 2);
    tool = TOOL_ZOOM_IN;
    press(128, 128);
    release(128, 128);
    // Magnified 800 + 113 at zoom 2 is 1826 at zoom 4; the view centres there.
    EXPECT_EQ(state().zoom, 4);
    EXPECT_EQ(params.zoom, 4);
    EXPECT_EQ(state().view, (pixel_rect{1826 - 113, (600 + 113) * 2 - 113, 1826 - 113 + inner, (600 + 113) * 2 - 113 + inner}));
    EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");

    tool = TOOL_ZOOM_OUT;
    press(128, 128);
    release(128, 128);
    EXPECT_EQ(state().zoom, 2);
    EXPECT_EQ(params.zoom, 2);

    // At the top-left corner the rectangle is pushed back inside.
    const RECT all = testing_support::virtual_screen();
    capture(all.left, all.top, 1);
    tool = TOOL_ZOOM_IN;
    press(20, 20);
    release(20, 20);
    EXPECT_EQ(state().zoom, 2);
    EXPECT_EQ(state().view, (pixel_rect{2 * all.left, 2 * all.top, 2 * all.left + inner, 2 * all.top + inner}));

    // Nothing beyond 16 or below 1, the stored zoom included.
    capture(100, 100, 16);
    params.zoom = 16;
    const pixel_rect at16 = state().view;
    press(128, 128);
    release(128, 128);
    EXPECT_EQ(state().zoom, 16);
    EXPECT_EQ(state().view, at16);
    capture(100, 100, 1);
    params.zoom = 1;
    tool = TOOL_ZOOM_OUT;
    press(128, 128);
    release(128, 128);
    EXPECT_EQ(state().zoom, 1);
    EXPECT_EQ(params.zoom, 1);
}

TEST_F(CaptureView, AltTurnsTheZoomInGlassAtOnce) {
    tool = TOOL_ZOOM_IN;
    capture(400, 300, 4);
    const HCURSOR zoom_in = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_CURSOR_ZOOM_IN));
    const HCURSOR zoom_out = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_CURSOR_ZOOM_OUT));
    ASSERT_NE(zoom_in, nullptr);
    ASSERT_NE(zoom_out, nullptr);
    move(100, 100);
    EXPECT_EQ(GetCursor(), zoom_in);
    // The cursor has to change on the key message itself, with no mouse move between.
    SendMessageW(view, WM_SYSKEYDOWN, VK_MENU, 0);
    EXPECT_EQ(GetCursor(), zoom_out);
    SendMessageW(view, WM_SYSKEYUP, VK_MENU, 0);
    EXPECT_EQ(GetCursor(), zoom_in);

    // Held on the real keyboard, Alt makes the next click zoom out.
    testing_support::host_shell("xdotool keydown alt");
    // A sent WM_SYSKEYDOWN does not alter the key state, so the key is pressed for real and the
    // test waits until Windows reports it down. The answer is asserted after the key is let go; an
    // ASSERT here could leave Alt held for later tests.
    const bool held = testing_support::wait_until([] { return (GetAsyncKeyState(VK_MENU) & 0x8000) != 0; });
    press(128, 128);
    release(128, 128);
    testing_support::host_shell("xdotool keyup alt");
    testing_support::wait_until([] { return (GetAsyncKeyState(VK_MENU) & 0x8000) == 0; });
    ASSERT_TRUE(held);
    EXPECT_EQ(state().zoom, 2);
    EXPECT_EQ(params.zoom, 2);
}

TEST_F(CaptureView, RulerDragPastAnEdgeScrollsToTheScreensEdge) {
    tool = TOOL_RULER;
    // The virtual screen's left edge, left of the primary when a monitor is there.
    const int edge = testing_support::virtual_screen().left;
    capture(edge + 40, 300, 1);
    const int magnified = state().magnifications;
    press(100, 100);
    // Ten or more pixels left of the picture: ten screen pixels a step.
    move(border - 12, 100);
    ASSERT_TRUE(testing_support::wait_until([&] { return state().view.left < edge + 40; }));
    const int scrolled = state().view.left;
    EXPECT_EQ((edge + 40 - scrolled) % 10, 0) << scrolled;
    ASSERT_TRUE(testing_support::wait_until([&] { return state().view.left == edge; }));
    move(100, 100);  // back inside: the worker pauses
    const int paints = state().paints;
    Sleep(50);
    pump_messages();
    EXPECT_LE(state().paints, paints + 1);
    EXPECT_EQ(state().view.left, edge);
    EXPECT_EQ(state().view.top, 300);
    EXPECT_EQ(state().magnifications, magnified);  // the cache covered it

    // One to four pixels past the bottom at zoom 4: one screen pixel (4 magnified) a step.
    capture(500, 500, 4);
    press(100, 100);
    move(100, view_size - border + 2);
    ASSERT_TRUE(testing_support::wait_until([&] { return state().view.top > 2000; }));
    move(100, 100);
    pump_messages();
    EXPECT_EQ((state().view.top - 2000) % 4, 0);
    release(100, 100);
    const auto sizes = logged(MSG_SELECTION_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wparam, 1u);
}

// A step that takes longer than the worker's pause, as the paint of a
// full-screen view on a large screen does. Posted step requests are read
// before input, so unless the pause starts after each step, a pointer move
// back into the picture waits until the scroll reaches the screen's edge.
TEST_F(CaptureView, SlowScrollStepsLeaveTheirTurnToInput) {
    tool = TOOL_RULER;
    capture(1000, 300, 1);  // a thousand steps of one screen pixel to the left edge
    int steps = 0;
    set_auto_scroll_step_hook(view, [&] {
        ++steps;
        Sleep(4 * auto_scroll_period_ms);
    });
    // This thread's messages one by one, as the view's loop reads them,
    // until done says so; false after max_steps steps or 10 s.
    auto read_until = [&](const std::function<bool(const MSG&)>& done, int max_steps) {
        const DWORD start = GetTickCount();
        const int first = steps;
        while (steps - first <= max_steps && GetTickCount() - start < 10000) {
            MSG m;
            if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                continue;
            }
            const bool finished = done(m);
            TranslateMessage(&m);
            DispatchMessageW(&m);
            if (finished) return true;
        }
        return false;
    };
    press(100, 100);
    move(border - 2, 100);  // one to four pixels out: one screen pixel a step
    ASSERT_TRUE(read_until([&](const MSG&) { return steps >= 3; }, 10)) << "no scrolling";

    const int before = steps;
    testing_support::move_to(on_screen(100, 100));  // through the input queue
    const bool moved_back = read_until(
        [&](const MSG& m) {
            return m.hwnd == view && m.message == WM_MOUSEMOVE && GET_X_LPARAM(m.lParam) == 100 &&
                   GET_Y_LPARAM(m.lParam) == 100;
        },
        200);
    set_auto_scroll_step_hook(view, nullptr);
    EXPECT_TRUE(moved_back) << "the move was not read after " << steps - before << " steps";
    EXPECT_LE(steps - before, 2);
    EXPECT_GT(state().view.left, 800) << "the scroll ran on past the move";
    release(100, 100);
}

// A menu, a message box or another window taking the mouse mid-drag ends
// the drag as a release would: the worker stops and later moves change
// nothing.
TEST_F(CaptureView, ALostMouseEndsTheDrag) {
    struct loss {
        const char* name;
        void (*take)(HWND view, HWND other);
    };
    const loss losses[] = {
        {"WM_CANCELMODE", [](HWND v, HWND) { SendMessageW(v, WM_CANCELMODE, 0, 0); }},
        {"another window captures", [](HWND, HWND other) { SetCapture(other); }},
    };
    for (const loss& l : losses) {
        SCOPED_TRACE(l.name);
        // The ruler, scrolling past the left edge when the mouse goes.
        tool = TOOL_RULER;
        capture(200, 300, 1);
        press(100, 100);
        move(border - 12, 100);
        ASSERT_TRUE(testing_support::wait_until([&] { return state().view.left < 200; }));
        l.take(view, host.hwnd());
        pump_messages();
        EXPECT_NE(GetCapture(), view);
        const capture_view_state stopped = state();
        ASSERT_FALSE(logged(MSG_SELECTION_SIZE).empty());
        const auto at_loss = logged(MSG_SELECTION_SIZE).back();
        Sleep(60);  // a dozen worker periods
        move(150, 160);
        pump_messages();
        EXPECT_EQ(state().view, stopped.view) << "the worker was paused";
        const auto after = logged(MSG_SELECTION_SIZE).back();
        EXPECT_EQ(after.wparam, at_loss.wparam) << "later moves leave the selection";
        EXPECT_EQ(after.lparam, at_loss.lparam);
        release(150, 160);
        ReleaseCapture();

        // The hand, mid-pan.
        tool = TOOL_HAND;
        capture(400, 300, 2);
        press(100, 100);
        move(130, 110);
        const pixel_rect panned = state().view;
        l.take(view, host.hwnd());
        pump_messages();
        move(40, 20);
        EXPECT_EQ(state().view, panned);
        release(40, 20);
        ReleaseCapture();
    }
}

// The snapshot lists threads of the whole system, so they are filtered by owner. Thread32First
// needs dwSize filled in beforehand.
size_t threads_of_this_process() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    size_t count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

TEST_F(CaptureView, WorkerSurvivesResumesPausesAndDestruction) {
    tool = TOOL_RULER;
    // Counted with one view alive. The loop also ends with one alive, so the two counts compare
    // like with like.
    const size_t threads = threads_of_this_process();
    // Sends the message without moving the real pointer, unlike press and move, which keeps the
    // rounds quick.
    auto send = [&](UINT msg, int x, int y) { SendMessageW(view, msg, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y))); };
    for (int i = 0; i < 300; ++i) {
        // The zoom goes through 1, 2, 4, 8 and 16, changing every 20 rounds. In the rounds
        // between, the view is a fresh one that has had no capture.
        if (i % 20 == 0) capture(40 + i, 300, 1 << (i / 20 % 5));  // now and then the steps scroll for real
        send(WM_LBUTTONDOWN, 100, 100);
        send(WM_MOUSEMOVE, -20 - i % 7, 100);  // resumes the worker
        // Sleeps of 0 to 6 ms stop the worker at different moments; 7 and 3 share no factor, so
        // each way of ending meets each delay.
        Sleep(DWORD(i % 7));
        pump_messages();
        switch (i % 3) {
            case 0: break;                                  // destroyed while scrolling
            case 1: send(WM_MOUSEMOVE, 100, 100); break;    // paused first
            case 2:                                         // toggled fast, left running
                for (int k = 0; k < 5; ++k) {
                    send(WM_MOUSEMOVE, 100, 100 - k);
                    send(WM_MOUSEMOVE, 100, view_size + 5 + k);
                }
                break;
        }
        // Destroyed with the button still down in the view's eyes, so clean-up cannot count on a
        // release having come first.
        DestroyWindow(view);
        view = create_capture_view(GetModuleHandleW(nullptr), host.hwnd(), &params);
    }
    pump_messages();
    // Each view's thread ended with it.
    EXPECT_LE(threads_of_this_process(), threads);
}

TEST_F(CaptureView, BorderOfZeroShowsThePictureToTheEdges) {
    capture(100, 100, 1);
    // The shared value is changed first; the message then makes the view take it up.
    params.border = 0;
    SendMessageW(view, MSG_APPLY_BORDER, 0, 0);
    UpdateWindow(view);
    // The top-left stays and the picture grows from 226 to 256 across, now that no bands take up
    // room.
    EXPECT_EQ(state().view, (pixel_rect{100, 100, 100 + view_size, 100 + view_size}));
    const pixel_grid g = read_window_pixels(view);
    EXPECT_EQ(g.at(0, 0), pattern(100, 100));
    EXPECT_EQ(g.at(255, 2), pattern(355, 102));
}

TEST_F(CaptureView, FullScreenCoversTheScreenWithRulersAndComesBack) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    capture(600, 700, 1);
    params.border = 0;  // side rulers off: full screen shows them all the same
    SendMessageW(view, MSG_APPLY_BORDER, 0, 0);
    SendMessageW(view, MSG_SET_FULLSCREEN, 0, 1);
    pump_messages();
    EXPECT_TRUE(params.full_screen);
    EXPECT_EQ(GetParent(view), nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(view, GWL_STYLE) & WS_POPUP);
    EXPECT_TRUE(GetWindowLongPtrW(view, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r;
    GetWindowRect(view, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, w);
    EXPECT_EQ(r.bottom, h);
    EXPECT_EQ(params.width, w);
    EXPECT_EQ(params.height, h);
    // From (600, 700) the larger picture would pass the edge: it ends at
    // the virtual screen's.
    const RECT all = testing_support::virtual_screen();
    const int left = std::min(600, int(all.right) - (w - 30)), top = std::min(700, int(all.bottom) - (h - 30));
    EXPECT_EQ(state().view, (pixel_rect{left, top, left + w - 30, top + h - 30}));
    HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(IsWindowVisible(floating));
    RECT f;
    GetWindowRect(floating, &f);
    EXPECT_EQ(f.left, w - 15 - 84);
    EXPECT_EQ(f.top, 15);
    UpdateWindow(view);
    HDC dc = GetDC(view);
    EXPECT_EQ(GetPixel(dc, w / 3, 14), grey);      // the top ruler's baseline
    EXPECT_EQ(GetPixel(dc, 100, 100), pattern(left + 85, top + 85));
    ReleaseDC(view, dc);

    // Escape goes back into the pane with the same top-left and zoom.
    SendMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0);
    pump_messages();
    EXPECT_FALSE(params.full_screen);
    EXPECT_EQ(GetParent(view), host.hwnd());
    EXPECT_TRUE(GetWindowLongPtrW(view, GWL_STYLE) & WS_CHILD);
    GetWindowRect(view, &r);
    EXPECT_EQ(r.left - host_at.x, 5);
    EXPECT_EQ(r.right - r.left, view_size);
    EXPECT_EQ(state().view, (pixel_rect{left, top, left + view_size, top + view_size}));
    EXPECT_EQ(state().zoom, 1);
    EXPECT_FALSE(IsWindowVisible(floating));

    // With the rulers on, the corner square goes there and back.
    params.border = border;
    SendMessageW(view, MSG_APPLY_BORDER, 0, 0);
    EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
    tool = TOOL_HAND;
    press(view_size - 7, 7);
    release(view_size - 7, 7);
    EXPECT_TRUE(params.full_screen);
    press(w - 7, 7);
    release(w - 7, 7);
    EXPECT_FALSE(params.full_screen);
    EXPECT_EQ(state().view, (pixel_rect{left, top, left + inner, top + inner}));
    SendMessageW(view, MSG_SET_FULLSCREEN, 0, 1);
    SendMessageW(view, MSG_LEAVE_FULLSCREEN, 0, 0);
    EXPECT_FALSE(params.full_screen);
    EXPECT_EQ(GetParent(view), host.hwnd());
}

// A view whose program has, beside its file, a "tutor.dat" of the test's
// making or none; the current directory is another folder holding a
// picture of another colour, which the view must not show. The build's
// own picture beside the test program is kept aside meanwhile.
class TutorialPicture : public CaptureView {
protected:
    void SetUp() override {}
    void TearDown() override {
        CaptureView::TearDown();
        SetCurrentDirectoryW(previous.c_str());
        DeleteFileW((folder + L"\\tutor.dat").c_str());
        RemoveDirectoryW(folder.c_str());
        DeleteFileW(beside_program().c_str());
        MoveFileW(kept_aside().c_str(), beside_program().c_str());
    }
    static std::wstring beside_program() { return testing_support::build_folder() + L"\\tutor.dat"; }
    static std::wstring kept_aside() { return testing_support::build_folder() + L"\\tutor.dat.kept"; }
    static void write(const std::wstring& path, const std::string& bytes) {
        FILE* f = _wfopen(path.c_str(), L"wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    void make_in_folder(const std::string& tutor) {
        wchar_t cwd[MAX_PATH], temp[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, cwd);
        previous = cwd;
        GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"corvelle_tutor_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder.c_str(), nullptr);
        SetCurrentDirectoryW(folder.c_str());
        write(folder + L"\\tutor.dat", testing_support::one_colour_bitmap_file(RGB(200, 0, 0)));
        if (GetFileAttributesW(kept_aside().c_str()) == INVALID_FILE_ATTRIBUTES)
            MoveFileW(beside_program().c_str(), kept_aside().c_str());
        DeleteFileW(beside_program().c_str());
        if (!tutor.empty()) write(beside_program(), tutor);
        make_view();
    }
    std::wstring previous, folder;
};

TEST_F(TutorialPicture, ShowsBeforeTheFirstCaptureAndTheToolsAct) {
    const COLORREF teal = RGB(0, 128, 128);
    make_in_folder(testing_support::one_colour_bitmap_file(teal));
    pixel_grid g = read_window_pixels(view);
    EXPECT_EQ(g.at(0, 0), teal);
    EXPECT_EQ(g.at(39, 29), teal);
    EXPECT_EQ(g.at(40, 29), RGB(0, 0, 0));
    EXPECT_EQ(g.at(200, 200), RGB(0, 0, 0));

    tool = TOOL_EYEDROPPER;
    press(20, 20);
    release(20, 20);
    pump_messages();
    const auto picks = logged(MSG_COLOR_PICKED);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(COLORREF(picks[0].lparam), teal);

    // A zoom click only sets the next capture's zoom; a ruler drag draws nothing.
    tool = TOOL_ZOOM_IN;
    press(100, 100);
    release(100, 100);
    EXPECT_EQ(params.zoom, 2);
    tool = TOOL_RULER;
    press(50, 50);
    move(120, 120);
    release(120, 120);
    g = read_window_pixels(view);
    EXPECT_EQ(g.at(0, 0), teal);
    EXPECT_EQ(g.at(120, 120), RGB(0, 0, 0));
    EXPECT_EQ(log.count(MSG_SELECTION_SIZE), 0u);
}

TEST_F(TutorialPicture, MissingOrCorruptFileGivesBlack) {
    for (const std::string& file : {std::string(), std::string("BM\x01\x02\x03\x04\x05")}) {
        make_in_folder(file);
        const pixel_grid g = read_window_pixels(view);
        for (POINT p : {POINT{0, 0}, POINT{128, 128}, POINT{255, 255}}) EXPECT_EQ(g.at(p.x, p.y), RGB(0, 0, 0));
        DestroyWindow(view);
        SetCurrentDirectoryW(previous.c_str());
    }
}

// Files whose headers claim more than the file holds. Each counts as
// missing, the view is made whole all the same (its full-screen toolbar
// is made after the picture is read), and a capture shows as ever.
TEST_F(TutorialPicture, DamagedFilesGiveBlackAndAWholeView) {
    auto damaged = [](int width, int height, uint32_t pixel_offset, size_t size) {
        const std::string picture = testing_support::one_colour_bitmap_file(RGB(200, 100, 50));
        std::vector<uint8_t> b(picture.begin(), picture.end());
        auto put32 = [&](int at, uint32_t v) {
            for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
        };
        put32(18, uint32_t(width));
        put32(22, uint32_t(height));
        put32(10, pixel_offset);
        b.resize(size, 0xAB);
        return b;
    };
    struct file {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const file files[] = {
        {"8000 x 8000 in 4 KB", damaged(8000, 8000, 54, 4096)},
        {"pixel offset past the end", damaged(40, 30, 1u << 30, 4096)},
        {"300 x 300 on a small file", damaged(300, 300, 54, 4096)},
        {"8000 x 8000 again", damaged(8000, 8000, 54, 4096)},
    };
    for (const file& f : files) {
        SCOPED_TRACE(f.what);
        make_in_folder(std::string(f.bytes.begin(), f.bytes.end()));
        ASSERT_TRUE(IsWindow(view));
        const pixel_grid g = read_window_pixels(view);
        int lit = 0;
        for (int y = 0; y < view_size; ++y)
            for (int x = 0; x < view_size; ++x) lit += g.at(x, y) != RGB(0, 0, 0);
        EXPECT_EQ(lit, 0) << "pixels not black";
        EXPECT_NE(FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr), nullptr);
        capture(100, 50, 2);
        EXPECT_EQ(picture_mismatches(read_window_pixels(view)), "");
        DestroyWindow(view);
        SetCurrentDirectoryW(previous.c_str());
    }
}

// A 256 x 256 picture, the shipped one's size: left half one colour,
// right half another.
std::string halves_bitmap_file(COLORREF left, COLORREF right) {
    const int side = 256, offset = 54, size = offset + side * side * 3;
    std::string b(size_t(size), '\0');
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[size_t(at + i)] = char(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(size));
    put32(10, offset);
    put32(14, 40);
    put32(18, side);
    put32(22, side);
    b[26] = 1;
    b[28] = 24;
    for (int i = 0; i < side * side; ++i) {
        const COLORREF c = i % side < side / 2 ? left : right;
        const size_t at = size_t(offset + 3 * i);
        b[at] = char(GetBValue(c));
        b[at + 1] = char(GetGValue(c));
        b[at + 2] = char(GetRValue(c));
    }
    return b;
}

// A view grown with the DPI (384 at 144 DPI) shows the picture grown as
// much, filling it, and the eyedropper picks what it shows; at its 96-DPI
// size the picture stands pixel for pixel.
TEST_F(TutorialPicture, GrowsWithTheViewAndStandsAsItIsAtItsOwnSize) {
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
    struct row {
        int size;
        std::vector<POINT> left, right;  // points well inside each half
    };
    const row rows[] = {
        {256, {{0, 0}, {127, 255}}, {{128, 0}, {255, 255}}},
        {384, {{0, 0}, {188, 383}, {100, 300}}, {{196, 0}, {383, 383}, {300, 100}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.size);
        params.width = params.height = r.size;
        make_in_folder(halves_bitmap_file(red, blue));
        // A host large enough to show the whole view on screen.
        SetWindowPos(host.hwnd(), HWND_TOP, 20, 20, r.size + 20, r.size + 20, SWP_SHOWWINDOW);
        pump_messages();
        const pixel_grid g = read_window_pixels(view);
        for (POINT p : r.left) EXPECT_EQ(g.at(p.x, p.y), red) << p.x << ", " << p.y;
        for (POINT p : r.right) EXPECT_EQ(g.at(p.x, p.y), blue) << p.x << ", " << p.y;
        tool = TOOL_EYEDROPPER;
        const POINT inside = {r.size * 3 / 4, r.size / 2};  // in the right half, off the bands
        press(inside.x, inside.y);
        release(inside.x, inside.y);
        pump_messages();
        const auto picks = logged(MSG_COLOR_PICKED);
        ASSERT_FALSE(picks.empty());
        EXPECT_EQ(COLORREF(picks.back().lparam), blue);
        DestroyWindow(view);
        SetCurrentDirectoryW(previous.c_str());
    }
}

}  // namespace
