#include "ruler/core/auto_scroll.h"

#include <gtest/gtest.h>

namespace {

using namespace corvelle;

TEST(ScrollDirection, BandEnds) {
    const int n = 226;
    struct row { int i, d; };
    const row rows[] = {
        {-1000, -3}, {-10, -3}, {-9, -2}, {-5, -2}, {-4, -1}, {-1, -1},
        {0, 0}, {n, 0}, {n + 1, 1}, {n + 5, 1}, {n + 6, 2}, {n + 9, 2}, {n + 10, 3}, {n + 1000, 3},
    };
    for (const row& r : rows) EXPECT_EQ(scroll_direction(r.i, n), r.d) << r.i;
}

TEST(AutoScrollDirections, EdgesAndCorners) {
    // A 256 x 256 view with the border 15 (picture 15 ... 240), full
    // screen at 640 x 480, and a view without border.
    struct view { int w, h, b; };
    for (const view& v : {view{256, 256, 15}, view{640, 480, 15}, view{256, 256, 0}}) {
        const int nx = v.w - 2 * v.b, ny = v.h - 2 * v.b;
        // Inner offsets: far out, just out, inside, one past the picture,
        // just out and far out on the far side.
        const int xs[] = {-10, -1, nx / 2, nx, nx + 1, nx + 10};
        const int ys[] = {-10, -1, ny / 2, ny, ny + 1, ny + 10};
        const int ds[] = {-3, -1, 0, 0, 1, 3};
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                EXPECT_EQ(auto_scroll_directions(xs[i] + v.b, ys[j] + v.b, v.w, v.h, v.b),
                          (scroll_directions{ds[i], ds[j]}))
                    << v.w << "x" << v.h << " b" << v.b << " at " << xs[i] << ',' << ys[j];
            }
        }
    }
}

TEST(AutoScrollStep, ScreenPixelsPerStep) {
    for (int z : {1, 2, 4, 8, 16}) {
        const int expected[] = {-10 * z, -4 * z, -z, 0, z, 4 * z, 10 * z};
        for (int d = -3; d <= 3; ++d) EXPECT_EQ(scroll_step(d, z), expected[d + 3]) << "z" << z;
        const pixel_rect moved = auto_scroll_step({100, 200, 326, 426}, {-2, 3}, z);
        EXPECT_EQ(moved, (pixel_rect{100 - 4 * z, 200 + 10 * z, 326 - 4 * z, 426 + 10 * z})) << "z" << z;
    }
}

TEST(AutoScrollStep, StopsAtTheScreensEdge) {
    // Steps of the worker, each followed by the paint's clamp.
    for (int z : {1, 8}) {
        view_geometry g;
        capture_at(g, 300, 200, z, 256, 256, 15, 640, 480);
        for (int i = 0; i < 1000; ++i) set_zoom_and_view(g, z, auto_scroll_step(g.view, {3, -3}, z));
        EXPECT_EQ(g.view, (pixel_rect{640 * z - 226, 0, 640 * z, 226})) << "z" << z;
        for (int i = 0; i < 1000; ++i) set_zoom_and_view(g, z, auto_scroll_step(g.view, {-1, 2}, z));
        EXPECT_EQ(g.view, (pixel_rect{0, 480 * z - 226, 226, 480 * z})) << "z" << z;
    }
}

}  // namespace
