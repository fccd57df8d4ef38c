#include "ruler/core/selection_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace corvelle;

constexpr int screen_w = 640, screen_h = 480;

pixel_rect sized(int left, int top, int w, int h) { return {left, top, left + w, top + h}; }

ruler_selection fresh() {
    ruler_selection s;
    s.max_x = screen_w;
    s.max_y = screen_h;
    return s;
}

// A client coordinate over screen pixel s, k view pixels into its block.
int over(int s, int k, int origin, int border, int zoom) { return view_at(s * zoom + k, origin, border); }

TEST(Selection, OutlineOnTheOuterMagnifiedPixels) {
    // Zoom 4, screen pixels 10 to 12 across and 5 to 6 down: selection
    // columns 11 to 13, magnified x 40 to 51 and y 20 to 27.
    const int z = 4;
    const pixel_rect v = sized(20, 8, 226, 226);
    for (int b : {0, 15}) {
        for (bool backwards : {false, true}) {
            for (int k : {0, 3}) {
                SCOPED_TRACE(testing::Message() << "b" << b << (backwards ? " backwards" : "") << " k" << k);
                ruler_selection s = fresh();
                const int ax = backwards ? 12 : 10, bx = backwards ? 10 : 12;
                const int ay = backwards ? 6 : 5, by = backwards ? 5 : 6;
                start_selection(s, over(ax, k, v.left, b, z), over(ay, k, v.top, b, z), b, z, v);
                update_selection(s, over(bx, 3 - k, v.left, b, z), over(by, 3 - k, v.top, b, z));
                EXPECT_TRUE(s.visible);
                EXPECT_EQ(std::min(s.x1, s.x2), 11);
                EXPECT_EQ(std::max(s.x1, s.x2), 13);
                EXPECT_EQ(size_of(s), (selection_size{3, 2}));
                const auto outline = draw_selection(s, z, v, b);
                ASSERT_TRUE(outline);
                // Rectangle leaves out its right and bottom edges.
                EXPECT_EQ(*outline, (pixel_rect{view_at(40, v.left, b), view_at(20, v.top, b),
                                                 view_at(51, v.left, b) + 1, view_at(27, v.top, b) + 1}));
            }
        }
    }
}

TEST(Selection, OutlineCoversWholeBlocksAtEveryZoom) {
    for (int z : {1, 2, 4, 8, 16}) {
        for (int first = 0; first < 3; ++first) {
            for (int last = 0; last < 3; ++last) {
                const pixel_rect v = sized(0, 0, 226, 226);
                ruler_selection s = fresh();
                start_selection(s, over(first, 0, 0, 15, z), over(last, 0, 0, 15, z), 15, z, v);
                update_selection(s, over(last, z - 1, 0, 15, z), over(first, z - 1, 0, 15, z));
                const auto outline = draw_selection(s, z, v, 15);
                if (first == last) {
                    EXPECT_FALSE(outline) << "z" << z;
                    continue;
                }
                ASSERT_TRUE(outline);
                const int lo = std::min(first, last), hi = std::max(first, last);
                EXPECT_EQ(*outline, (pixel_rect{lo * z + 15, lo * z + 15, (hi + 1) * z + 15, (hi + 1) * z + 15}))
                    << "z" << z << " " << first << ".." << last;
            }
        }
    }
}

TEST(Selection, OneAxisEqualStillDraws) {
    // 2 x 1: the equal axis widens from its second corner.
    ruler_selection s = fresh();
    start_selection(s, 15, 15, 15, 4, sized(0, 0, 226, 226));
    update_selection(s, 19, 15);
    const auto outline = draw_selection(s, 4, sized(0, 0, 226, 226), 15);
    ASSERT_TRUE(outline);
    EXPECT_EQ(*outline, (pixel_rect{15, 15, 23, 19}));
    EXPECT_EQ(size_of(s), (selection_size{2, 1}));
    EXPECT_EQ(shown_size(size_of(s)), (selection_size{2, 1}));
}

TEST(Selection, PressAndReleaseOnOnePixel) {
    ruler_selection s = fresh();
    const pixel_rect v = sized(40, 40, 226, 226);
    start_selection(s, 100, 100, 15, 4, v);
    EXPECT_TRUE(s.visible);  // until the first update
    update_selection(s, 102, 101);  // the same 4 x 4 block
    EXPECT_FALSE(s.visible);
    EXPECT_FALSE(draw_selection(s, 4, v, 15));
    EXPECT_EQ(size_of(s), (selection_size{1, 1}));
    EXPECT_EQ(shown_size(size_of(s)), (selection_size{0, 0}));
}

TEST(Selection, CornersClampToTheScreen) {
    struct row { const char* what; int px, py, x2, y2; };
    // Zoom 2 from magnified (0, 0) with the border 15.
    const row rows[] = {
        {"far left and above", -5000, -5000, 1, 1},
        // In the left band, magnified -1.
        {"just left", 14, 14, 1, 1},
        {"far right and below", 5000, 5000, screen_w, screen_h},
        {"right, inside", 15 + 2 * (screen_w - 1), 15 + 2 * (screen_h - 1), screen_w, screen_h},
    };
    for (const row& r : rows) {
        ruler_selection s = fresh();
        start_selection(s, 100, 100, 15, 2, sized(0, 0, 226, 226));
        update_selection(s, r.px, r.py);
        EXPECT_EQ(s.x2, r.x2) << r.what;
        EXPECT_EQ(s.y2, r.y2) << r.what;
        EXPECT_EQ(s.x1, (0 - 15 + 100) / 2 + 1) << r.what;
    }
    // Started from a view lying past the screen's end (the anchor clamps too).
    ruler_selection s = fresh();
    start_selection(s, 200, 200, 0, 1, sized(screen_w, screen_h, 256, 256));
    EXPECT_EQ(s.x1, screen_w);
    EXPECT_EQ(s.y1, screen_h);
}

TEST(Selection, UpdateUsesTheRectangleOfTheLastDrawing) {
    // An auto-scroll step of 10 screen pixels at zoom 4 between paints:
    // the pointer stays, the moving corner follows the scrolled picture.
    ruler_selection s = fresh();
    const pixel_rect v = sized(400, 400, 226, 226);
    start_selection(s, 100, 100, 15, 4, v);
    const int x1 = s.x1;
    draw_selection(s, 4, sized(440, 400, 226, 226), 15);
    update_selection(s, 100, 100);
    EXPECT_EQ(s.x2, x1 + 10);
    EXPECT_EQ(s.y2, s.y1);
    EXPECT_TRUE(s.visible);
}

}  // namespace
