// The gradient driven through its window: its six stops painted with
// markers and swatches, selection by press, dragging of the inner stops,
// the focus rectangle, and the inverted layouts.
#include "mouse_input.h"
#include "tessel_session.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

using namespace testing_support;

// 300 x 100, horizontal with markers and swatches on both sides, a = 6:
// frame (3, 19, 296, 80), strip (5, 21, 294, 78), span 289.
constexpr DWORD horizontal_style = 0xB200;
constexpr int strip_row = 50;
constexpr int tip_before = 17, tip_after = 82;      // marker tips: frame.top - 2, frame.bottom + 2
constexpr int inside_before = 14;                   // a row inside the upper markers
// Marker x of each stop: 5 + 289 x position / 1024.
constexpr int stop_x[6] = {5, 62, 120, 178, 236, 294};
constexpr COLORREF stop_colour[6] = {0xFF8000, 0xC04000, 0xFFFFFF, 0x000000, 0xC04000, 0xFF4000};

struct gradient_test : tessel_fixture {
    HWND gradient = nullptr;

    void SetUp() override {
        tessel_fixture::SetUp();
        gradient = make(horizontal_style, 300, 100);
        ASSERT_NE(gradient, nullptr);
    }
    HWND make(DWORD style, int width, int height) const {
        return host.create_child(TESSEL_CLASS_GRADIENT, style | WS_VISIBLE, 20, 20, width, height, 7020);
    }
    void drag_along(int from, int to) const { drag(gradient, from, strip_row, to, strip_row); }
};

// Middle columns of the runs of a colour along a row.
std::vector<int> runs_of(const pixel_grid& px, int y, COLORREF colour) {
    std::vector<int> middles;
    for (int x = 0; x < px.width; ++x) {
        if (px.at(x, y) != colour) continue;
        int end = x;
        while (end + 1 < px.width && px.at(end + 1, y) == colour) ++end;
        middles.push_back((x + end) / 2);
        x = end;
    }
    return middles;
}

TEST_F(gradient_test, EachStopShowsItsColourUnderItsMarkersAndInItsSwatches) {
    const pixel_grid px = read_window_pixels(gradient);
    const COLORREF pen = GetSysColor(COLOR_WINDOWTEXT), window = GetSysColor(COLOR_WINDOW);
    for (int i = 0; i < 6; ++i) {
        const int x = stop_x[i];
        EXPECT_EQ(px.at(x, strip_row), stop_colour[i]) << "strip at stop " << i + 1;
        EXPECT_EQ(px.at(x, tip_before), pen) << "upper tip of stop " << i + 1;
        EXPECT_EQ(px.at(x, tip_after), pen) << "lower tip of stop " << i + 1;
        EXPECT_EQ(px.at(x, inside_before), window) << "upper marker of stop " << i + 1;
        // Swatches 2a - 1 = 11 across: above from row -2, below from row 89.
        EXPECT_EQ(px.at(x, 3), stop_colour[i]) << "upper swatch of stop " << i + 1;
        EXPECT_EQ(px.at(x, 94), stop_colour[i]) << "lower swatch of stop " << i + 1;
        EXPECT_EQ(px.at(x - 5, 94), pen) << "lower swatch outline of stop " << i + 1;
    }
    // Six upper markers and nothing else of their colour on that row.
    EXPECT_EQ(runs_of(px, inside_before, window), std::vector<int>(stop_x, stop_x + 6));
    // The black outline over the grey frame, the button face beside it.
    EXPECT_EQ(px.at(150, 20), RGB(0, 0, 0));
    EXPECT_EQ(px.at(150, 79), RGB(0, 0, 0));
    EXPECT_EQ(px.at(4, strip_row), RGB(0, 0, 0));
    EXPECT_EQ(px.at(150, inside_before), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(px.at(1, strip_row), GetSysColor(COLOR_BTNFACE));
}

TEST_F(gradient_test, APressOnAMarkerSelectsItsStopAndAPressBetweenClears) {
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), window = GetSysColor(COLOR_WINDOW);
    ASSERT_NE(highlight, window);
    press(gradient, stop_x[1] + 6, strip_row);  // within a = 6 of stop 2
    release(gradient, stop_x[1] + 6, strip_row);
    pixel_grid px = read_window_pixels(gradient);
    // The press is also the drag's first step: offset 63, position 223.
    EXPECT_EQ(runs_of(px, inside_before, highlight), std::vector<int>{67});
    EXPECT_EQ(runs_of(px, inside_before, window).size(), 5u);
    EXPECT_EQ(GetFocus(), gradient);

    press(gradient, 90, strip_row);
    release(gradient, 90, strip_row);
    px = read_window_pixels(gradient);
    EXPECT_TRUE(runs_of(px, inside_before, highlight).empty());
    EXPECT_EQ(runs_of(px, inside_before, window).size(), 6u);
}

TEST_F(gradient_test, InnerStopsFollowTheDragBetweenTheirNeighbours) {
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    struct row { int from, to, marker; };
    const row rows[] = {
        // Stop 2 to x = 100: offset 95, position 336, marker at 5 + 94.
        {62, 100, 99},
        // Far right: held at off(stop 3) - 2a + 1 = 104, position 368.
        {99, 400, 108},
        // Far left: held at off(stop 1) + 2a + 1 = 13, position 46.
        {108, -100, 17},
        // The first and last stops are selected but never move.
        {5, 100, 5},
        {294, 200, 294},
    };
    for (const auto& r : rows) {
        drag_along(r.from, r.to);
        const pixel_grid px = read_window_pixels(gradient);
        EXPECT_EQ(runs_of(px, inside_before, highlight), std::vector<int>{r.marker}) << r.from << " to " << r.to;
    }
    // Stop 2's colour went with it.
    EXPECT_EQ(read_window_pixels(gradient).at(17, strip_row), stop_colour[1]);
    EXPECT_TRUE(host_log.entries().empty());  // the gradient never notifies
}

TEST_F(gradient_test, InvertedLayoutsPutEachStopsColourAtItsMarker) {
    // Inverted, the stops run from the strip's end: stop 1 at 294.
    constexpr int inverted_along[6] = {294, 236, 178, 120, 62, 5};
    struct row { const char* name; DWORD style; bool horizontal; };
    const row rows[] = {
        {"horizontal", horizontal_style | MODE_INVERTED, true},
        {"horizontal reversed", horizontal_style | TSS_REVERSE | MODE_INVERTED, true},
        {"vertical", 0x3200 | MODE_INVERTED, false},
        {"vertical reversed", 0x7200 | MODE_INVERTED, false},
    };
    DestroyWindow(gradient);  // it would overlap the ones made here
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (const auto& r : rows) {
        HWND g = make(r.style, r.horizontal ? 300 : 100, r.horizontal ? 100 : 300);
        ASSERT_NE(g, nullptr);
        const pixel_grid px = read_window_pixels(g);
        // Vertical: strip (21, 5, 78, 294), marker tips at x = 17.
        for (int i = 0; i < 6; ++i) {
            const int along = inverted_along[i];
            const COLORREF strip = r.horizontal ? px.at(along, strip_row) : px.at(50, along);
            const COLORREF marker = r.horizontal ? px.at(along, inside_before) : px.at(inside_before, along);
            EXPECT_EQ(strip, stop_colour[i]) << r.name << " stop " << i + 1;
            EXPECT_EQ(marker, window) << r.name << " stop " << i + 1;
        }
        if (!r.horizontal) {
            // No swatches: the margin outside the markers stays plain.
            for (int y = 0; y < 300; ++y) ASSERT_EQ(px.at(3, y), GetSysColor(COLOR_BTNFACE)) << y;
        }
        // A press on stop 2's marker drags stop 2, towards the strip's end.
        auto point = [&](int along) { return r.horizontal ? POINT{along, strip_row} : POINT{50, along}; };
        const POINT from = point(inverted_along[1]), to = point(inverted_along[1] + 20);
        drag(g, from.x, from.y, to.x, to.y);
        const pixel_grid moved = read_window_pixels(g);
        EXPECT_EQ(moved.at(to.x, to.y), stop_colour[1]) << r.name;
        DestroyWindow(g);
    }
}

TEST_F(gradient_test, TheFocusDrawsADottedRectangleAroundTheWholeControl) {
    DestroyWindow(gradient);
    // No markers: the outermost rows hold nothing but the focus rectangle.
    gradient = make(TSS_HORIZONTAL, 300, 40);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    auto border_pixels_off_face = [&] {
        const pixel_grid px = read_window_pixels(gradient);
        int count = 0;
        for (int x = 0; x < px.width; ++x) count += (px.at(x, 0) != face) + (px.at(x, px.height - 1) != face);
        for (int y = 0; y < px.height; ++y) count += (px.at(0, y) != face) + (px.at(px.width - 1, y) != face);
        return count;
    };
    SetFocus(host.hwnd());
    EXPECT_EQ(border_pixels_off_face(), 0);
    SetFocus(gradient);
    const int dotted = border_pixels_off_face();
    EXPECT_GT(dotted, 300);   // about every other pixel of the 680 around
    EXPECT_LT(dotted, 500);
    SetFocus(host.hwnd());
    EXPECT_EQ(border_pixels_off_face(), 0);
}

TEST_F(gradient_test, SmallAndUnusableSizesNeverBreakIt) {
    const pixel_grid before = read_window_pixels(gradient);
    SetWindowPos(gradient, nullptr, 20, 20, 7, 7, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(gradient, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    send(gradient, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_EQ(read_window_pixels(gradient).pixels, before.pixels);
    for (auto [w, h] : {std::pair{0, 100}, {300, 0}, {10, 10}, {1, 1}, {40, 100}, {300, 100}}) {
        SetWindowPos(gradient, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
        drag_along(w / 2, w);
        read_window_pixels(gradient);
    }
    EXPECT_TRUE(IsWindow(gradient));
    EXPECT_EQ(read_window_pixels(gradient).at(5, strip_row), stop_colour[0]);
}

TEST_F(gradient_test, RandomMessagesAndInputLeaveTheStopsInOrder) {
    std::mt19937 random(1024);
    auto parameter = [&]() -> LONG_PTR {
        switch (random() % 6) {
            case 0: return 0;
            case 1: return -1;
            case 2: return INT_MAX;
            case 3: return INT_MIN;
            default: return LONG_PTR(random() % 5000) - 1000;
        }
    };
    for (int i = 0; i < 3000; ++i) {
        switch (random() % 5) {
            case 0: press(gradient, int(random() % 360) - 30, int(random() % 120)); break;
            case 1: move(gradient, int(random() % 400) - 50, int(random() % 120)); break;
            case 2: release(gradient, int(random() % 300), strip_row); break;
            case 3: send(gradient, WM_KEYDOWN, VK_PRIOR + random() % 8, 0); break;
            default: {
                // Any user message but a palette map, which is an address.
                UINT message = WM_USER + random() % 64;
                if (message == TSM_SETPALETTEMAP) message = TSM_SETMODE;
                send(gradient, message, WPARAM(parameter()), LPARAM(parameter()));
            }
        }
        if (i % 300 == 0) UpdateWindow(gradient);
    }
    release(gradient, 0, 0);
    // Six markers remain, each with its stop's colour under it, in order.
    const pixel_grid px = read_window_pixels(gradient);
    std::vector<int> markers = runs_of(px, tip_before, GetSysColor(COLOR_WINDOWTEXT));
    ASSERT_EQ(markers.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(px.at(markers[size_t(i)], strip_row), stop_colour[i]) << i;
    EXPECT_TRUE(host_log.entries().empty());
}

}  // namespace
