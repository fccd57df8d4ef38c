/*
 * Checks how the rulers along the four edges of a view are laid out: which tile belongs to a zoom,
 * where its copies start, and where the corner squares go. A zoom picks a tile length, the length
 * and scroll position give the bands with their offsets, and a band is then expanded into the
 * origins of its tile copies. A major mark stands at the start of a copy, so the tests read mark
 * positions straight from those origins. Positions are view pixels, and the picture begins one
 * ruler thickness in from the edge.
 */
#include "ruler/core/side_ruler_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ruler::band;
using ruler::point;
using ruler::ruler_thickness;

constexpr int t = ruler_thickness;

// The result is dereferenced unchecked, so the zoom must be one the table holds; for others the
// lookup gives null.
int length_for(int zoom) { return ruler::tile_for_zoom(zoom)->length; }

// View columns of the major marks the top band shows in the picture's span.
std::vector<int> visible_majors_x(int width, int height, int zoom, int view_left) {
    // The first copy may start before the picture to fill a partly scrolled tile, and a copy may
    // start beyond its far end. Those marks lie outside the span and are dropped: at width 256
    // only columns 15 to 240 count.
    const int len = length_for(zoom);
    const auto bands = ruler::layout_bands(width, height, len, view_left, 0);
    std::vector<int> out;
    for (const point& p : ruler::tile_origins(bands.top, len, t))
        if (p.x >= t && p.x < width - t) out.push_back(p.x);
    return out;
}

// The same for the left band, with the tile's length now running downwards and the thickness
// across.
std::vector<int> visible_majors_y(int width, int height, int zoom, int view_top) {
    const int len = length_for(zoom);
    const auto bands = ruler::layout_bands(width, height, len, 0, view_top);
    std::vector<int> out;
    for (const point& p : ruler::tile_origins(bands.left, t, len))
        if (p.y >= t && p.y < height - t) out.push_back(p.y);
    return out;
}

TEST(SideRulerTable, ZoomsTileIdsAndScreenSpans) {
    struct row { int zoom, h_id, v_id, length, screen; };
    // A tile's length is its screen span times the zoom, so its marks fall on whole screen pixels:
    // at zoom 16, 2 screen pixels make 32.
    const row rows[] = {{1, 30800, 30805, 50, 50}, {2, 30801, 30806, 40, 20}, {4, 30802, 30807, 40, 10},
                        {8, 30803, 30808, 40, 5},  {16, 30804, 30809, 32, 2}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.zoom);
        const ruler::tile_spec* tile = ruler::tile_for_zoom(r.zoom);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->horizontal_id, r.h_id);
        EXPECT_EQ(tile->vertical_id, r.v_id);
        EXPECT_EQ(tile->length, r.length);
        EXPECT_EQ(tile->screen_pixels * r.zoom, tile->length);
        EXPECT_EQ(tile->screen_pixels, r.screen);
    }
    // Zooms between, above and below the table's entries must be refused, not rounded to a
    // neighbour.
    for (int zoom : {0, 3, 32, -1}) EXPECT_EQ(ruler::tile_for_zoom(zoom), nullptr) << zoom;
}

TEST(SideRulerLayout, MajorMarksAtScreenPixelZero) {
    EXPECT_EQ(visible_majors_x(256, 256, 1, 0), (std::vector<int>{15, 65, 115, 165, 215}));
    EXPECT_EQ(visible_majors_y(256, 256, 1, 0), (std::vector<int>{15, 65, 115, 165, 215}));
    EXPECT_EQ(visible_majors_x(256, 256, 16, 0), (std::vector<int>{15, 47, 79, 111, 143, 175, 207, 239}));
    EXPECT_EQ(visible_majors_y(256, 256, 16, 0), (std::vector<int>{15, 47, 79, 111, 143, 175, 207, 239}));
}

TEST(SideRulerLayout, OneScreenPixelOfScrollAtZoom8MovesEightViewPixels) {
    // Scrolling right by one screen pixel shows magnified x 8 further on.
    EXPECT_EQ(visible_majors_x(256, 256, 8, 0), (std::vector<int>{15, 55, 95, 135, 175, 215}));
    // The offset is 8, so the first copy starts at 15 - 8 = 7, under the corner, and the first
    // visible mark is 7 + 40 = 47.
    EXPECT_EQ(visible_majors_x(256, 256, 8, 8), (std::vector<int>{47, 87, 127, 167, 207}));
    EXPECT_EQ(visible_majors_y(256, 256, 8, 8), (std::vector<int>{47, 87, 127, 167, 207}));
    EXPECT_EQ(visible_majors_x(256, 256, 8, 16), (std::vector<int>{39, 79, 119, 159, 199, 239}));
}

// Every mark sits where magnified coordinate k x tile length is shown, for
// any scroll position, and the copies cover each band's whole picture span.
TEST(SideRulerLayout, MarksFollowTheScrollAndCopiesCoverTheBands) {
    struct size { int w, h; };
    for (size s : {size{256, 256}, size{1280, 1024}, size{1024, 768}})
        for (const auto& tile : ruler::tile_table)
            for (int scroll : {0, 1, 7, 8, 31, 32, 39, 40, 49, 50, 1000, 20479, -1}) {
                SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " zoom " << tile.zoom << " scroll " << scroll);
                const int len = tile.length;
                const auto bands = ruler::layout_bands(s.w, s.h, len, scroll, scroll);
                EXPECT_GE(bands.off_x, 0);
                // An offset of a whole tile or more would leave the start of the span uncovered or
                // add a useless copy.
                EXPECT_LT(bands.off_x, len);
                EXPECT_EQ(bands.off_x, bands.off_y);
                struct along { const band* b; bool horizontal; int span_end; };
                for (along a : {along{&bands.top, true, s.w - t}, along{&bands.bottom, true, s.w - t},
                                along{&bands.left, false, s.h - t}, along{&bands.right, false, s.h - t}}) {
                    const auto origins = a.horizontal ? ruler::tile_origins(*a.b, len, t)
                                                      : ruler::tile_origins(*a.b, t, len);
                    ASSERT_FALSE(origins.empty());
                    // Taking front and back as the two ends relies on the origins being listed in
                    // rising order along the band.
                    const int first = a.horizontal ? origins.front().x : origins.front().y;
                    const int last = a.horizontal ? origins.back().x : origins.back().y;
                    EXPECT_LE(first, t);
                    EXPECT_GE(last + len, a.span_end);
                    for (const point& p : origins) {
                        const int pos = a.horizontal ? p.x : p.y;
                        // This undoes the layout, from view position back to magnified coordinate.
                        // With scroll -1 and length 50 the offset is 49, the first copy starts at
                        // -34, and -34 - 15 - 1 = -50 is a multiple of 50.
                        const int magnified = pos - t + scroll;
                        // The remainder of a negative number is negative or zero in C++, hence the
                        // second step that brings it into 0 to len - 1.
                        EXPECT_EQ(((magnified % len) + len) % len, 0) << pos;
                    }
                }
            }
}

// Left of or above the primary monitor the magnified coordinates the
// rulers count are negative, down to a monitor's width times 16; the
// marks stay where magnified 0 would put them.
TEST(SideRulerLayout, MarksLeftOfThePrimaryKeepTheirPlace) {
    // -1280 is 20 past a multiple of 50, as 20 is: the same marks.
    EXPECT_EQ(visible_majors_x(256, 256, 1, -1280), (std::vector<int>{45, 95, 145, 195}));
    EXPECT_EQ(visible_majors_x(256, 256, 1, -1280), visible_majors_x(256, 256, 1, 20));
    // -248 is 32 past -280, a multiple of 40, so the marks match those of scroll 32.
    EXPECT_EQ(visible_majors_y(256, 256, 2, -124 * 2), visible_majors_y(256, 256, 2, 32));
    for (const auto& tile : ruler::tile_table)
        for (int left : {-51, -1280 * tile.zoom, -1280 * tile.zoom - 1, -20481}) {
            const auto bands = ruler::layout_bands(256, 256, tile.length, left, left);
            EXPECT_GE(bands.off_x, 0) << tile.zoom << " " << left;
            EXPECT_LT(bands.off_x, tile.length) << tile.zoom << " " << left;
            // Scroll less offset must be a tile boundary; plain remainder of C++ would give a
            // negative offset here, which the range check above excludes.
            EXPECT_EQ((left - bands.off_x) % tile.length, 0) << tile.zoom << " " << left;
        }
}

TEST(SideRulerLayout, BandsRunAlongTheEdges) {
    struct size { int w, h; };
    for (size s : {size{256, 256}, size{1280, 1024}, size{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const auto b = ruler::layout_bands(s.w, s.h, 40, 0, 0);
        EXPECT_EQ(b.top.area.top, 0);
        // The literal 15 pins the thickness itself, which a comparison with the constant could not
        // do.
        EXPECT_EQ(b.top.area.bottom, 15);
        EXPECT_EQ(b.bottom.area.top, s.h - 15);
        EXPECT_EQ(b.bottom.area.bottom, s.h);
        EXPECT_EQ(b.left.area.left, 0);
        EXPECT_EQ(b.left.area.right, 15);
        EXPECT_EQ(b.right.area.left, s.w - 15);
        EXPECT_EQ(b.right.area.right, s.w);
        for (const point& p : ruler::tile_origins(b.bottom, 40, t)) EXPECT_EQ(p.y, s.h - 15);
        for (const point& p : ruler::tile_origins(b.right, t, 40)) EXPECT_EQ(p.x, s.w - 15);
    }
}

// A Rectangle outlines its left and top column/row and its right - 1 and
// bottom - 1; the lines inside the view must be exactly those facing the picture.
TEST(SideRulerLayout, CornerSquaresShowOnlyTheEdgesFacingThePicture) {
    struct size { int w, h; };
    for (size s : {size{256, 256}, size{1280, 1024}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const auto c = ruler::layout_corners(s.w, s.h);
        struct expect { ruler::rect r; int inner_x, inner_y; };  // the picture-facing column and row
        // In a view 256 high, the bottom left square runs from row 241 to 257, so its lower line
        // at row 256 falls outside and only row 241 shows.
        for (expect e : {expect{c.top_left, t - 1, t - 1}, expect{c.bottom_left, t - 1, s.h - t},
                         expect{c.top_right, s.w - t, t - 1}, expect{c.bottom_right, s.w - t, s.h - t}}) {
            // Keeps just the outline's columns and rows that lie inside the view; exactly one of
            // each must remain.
            std::vector<int> cols, rows;
            for (int x : {e.r.left, e.r.right - 1})
                if (x >= 0 && x < s.w) cols.push_back(x);
            for (int y : {e.r.top, e.r.bottom - 1})
                if (y >= 0 && y < s.h) rows.push_back(y);
            EXPECT_EQ(cols, std::vector<int>{e.inner_x});
            EXPECT_EQ(rows, std::vector<int>{e.inner_y});
            // The extra pixel is what pushes the two outer lines just past the view's edge.
            EXPECT_EQ(e.r.right - e.r.left, t + 1);
            EXPECT_EQ(e.r.bottom - e.r.top, t + 1);
        }
    }
}

}  // namespace
