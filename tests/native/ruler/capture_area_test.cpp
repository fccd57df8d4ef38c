/*
 * Checks the arithmetic that places a square capture area near the pointer, the frame around it
 * and the lens that shows it enlarged, all on plain rectangles without any window. The view's
 * span, border and zoom give a size e; e and the pointer give the area, held inside its monitor;
 * the area in turn decides the frame and the side the lens takes. Rectangles include their left
 * and top and exclude their right and bottom. The lens side is the one value carried between
 * calls: the previous side goes in and comes back kept or changed.
 */
#include "ruler/core/capture_area.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace corvelle {
// Defined with the view geometry tests, in this same program.
std::ostream& operator<<(std::ostream& os, const pixel_rect& r);
}  // namespace corvelle

namespace {

using namespace corvelle;

// Pointers on this screen run from 0 to 1279 and from 0 to 1023, which is why corner cases use
// screen_w - 1 for a pointer while rectangles end at screen_w.
constexpr int screen_w = 1280, screen_h = 1024;

TEST(CaptureAreaSize, FollowsZoomAndBorder) {
    struct row { int zoom, border, e; };
    // e is the span less the border on both sides, divided by the zoom and truncated: (256 - 2 *
    // 15) / 4 = 56.5 gives 56. At zoom 1 it equals lens_size, which is the same difference
    // undivided.
    const row rows[] = {
        {1, 15, 226}, {2, 15, 113}, {4, 15, 56}, {8, 15, 28}, {16, 15, 14},
        {1, 0, 256},  {2, 0, 128},  {4, 0, 64},  {8, 0, 32},  {16, 0, 16},
    };
    for (const row& r : rows)
        EXPECT_EQ(capture_area_size(r.zoom, r.border, capture_view_picture_span), r.e) << r.zoom << " b" << r.border;
    EXPECT_EQ(lens_size(15, capture_view_picture_span), 226);
    EXPECT_EQ(lens_size(0, capture_view_picture_span), 256);
    // The view grown to 320 at 120 DPI: what it shows, the frame takes in.
    EXPECT_EQ(capture_area_size(2, 15, 320), 145);
    // 320 - 30 = 290, twice the 145 above, so the lens shows that area at zoom 2.
    EXPECT_EQ(lens_size(15, 320), 290);
}

TEST(CaptureAreaAt, StaysOnTheScreenAndFollowsThePointer) {
    struct row { pixel_point pointer; int e; pixel_rect area; };
    // On both axes the start is pointer + 5 - e / 2 in integer division, then held between 0 and
    // the screen's size less the area's: 640 + 5 - 56 = 589. The side is twice e / 2, so 113 gives
    // 112. For e = 16 the right limit is 1264, which x = 1267 reaches exactly (1267 + 5 - 8); one
    // more is held there and one less gives 1263.
    const row rows[] = {
        // Odd e: the area is one pixel narrower than e.
        {{0, 0}, 113, {0, 0, 112, 112}},
        {{screen_w - 1, screen_h - 1}, 113, {screen_w - 112, screen_h - 112, screen_w, screen_h}},
        {{640, 512}, 113, {589, 461, 701, 573}},
        {{0, 0}, 16, {0, 0, 16, 16}},
        {{screen_w - 1, screen_h - 1}, 16, {screen_w - 16, screen_h - 16, screen_w, screen_h}},
        {{640, 512}, 16, {637, 509, 653, 525}},
        // The offset still counts near the top-left: q = 3 + 5 = 8 = e / 2.
        {{3, 3}, 16, {0, 0, 16, 16}},
        {{4, 3}, 16, {1, 0, 17, 16}},
        // The limits on each axis are independent.
        {{screen_w - 1, 0}, 113, {screen_w - 112, 0, screen_w, 112}},
        {{0, screen_h - 1}, 256, {0, screen_h - 256, 256, screen_h}},
        // Beyond the right limit by one: held there.
        {{screen_w - 8 - 5 + 1, 100}, 16, {screen_w - 16, 97, screen_w, 113}},
        {{screen_w - 8 - 5, 100}, 16, {screen_w - 16, 97, screen_w, 113}},
        {{screen_w - 8 - 5 - 1, 100}, 16, {screen_w - 17, 97, screen_w - 1, 113}},
    };
    for (const row& r : rows)
        EXPECT_EQ(capture_area_at(r.pointer, r.e, screen_w, screen_h), r.area)
            << "pointer (" << r.pointer.x << ", " << r.pointer.y << ") e " << r.e;
}

TEST(CaptureFrameRect, LiesOnePixelOutsideTheArea) {
    // Without a list of monitors nothing is trimmed, so the frame may take negative coordinates.
    EXPECT_EQ(capture_frame_rect({0, 0, 112, 112}), (pixel_rect{-1, -1, 113, 113}));
    EXPECT_EQ(capture_frame_rect({10, 20, 26, 36}), (pixel_rect{9, 19, 27, 37}));
}

// Where the line just outside the area would fall off every monitor, that
// side comes in onto the area's edge; elsewhere the frame stays outside.
TEST(CaptureFrameRect, SidesAtTheDesktopsEdgesComeInside) {
    const std::vector<pixel_rect> one = {{0, 0, screen_w, screen_h}};
    // The shared edge at x = 1280 lies within the desktop, so a frame may cross it.
    const std::vector<pixel_rect> side_by_side = {{0, 0, screen_w, screen_h}, {screen_w, 0, 2 * screen_w, screen_h}};
    // Of different sizes, the other offset upwards: parts of the virtual
    // screen beside each are on no monitor.
    const std::vector<pixel_rect> offset = {{0, 0, 1600, 900}, {1600, -124, 2624, 644}};
    const int w = screen_w, h = screen_h;
    struct row { const char* name; const std::vector<pixel_rect>& monitors; pixel_rect area, frame; };
    // The line of pixels just beside the area decides a side. In side_by_side the column x = 1280
    // is on the second monitor, so the frame's right stays at w + 1. In offset the monitors touch
    // just for y from 0 to 643: an area at y 700 on the primary finds nothing to its right and
    // that side comes in. An area starting at y -50 on the other monitor loses part of the column
    // x = 1599 above the primary, which is enough to bring its left side in.
    const row rows[] = {
        {"middle", one, {589, 461, 701, 573}, {588, 460, 702, 574}},
        {"one pixel in from the top-left", one, {1, 1, 113, 113}, {0, 0, 114, 114}},
        {"one pixel in from the bottom-right", one, {w - 113, h - 113, w - 1, h - 1}, {w - 114, h - 114, w, h}},
        {"top-left corner", one, {0, 0, 112, 112}, {0, 0, 113, 113}},
        {"top-right corner", one, {w - 112, 0, w, 112}, {w - 113, 0, w, 113}},
        {"bottom-left corner", one, {0, h - 112, 112, h}, {0, h - 113, 113, h}},
        {"bottom-right corner", one, {w - 112, h - 112, w, h}, {w - 113, h - 113, w, h}},
        {"left edge", one, {0, 400, 112, 512}, {0, 399, 113, 513}},
        {"top edge", one, {500, 0, 612, 112}, {499, 0, 613, 113}},
        {"right edge", one, {w - 16, 400, w, 416}, {w - 17, 399, w, 417}},
        {"bottom edge", one, {500, h - 16, 516, h}, {499, h - 17, 517, h}},
        {"as large as the screen", one, {0, 0, w, h}, {0, 0, w, h}},
        {"beside the other monitor", side_by_side, {w - 112, 400, w, 512}, {w - 113, 399, w + 1, 513}},
        {"the other's left edge", side_by_side, {w, 0, w + 112, 112}, {w - 1, 0, w + 113, 113}},
        {"the other's bottom-right", side_by_side, {2 * w - 16, h - 16, 2 * w, h}, {2 * w - 17, h - 17, 2 * w, h}},
        {"primary's top-right below the other's top", offset, {1488, 0, 1600, 112}, {1487, 0, 1601, 113}},
        {"primary's right edge below the other", offset, {1488, 700, 1600, 812}, {1487, 699, 1600, 813}},
        {"the other's left edge, partly above the primary", offset, {1600, -50, 1712, 62}, {1600, -51, 1713, 63}},
        {"the other's left edge, beside the primary", offset, {1600, 100, 1712, 212}, {1599, 99, 1713, 213}},
        {"the other's bottom-right", offset, {2512, 532, 2624, 644}, {2511, 531, 2624, 644}},
        {"the other's top-left", offset, {1600, -124, 1712, -12}, {1600, -124, 1713, -11}},
    };
    for (const row& r : rows) EXPECT_EQ(capture_frame_rect(r.area, r.monitors), r.frame) << r.name;
}

TEST(LensRects, SitInTheTopCornersInsideTheirFrameAndMargin) {
    // A margin of 4 separates the lens from the screen's edges: the right one spans 1280 - 4 - 226
    // = 1050 to 1276.
    const lens_rects with_rulers = lens_rects_for(screen_w, 226, 226);
    EXPECT_EQ(with_rulers.left, (pixel_rect{4, 4, 230, 230}));
    EXPECT_EQ(with_rulers.right, (pixel_rect{screen_w - 230, 4, screen_w - 4, 230}));
    const lens_rects without = lens_rects_for(800, 256, 256);
    EXPECT_EQ(without.left, (pixel_rect{4, 4, 260, 260}));
    EXPECT_EQ(without.right, (pixel_rect{540, 4, 796, 260}));
}

TEST(LensSide, GivesWayInTheBandAndIsKeptElsewhere) {
    const int lens = 226;  // band: 234 from the top, and 234 from either side
    struct row { const char* name; pixel_rect area; lens_side before, after; };
    // The lens changes sides when the area starts within 234 of the top and lies within 234 of the
    // side the lens is on; 234 is the lens of 226 plus 4 at both ends. The limit itself is
    // outside: a gap of 234 keeps the side, 233 moves it. Elsewhere the previous side is returned,
    // so the lens does not jump back once the area has left the corner; that is why the middle has
    // a row for either side.
    const row rows[] = {
        {"top-right corner", {screen_w - 112, 0, screen_w, 112}, lens_side::right, lens_side::left},
        {"top-right corner, already left", {screen_w - 112, 0, screen_w, 112}, lens_side::left, lens_side::left},
        {"top-left corner", {0, 0, 112, 112}, lens_side::left, lens_side::right},
        {"top-left corner, already right", {0, 0, 112, 112}, lens_side::right, lens_side::right},
        {"middle stays left", {589, 461, 701, 573}, lens_side::left, lens_side::left},
        {"middle stays right", {589, 461, 701, 573}, lens_side::right, lens_side::right},
        {"top middle stays left", {589, 0, 701, 112}, lens_side::left, lens_side::left},
        {"top middle stays right", {589, 0, 701, 112}, lens_side::right, lens_side::right},
        {"right edge below the band", {screen_w - 112, 234, screen_w, 346}, lens_side::right, lens_side::right},
        {"right edge, last row of the band", {screen_w - 112, 233, screen_w, 345}, lens_side::right,
         lens_side::left},
        {"right gap just outside", {screen_w - 234 - 112, 0, screen_w - 234, 112}, lens_side::right,
         lens_side::right},
        {"right gap just inside", {screen_w - 233 - 112, 0, screen_w - 233, 112}, lens_side::right,
         lens_side::left},
        {"left gap just outside", {234, 0, 346, 112}, lens_side::left, lens_side::left},
        {"left gap just inside", {233, 0, 345, 112}, lens_side::left, lens_side::right},
    };
    for (const row& r : rows)
        EXPECT_EQ(lens_side_for(r.area, r.before, screen_w, lens, lens), r.after) << r.name;
}

TEST(LensSide, AnAreaAsWideAsTheScreenGoesLeft) {
    // Both corners are in reach; the right lens gives way first.
    EXPECT_EQ(lens_side_for({0, 0, 400, 256}, lens_side::right, 400, 256, 256), lens_side::left);
}

// With several monitors the area, the lens corners and the lens's band
// are those of the monitor the pointer is on; on the primary they are the
// single screen's.
TEST(CaptureOnAMonitor, AreaAndLensStayOnThePointersMonitor) {
    // other is 1024 x 768 and starts to the right of the primary's origin and above it; left lies
    // at negative x. Neither starts at 0, 0, so a formula that forgets to add the monitor's origin
    // fails here.
    const pixel_rect primary = {0, 0, 1600, 900}, other = {1600, -124, 2624, 644}, left = {-1280, 0, 0, 1024};
    struct row { const char* name; pixel_point pointer; pixel_rect monitor, area; };
    // The area is held by the monitor's own edges: for the pointer at x 1599 it would start at
    // 1599 + 5 - 56 = 1548, but is held at 1600 - 112 = 1488 and does not run onto the neighbour.
    // The pointers at 2623, 643 and at x -1 are on last pixels, one short of the exclusive edges.
    const row areas[] = {
        {"primary as one screen", {0, 0}, {0, 0, screen_w, screen_h}, {0, 0, 112, 112}},
        {"other's top-left", {1600, -124}, other, {1600, -124, 1712, -12}},
        {"other's bottom-right", {2623, 643}, other, {2512, 532, 2624, 644}},
        {"primary's right edge beside the other", {1599, 400}, primary, {1488, 349, 1600, 461}},
        {"left monitor's top-left at negative x", {-1280, 0}, left, {-1280, 0, -1168, 112}},
        {"left monitor's right edge", {-1, 500}, left, {-112, 449, 0, 561}},
    };
    for (const row& r : areas) EXPECT_EQ(capture_area_at(r.pointer, 113, r.monitor), r.area) << r.name;
    // The overload taking a width and a height must agree with a monitor rectangle placed at the
    // origin.
    EXPECT_EQ(capture_area_at({700, 300}, 113, screen_w, screen_h),
              capture_area_at({700, 300}, 113, {0, 0, screen_w, screen_h}));

    // The margin of 4 counts from the monitor's edges: -124 + 4 = -120 at the top, and 2624 - 4 -
    // 226 = 2394 for the right lens.
    const lens_rects on_other = lens_rects_for(other, 226, 226);
    EXPECT_EQ(on_other.left, (pixel_rect{1604, -120, 1830, 106}));
    EXPECT_EQ(on_other.right, (pixel_rect{2394, -120, 2620, 106}));
    const lens_rects on_left = lens_rects_for(left, 226, 226);
    EXPECT_EQ(on_left.left, (pixel_rect{-1276, 4, -1050, 230}));
    EXPECT_EQ(on_left.right, (pixel_rect{-230, 4, -4, 230}));

    struct side_row { const char* name; pixel_rect area, monitor; lens_side before, after; };
    // The band on other ends at -124 + 234 = 110, so an area at y 110 is just out of it and one at
    // 109 is in. Measured from the primary's top, both would be inside.
    const side_row sides[] = {
        {"other's top-right", {2512, -124, 2624, -12}, other, lens_side::right, lens_side::left},
        {"other's top-left", {1600, -124, 1712, -12}, other, lens_side::left, lens_side::right},
        // Below the band of the other's top edge, though near the
        // primary's top: the band is the pointer's monitor's.
        {"other, y 110 below its band", {2512, 110, 2624, 222}, other, lens_side::right, lens_side::right},
        {"other, y 109 in its band", {2512, 109, 2624, 221}, other, lens_side::right, lens_side::left},
        {"primary's top-right beside the other", {1488, 0, 1600, 112}, primary, lens_side::right, lens_side::left},
        {"left monitor's top-right", {-112, 0, 0, 112}, left, lens_side::right, lens_side::left},
        {"left monitor's top-left", {-1280, 0, -1168, 112}, left, lens_side::left, lens_side::right},
        {"left monitor's middle keeps it", {-700, 0, -588, 112}, left, lens_side::left, lens_side::left},
    };
    for (const side_row& r : sides) EXPECT_EQ(lens_side_for(r.area, r.before, r.monitor, 226, 226), r.after) << r.name;
}

// A desktop of three DPIs in physical pixels: the primary at 96, a monitor
// at 144 to its right and higher, one at 192 to its left.
const dpi_monitor at_96 = {{0, 0, 1920, 1080}, 96};
// 2880 x 1620 pixels. The three rectangles meet at x = 0 and x = 1920.
const dpi_monitor at_144 = {{1920, -270, 4800, 1350}, 144};
const dpi_monitor at_192 = {{-3840, 0, 0, 2160}, 192};

TEST(CaptureAtMonitorDpis, TheFrameFollowsTheViewsDpiWhereverThePointerIs) {
    struct row { int view_dpi, zoom, border, e; };
    // The view's span grows with its DPI, 256 at 96, 384 at 144 and 512 at 192, while the border
    // is passed in unscaled: (384 - 30) / 2 = 177 and (512 - 30) / 2 = 241.
    const row rows[] = {{96, 2, 15, 113}, {144, 2, 15, 177}, {192, 2, 15, 241}, {144, 1, 15, 354},
                        {192, 16, 0, 32},  {144, 4, 0, 96}};
    for (const row& r : rows) {
        // e comes from the view's DPI alone; the inner loop reuses it on all three monitors to
        // show that theirs does not enter.
        const int e = capture_area_size(r.zoom, r.border, capture_view_span_at_dpi(r.view_dpi));
        EXPECT_EQ(e, r.e) << r.view_dpi << " DPI zoom " << r.zoom;
        // The same area on every monitor, whatever its DPI: in its physical pixels.
        for (const dpi_monitor& m : {at_96, at_144, at_192}) {
            // The middle keeps the area, at most 354 wide, clear of the monitor's edges, so its
            // position follows from the pointer without being held back.
            const pixel_point middle = {(m.bounds.left + m.bounds.right) / 2, (m.bounds.top + m.bounds.bottom) / 2};
            const pixel_rect area = capture_area_at(middle, e, m.bounds);
            // An odd e loses a pixel, 177 giving 176, since the area is made of two halves of e /
            // 2.
            EXPECT_EQ(area.right - area.left, e - e % 2) << m.dpi;
            EXPECT_EQ(area.left, middle.x + capture_pointer_offset - e / 2) << m.dpi;
        }
    }
}

TEST(CaptureAtMonitorDpis, TheLensTakesTheDpiOfItsMonitor) {
    struct row { const char* name; pixel_rect area; lens_side before; dpi_monitor monitor; lens_place want; };
    // The lens is the monitor's span less two borders of 15: 226, 354 or 482 pixels. The margin
    // stays 4 pixels at all three DPIs, so the right lens at 144 starts at 4800 - 4 - 354 = 4442.
    const row rows[] = {
        {"96, middle", {872, 452, 1048, 628}, lens_side::right, at_96, {lens_side::right, {1690, 4, 1916, 230}}},
        {"144, middle", {3272, 452, 3448, 628}, lens_side::right, at_144, {lens_side::right, {4442, -266, 4796, 88}}},
        {"192, middle", {-2000, 900, -1824, 1076}, lens_side::left, at_192, {lens_side::left, {-3836, 4, -3354, 486}}},
        {"144, top-right corner", {4624, -270, 4800, -94}, lens_side::right, at_144, {lens_side::left, {1924, -266, 2278, 88}}},
        {"192, top-left corner", {-3840, 0, -3664, 176}, lens_side::left, at_192, {lens_side::right, {-486, 4, -4, 486}}},
        // 300 below the top: inside the band of a lens at 192 DPI (490),
        // outside the one at 96 (234).
        {"192, 300 below its top", {-176, 300, 0, 476}, lens_side::right, at_192, {lens_side::left, {-3836, 4, -3354, 486}}},
        {"96, 300 below its top", {1744, 300, 1920, 476}, lens_side::right, at_96, {lens_side::right, {1690, 4, 1916, 230}}},
    };
    for (const row& r : rows) {
        const lens_place got = lens_on_monitor(r.area, r.before, r.monitor, 15);
        EXPECT_EQ(got.side, r.want.side) << r.name;
        EXPECT_EQ(got.lens, r.want.lens) << r.name;
    }
    // Without side rulers the lens is the whole span at that DPI.
    EXPECT_EQ(lens_on_monitor({-2000, 900, -1990, 910}, lens_side::right, at_192, 0).lens, (pixel_rect{-516, 4, -4, 516}));
    // Ties the DPI version to the plain one, so that a change to either shows up here.
    EXPECT_EQ(lens_size_at_dpi(15, 96), lens_size(15, capture_view_picture_span)) << "at 96 DPI as before";
}

TEST(LensRatio, OneForAPlainCopyElseTheTruncatedFactor) {
    struct row { int lens, area, ratio; };
    // An odd e makes the area a pixel narrower than e, so the exact quotient can exceed the zoom:
    // zoom 2 gives e = 113, an area of 112 and 226 / 112 = 2.02. Truncating returns the zoom
    // itself, and likewise 16 from 226 / 14 = 16.1.
    const row rows[] = {{226, 226, 1}, {256, 256, 1}, {226, 112, 2}, {226, 56, 4}, {256, 16, 16}, {226, 14, 16}};
    for (const row& r : rows)
        EXPECT_EQ(lens_ratio({4, 4, 4 + r.lens, 4 + r.lens}, {100, 100, 100 + r.area, 100 + r.area}), r.ratio)
            << r.lens << " / " << r.area;
}

}  // namespace
