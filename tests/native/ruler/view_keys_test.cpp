#include "ruler/core/view_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace corvelle;

// The windowed view: 256 x 256 with 15-pixel bands, or without bands;
// a full-screen view of another size.
struct view_shape {
    int width, height, border;
};
const view_shape shapes[] = {{256, 256, 15}, {256, 256, 0}, {1280, 1024, 15}};
const int zooms[] = {1, 2, 4, 8, 16};
const key_direction directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

pixel_point screen_pixel(pixel_point p, const pixel_rect& view, const view_shape& s, int zoom) {
    return screen_pixel_at(p, view, s.border, zoom);
}

// The view rectangle at a top-left that is no multiple of the zoom, as a
// hand drag leaves it, so that cells do not start at the picture's edge.
pixel_rect odd_view(const view_shape& s, int zoom) {
    const int l = 7 * zoom + 3 % zoom, t = 5 * zoom + 1 % zoom;
    return {l, t, l + s.width - 2 * s.border, t + s.height - 2 * s.border};
}

// Each arrow moves the pointer onto the next picture pixel (ten with
// Shift) wherever that pixel is in the picture; where it is not, the
// pointer moves as far as whole pixels go and never leaves the picture.
TEST(ViewKeys, ArrowsMoveThePointerByWholePicturePixelsInsideThePicture) {
    for (const view_shape& s : shapes)
        for (int zoom : zooms)
            for (const key_direction d : directions)
                for (int cells : {key_stride(false), key_stride(true)}) {
                    const pixel_rect view = odd_view(s, zoom);
                    const int size = d.dx ? s.width : s.height;
                    std::vector<int> starts;
                    for (int p = s.border; p < size - s.border; p += 1 + p % 7) starts.push_back(p);
                    starts.push_back(size - s.border - 1);
                    for (int a : starts) {
                        const pixel_point from = {d.dx ? a : s.width / 2, d.dy ? a : s.height / 2};
                        const pixel_point to = key_pointer_move(from, d, cells, zoom, s.width, s.height, s.border);
                        ASSERT_TRUE(in_picture(to.x, to.y, s.width, s.height, s.border));
                        const pixel_point before = screen_pixel(from, view, s, zoom);
                        const pixel_point after = screen_pixel(to, view, s, zoom);
                        const int moved = d.dx ? (after.x - before.x) * d.dx : (after.y - before.y) * d.dy;
                        const int along = d.dx ? to.x - from.x : to.y - from.y;
                        EXPECT_EQ(along % zoom, 0) << "stays at its place in the cell";
                        const pixel_point target = {from.x + d.dx * cells * zoom, from.y + d.dy * cells * zoom};
                        if (in_picture(target.x, target.y, s.width, s.height, s.border)) {
                            EXPECT_EQ(moved, cells) << "zoom " << zoom << " from " << a;
                        } else {
                            EXPECT_LT(moved, cells);
                            // Another whole cell would have left the picture.
                            const pixel_point further = {to.x + d.dx * zoom, to.y + d.dy * zoom};
                            EXPECT_FALSE(in_picture(further.x, further.y, s.width, s.height, s.border));
                        }
                        EXPECT_EQ(d.dx ? to.y : to.x, d.dx ? from.y : from.x) << "the other axis stays";
                    }
                }
}

TEST(ViewKeys, EdgesOfThePicture) {
    struct row {
        pixel_point from;
        key_direction d;
        int cells, zoom;
        pixel_point to;
    };
    // 256 x 256 with bands of 15: the picture is 15 ... 240.
    const row rows[] = {
        {{15, 100}, {-1, 0}, 1, 1, {15, 100}},   // at the left edge already
        {{240, 100}, {1, 0}, 1, 1, {240, 100}},  // at the right edge
        {{239, 100}, {1, 0}, 1, 1, {240, 100}},
        {{239, 100}, {1, 0}, 10, 1, {240, 100}},  // Shift stops at the edge
        {{230, 100}, {1, 0}, 10, 1, {240, 100}},
        {{229, 100}, {1, 0}, 10, 2, {239, 100}},  // 5 whole cells of 2 fit
        {{100, 225}, {0, 1}, 1, 16, {100, 225}},  // the next cell's row would be past 240
        {{100, 224}, {0, 1}, 1, 16, {100, 240}},
        {{100, 30}, {0, -1}, 1, 16, {100, 30}},
        {{100, 31}, {0, -1}, 1, 16, {100, 15}},
        {{100, 200}, {0, -1}, 10, 16, {100, 40}},  // 11 cells of room, 10 taken
        {{100, 150}, {0, -1}, 10, 16, {100, 22}},  // 8 cells of room
        {{100, 200}, {0, -1}, 10, 8, {100, 120}},
        // A pointer outside the picture (on a band, or off the view) is
        // brought to its nearest point first.
        {{3, 100}, {1, 0}, 1, 4, {19, 100}},
        {{-500, 900}, {0, -1}, 1, 1, {15, 239}},
        {{600, 3}, {0, 0}, 1, 1, {240, 15}},
    };
    for (const row& r : rows) {
        const pixel_point to = key_pointer_move(r.from, r.d, r.cells, r.zoom, 256, 256, 15);
        EXPECT_EQ(to, r.to) << r.from.x << ", " << r.from.y << " zoom " << r.zoom << " cells " << r.cells;
    }
}

// A ruler selection's far corner moves exactly the keyed number of screen
// pixels wherever it is: what the picture's edge keeps the pointer from
// moving scrolls the view, until the screen's own edge stops both.
TEST(ViewKeys, CornerScrollsThePictureAtTheViewsEdge) {
    const view_shape s = {256, 256, 15};
    const int screen_w = 1280, screen_h = 1024;
    for (int zoom : zooms)
        for (const key_direction d : directions)
            for (bool shift : {false, true}) {
                const int cells = key_stride(shift);
                pixel_rect view = clamp_to_magnified_screen(odd_view(s, zoom), screen_w, screen_h, zoom);
                pixel_point p = {128, 128};
                const int limit = d.dx ? (d.dx > 0 ? screen_w - 1 : 0) : (d.dy > 0 ? screen_h - 1 : 0);
                for (int step = 0; step < 3000 / cells; ++step) {
                    const pixel_point before = screen_pixel(p, view, s, zoom);
                    const corner_move m = key_corner_move(p, view, d, cells, zoom, s.width, s.height, s.border);
                    ASSERT_TRUE(in_picture(m.pointer.x, m.pointer.y, s.width, s.height, s.border));
                    view = clamp_to_magnified_screen(m.view, screen_w, screen_h, zoom);
                    p = m.pointer;
                    const pixel_point after = screen_pixel(p, view, s, zoom);
                    const int b = d.dx ? before.x : before.y, a = d.dx ? after.x : after.y;
                    const int expected = d.dx + d.dy > 0 ? std::min(limit, b + cells) : std::max(limit, b - cells);
                    ASSERT_EQ(a, expected) << "zoom " << zoom << " step " << step;
                    EXPECT_EQ(d.dx ? after.y : after.x, d.dx ? before.y : before.x);
                }
                EXPECT_EQ(d.dx ? screen_pixel(p, view, s, zoom).x : screen_pixel(p, view, s, zoom).y, limit)
                    << "reaches the screen's last pixel";
            }
}

TEST(ViewKeys, CornerInsideThePictureLeavesTheViewAlone) {
    const pixel_rect view = {40, 40, 266, 266};
    const corner_move m = key_corner_move({100, 100}, view, {1, 0}, 10, 4, 256, 256, 15);
    EXPECT_EQ(m.pointer, (pixel_point{140, 100}));
    EXPECT_EQ(m.view, view);
    // Two cells of 4 fit before 240; the other eight scroll.
    const corner_move edge = key_corner_move({231, 100}, view, {1, 0}, 10, 4, 256, 256, 15);
    EXPECT_EQ(edge.pointer, (pixel_point{239, 100}));
    EXPECT_EQ(edge.view, (pixel_rect{72, 40, 298, 266}));
}

// The hand moves the picture the way of the arrow: the rectangle the
// other way, by whole picture pixels.
TEST(ViewKeys, HandMovesThePictureTheWayOfTheArrow) {
    const pixel_rect view = {160, 320, 386, 546};
    for (int zoom : zooms)
        for (int cells : {1, 10}) {
            struct row {
                key_direction d;
                pixel_rect expected;
            };
            const int n = cells * zoom;
            const row rows[] = {
                {{1, 0}, {160 - n, 320, 386 - n, 546}},
                {{-1, 0}, {160 + n, 320, 386 + n, 546}},
                {{0, 1}, {160, 320 - n, 386, 546 - n}},
                {{0, -1}, {160, 320 + n, 386, 546 + n}},
            };
            for (const row& r : rows)
                EXPECT_EQ(key_hand_move(view, r.d, cells, zoom), r.expected) << zoom << " " << cells;
            // As a drag of the same distance: right moves the picture right.
            EXPECT_EQ(key_hand_move(view, {1, 0}, cells, zoom), hand_drag_rect(view, {0, 0}, {n, 0}));
        }
}

}  // namespace
