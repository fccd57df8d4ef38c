/*
 * Checks the arithmetic behind the slider and gradient controls without a window. A layout
 * computed from size, flags and marker size gives the frame, the strip and its length; a single
 * line of that many pixels is then spread over the picture by place_strip. The slider tests go on
 * to the conversions between value, position, marker offset, pointer coordinate and key step. The
 * gradient tests render stops into a strip, compare it with the markers, then hit and drag stops.
 * Markers and colours are computed apart, so they have to be checked against each other.
 */
#include "tessel/core/strip_layout.h"

#include "tessel/tessel.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using tessel::box;
using tessel::slider_key;
using tessel::strip_layout;

std::string describe(const box& b) {
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.right) + ", " +
           std::to_string(b.bottom) + ")";
}

TEST(StripLayout, FrameAndStripFollowFlagsAndMarkerSize) {
    struct row {
        const char* name;
        bool gradient;
        int cx, cy;
        uint32_t flags;
        box frame, strip;
        int length;
    };
    // The marker size a is bits 8 to 11 of the flags plus 4: 2 gives 6 and F gives 19. Beside the
    // strip a slider leaves a + 1 pixels on a side with markers and none on a side without; along
    // it both ends stay a - 3 pixels inside. The strip lies 2 pixels within the frame. For the
    // host's slider this makes margins of 7 and 3, a strip from 5 to 260 and a length of 260 - 5 +
    // 1 = 256.
    const row rows[] = {
        // The host's slider, style 0x50007280.
        {"host slider", false, 74, 266, 0x7200, {7, 3, 66, 262}, {9, 5, 64, 260}, 256},
        {"horizontal slider", false, 266, 74, 0xB200, {3, 7, 262, 66}, {5, 9, 260, 64}, 256},
        {"no markers, a = 4", false, 20, 100, 0x0000, {0, 1, 19, 98}, {2, 3, 17, 96}, 94},
        {"markers before, a = 19", false, 100, 200, 0x2F00, {20, 16, 99, 183}, {22, 18, 97, 181}, 164},
        {"markers after only", false, 50, 60, 0x1000, {0, 1, 44, 58}, {2, 3, 42, 56}, 54},
        {"horizontal gradient", true, 300, 80, 0xB000, {1, 13, 298, 66}, {3, 15, 296, 64}, 294},
        {"vertical gradient", true, 80, 300, 0x3000, {13, 1, 66, 298}, {15, 3, 64, 296}, 294},
    };
    for (const auto& r : rows) {
        const int a = tessel::marker_size_of(r.flags);
        const strip_layout l = r.gradient ? tessel::gradient_layout(r.cx, r.cy, r.flags, a)
                                          : tessel::slider_layout(r.cx, r.cy, r.flags, a);
        EXPECT_EQ(l.frame, r.frame) << r.name << ": " << describe(l.frame);
        EXPECT_EQ(l.strip, r.strip) << r.name << ": " << describe(l.strip);
        EXPECT_EQ(l.length, r.length) << r.name;
        // span counts the steps from the first pixel to the last, one fewer than the pixels, so an
        // offset equal to span lands on the last pixel.
        EXPECT_EQ(l.span(), r.length - 1) << r.name;
        EXPECT_EQ(l.horizontal, (r.flags & TSS_HORIZONTAL) != 0) << r.name;
    }
}

TEST(StripLayout, TooSmallForTheMarginsHasNoStrip) {
    // With a = 19 the margins alone need more than these sizes offer. The length must then be
    // exactly 0 and not negative, because painted and ramp turn a length into a buffer size.
    for (auto size : {std::pair{10, 10}, std::pair{1, 1}, std::pair{30, 3}}) {
        EXPECT_EQ(tessel::slider_layout(size.first, size.second, 0x3F00, 19).length, 0);
        EXPECT_EQ(tessel::gradient_layout(size.first, size.second, 0xBF00, 19).length, 0);
    }
}

TEST(StripLayout, ReversalRule) {
    struct row { uint32_t flags; bool inverted, reversed; };
    // A vertical strip is reversed when TSS_REVERSE is set and the control is not inverted; a
    // horizontal one when either holds. Both together therefore leave a vertical strip unreversed
    // but a horizontal one reversed.
    const row rows[] = {
        {0, false, false},
        {TSS_REVERSE, false, true},
        {TSS_REVERSE, true, false},
        {TSS_HORIZONTAL, true, true},
        {TSS_HORIZONTAL, false, false},
        {TSS_HORIZONTAL | TSS_REVERSE, false, true},
        {TSS_HORIZONTAL | TSS_REVERSE, true, true},
        {0, true, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tessel::strip_reversed(r.flags, r.inverted), r.reversed) << std::hex << r.flags << " " << r.inverted;
}

// A view over a buffer of exactly its size, so any write outside it trips
// the address sanitizer; 0xEE marks untouched pixels.
struct canvas {
    int width, height;
    std::vector<tessel::pixel> data;
    canvas(int w, int h) : width(w), height(h), data(size_t(w) * h, 0xEE) {}
    // The view writes into data, so it must not outlive the canvas. at counts rows from the top,
    // as this view does; after writing through a bottom-up view the rows read back in reverse.
    tessel::pixel_view view() { return tessel::top_down_view(data.data(), width, height); }
    tessel::pixel at(int x, int y) const { return data[size_t(y) * width + x]; }
};

std::vector<tessel::pixel> ramp(int n) {
    std::vector<tessel::pixel> v(static_cast<size_t>(n));
    // Each pixel holds its own index, so a value read from the picture tells which strip pixel
    // landed there. Index 238 equals the canvas's 0xEE, so checks for untouched pixels have to
    // keep clear of it.
    for (int i = 0; i < n; ++i) v[size_t(i)] = tessel::pixel(i);
    return v;
}

TEST(PlaceStrip, VerticalRunsUpFromTheBottomRowHorizontalFromTheLeft) {
    canvas c(74, 266);
    const strip_layout v = tessel::slider_layout(74, 266, 0x7200, 6);
    const auto strip = ramp(v.length);
    tessel::place_strip(strip.data(), v, c.view());
    EXPECT_EQ(c.at(9, 260), 0u);
    EXPECT_EQ(c.at(64, 260), 0u);
    EXPECT_EQ(c.at(36, 5), 255u);
    // The strip covers rows 5 to 260 and counts from the bottom, so row 132 shows index 260 - 132
    // = 128.
    EXPECT_EQ(c.at(36, 132), 128u);
    EXPECT_EQ(c.at(8, 100), 0xEEu);   // the frame's outline column is left alone
    EXPECT_EQ(c.at(65, 100), 0xEEu);
    EXPECT_EQ(c.at(36, 4), 0xEEu);
    EXPECT_EQ(c.at(36, 261), 0xEEu);

    canvas h(266, 74);
    const strip_layout hl = tessel::slider_layout(266, 74, 0xB200, 6);
    // The same ramp serves again, since both layouts are 256 pixels long. The three rows lie
    // between 9 and 64 and show that each pixel is repeated across the strip's breadth.
    tessel::place_strip(strip.data(), hl, h.view());
    for (int y : {9, 40, 64}) {
        EXPECT_EQ(h.at(5, y), 0u);
        EXPECT_EQ(h.at(260, y), 255u);
    }
    EXPECT_EQ(h.at(5, 8), 0xEEu);
    EXPECT_EQ(h.at(4, 40), 0xEEu);
}

TEST(PlaceStrip, WritesOnlyInsideTheView) {
    // A layout made for a larger control than the picture it lands in.
    for (uint32_t flags : {0x3000u, 0xB000u}) {
        const strip_layout l = tessel::slider_layout(300, 300, flags, 4);
        const auto strip = ramp(l.length);
        canvas c(40, 30);
        tessel::place_strip(strip.data(), l, c.view());
        // The picture's last pixel lies inside the oversized strip, so clipping must still fill
        // it: with index 296 - 29 = 267 when vertical and 39 - 3 = 36 when horizontal.
        EXPECT_NE(c.at(39, 29), 0xEEu) << flags;
        canvas bottom_up(40, 30);
        tessel::place_strip(strip.data(), l,
                            tessel::bottom_up_view(bottom_up.data.data(), bottom_up.width, bottom_up.height));
        EXPECT_NE(bottom_up.at(39, 0), 0xEEu) << flags;  // screen row 29 is the first memory row
    }
}

TEST(SliderModes, RangesStepsAndOtherLimits) {
    // limit0 and limit1 are the maxima of the two components the slider does not set, in the order
    // of other_limit's index: for MODE_SATURATION first the hue with 3599, then 1000.
    struct row { int mode; int max, small_step, big_step; int limit0, limit1; };
    const row rows[] = {
        {MODE_RED, 255, 1, 10, 255, 255},          {MODE_GREEN, 255, 1, 10, 255, 255},
        {MODE_BLUE, 255, 1, 10, 255, 255},         {MODE_HUE, 3599, 10, 100, 1000, 1000},
        {MODE_SATURATION, 1000, 10, 100, 3599, 1000}, {MODE_BRIGHTNESS, 1000, 10, 100, 3599, 1000},
        {MODE_HSL_HUE, 3599, 10, 100, 1000, 1000}, {MODE_LIGHTNESS, 1000, 10, 100, 3599, 1000},
        {MODE_HSL_SATURATION, 1000, 10, 100, 3599, 1000},
    };
    for (const auto& r : rows) {
        const auto range = tessel::slider_mode_range(r.mode);
        // Stops the test at a mode without a range, since the lines below dereference the
        // optional.
        ASSERT_TRUE(range) << r.mode;
        EXPECT_EQ(range->max, r.max) << r.mode;
        EXPECT_EQ(range->small_step, r.small_step) << r.mode;
        EXPECT_EQ(range->big_step, r.big_step) << r.mode;
        EXPECT_EQ(tessel::other_limit(r.mode, 0), r.limit0) << r.mode;
        EXPECT_EQ(tessel::other_limit(r.mode, 1), r.limit1) << r.mode;
        EXPECT_FALSE(tessel::other_limit(r.mode, 2)) << r.mode;
        EXPECT_FALSE(tessel::other_limit(r.mode, -1)) << r.mode;
    }
    EXPECT_FALSE(tessel::slider_mode_range(MODE_PLAIN));
    EXPECT_FALSE(tessel::other_limit(MODE_PLAIN, 0));
    EXPECT_FALSE(tessel::other_limit(10, 0));
}

TEST(SliderValue, InvertedValueRunsDownFromMax) {
    // Setting 300 in MODE_RED: position -45 clamps to 0 when inverted.
    EXPECT_EQ(tessel::position_of_value(300, 0, 255, true), 0);
    EXPECT_EQ(tessel::value_of_position(0, 255, true), 255);
    EXPECT_EQ(tessel::position_of_value(300, 0, 255, false), 255);
    EXPECT_EQ(tessel::position_of_value(-5, 0, 255, false), 0);
    // Inversion subtracts from max: 255 - 100 = 155, and the next line gets 100 back by the same
    // subtraction.
    EXPECT_EQ(tessel::position_of_value(100, 0, 255, true), 155);
    EXPECT_EQ(tessel::value_of_position(155, 255, true), 100);
    EXPECT_EQ(tessel::value_of_position(155, 255, false), 155);
    // A reversed range clamps between its smaller and larger end.
    EXPECT_EQ(tessel::position_of_value(500, 300, 255, false), 300);
    EXPECT_EQ(tessel::position_of_value(0, 300, 255, false), 255);
    // Extreme ends neither overflow nor leave the range.
    EXPECT_EQ(tessel::position_of_value(INT_MIN, INT_MIN, INT_MAX, true), INT_MAX);
    // The value is mirrored about max alone, so INT_MAX - INT_MAX gives 0 and not the range's
    // start, INT_MIN.
    EXPECT_EQ(tessel::position_of_value(INT_MAX, INT_MIN, INT_MAX, true), 0);
    // The difference INT_MAX - INT_MIN is 4294967295, more than an int holds, so it has to end at
    // INT_MAX.
    EXPECT_EQ(tessel::value_of_position(INT_MIN, INT_MAX, true), INT_MAX);
}

TEST(SliderValue, MarkerOffset) {
    struct row { int position, min, max, span, offset; };
    // The offset is (position - min) x span / (max - min) with the fraction dropped: 1800 x 255 /
    // 3599 = 127.5 gives 127. In a reversed range both differences are negative, so position 255
    // in 300..255 reaches the full 255. An empty range gives 0, as there is nothing to divide by.
    const row rows[] = {
        {0, 0, 255, 255, 0},       {255, 0, 255, 255, 255},     {128, 0, 255, 255, 128},
        {1800, 0, 3599, 255, 127}, {300, 300, 255, 255, 0},     {255, 300, 255, 255, 255},
        {100, 100, 100, 255, 0},   {INT_MAX, INT_MIN, INT_MAX, 255, 255},
        {5, 0, 10, 0, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tessel::marker_offset(r.position, r.min, r.max, r.span), r.offset)
            << r.position << " in " << r.min << ".." << r.max;
}

TEST(SliderDrag, CoordinateMapsToPositionRoundedAwayFromMin) {
    struct row { int coordinate, start, end, min, max, position; };
    // A pointer outside the strip counts as its nearer end, so -100 acts as 5. The distance from
    // start is scaled to the range and rounded: 127 x 3599 / 255 = 1792.4 gives 1792. The last row
    // scales by the whole int range, where the product needs more than 32 bits.
    const row rows[] = {
        {5, 5, 260, 0, 255, 0},        {260, 5, 260, 0, 255, 255},    {-100, 5, 260, 0, 255, 0},
        {32767, 5, 260, 0, 255, 255},  {6, 5, 260, 0, 255, 1},        {132, 5, 260, 0, 3599, 1792},
        // Half-way between two positions: up for a rising range, down for a reversed one.
        {1, 0, 2, 0, 1, 1},            {1, 0, 2, 1, 0, 0},            {6, 5, 260, 255, 0, 254},
        {5, 5, 260, 300, 255, 300},    {260, 5, 260, 300, 255, 255},
        // No range or no strip to divide by: the range start.
        {200, 5, 260, 100, 100, 100},  {7, 7, 7, 0, 255, 0},          {7, 7, 7, 40, 10, 40},
        {260, 5, 260, INT_MIN, INT_MAX, INT_MAX},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tessel::drag_position(r.coordinate, r.start, r.end, r.min, r.max), r.position)
            << r.coordinate << " on " << r.start << ".." << r.end << " for " << r.min << ".." << r.max;
}

TEST(SliderKeys, StepTowardsMaxOrBackwardsInAReversedRange) {
    struct row { slider_key key; int position, min, max, small_step, big_step, result; };
    // back and page_up step towards min, forward and page_down towards max, and a step that would
    // pass an end stops there: 250 + 10 gives 255. home and end mean min and max, so in the range
    // 300..255 home gives the larger number. In the last row INT_MAX - 3 + 10 does not fit an int
    // and still has to stop at INT_MAX.
    const row rows[] = {
        {slider_key::back, 100, 0, 255, 1, 10, 99},      {slider_key::forward, 100, 0, 255, 1, 10, 101},
        {slider_key::page_up, 100, 0, 255, 1, 10, 90},   {slider_key::page_down, 250, 0, 255, 1, 10, 255},
        {slider_key::back, 0, 0, 255, 1, 10, 0},         {slider_key::page_up, 500, 0, 3599, 10, 100, 400},
        {slider_key::home, 500, 0, 3599, 10, 100, 0},    {slider_key::end, 500, 0, 3599, 10, 100, 3599},
        // Range 300..255: Up (back) raises the position towards 300.
        {slider_key::back, 280, 300, 255, 1, 10, 281},   {slider_key::page_down, 260, 300, 255, 1, 10, 255},
        {slider_key::back, 300, 300, 255, 1, 10, 300},   {slider_key::home, 280, 300, 255, 1, 10, 300},
        {slider_key::end, 280, 300, 255, 1, 10, 255},    {slider_key::forward, 7, 7, 7, 1, 10, 7},
        {slider_key::page_down, INT_MAX - 3, 0, INT_MAX, 1, 10, INT_MAX},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tessel::key_position(r.key, r.position, r.min, r.max, r.small_step, r.big_step), r.result)
            << int(r.key) << " from " << r.position << " in " << r.min << ".." << r.max;
}

TEST(SliderNotification, CodeCarriesThePositionUnderTheFlag) {
    EXPECT_EQ(tessel::position_code(0, TSN_CHANGING), 0x10000000u);
    EXPECT_EQ(tessel::position_code(255, TSN_CHANGED), 0x200000FFu);
    EXPECT_EQ(tessel::position_code(3599, TSN_CHANGED), 0x20000E0Fu);
    // The high bits of -1 are set as well, so the position has to be cut to the bits below the
    // flags or it would turn the code into another notification.
    EXPECT_EQ(tessel::position_code(-1, TSN_CHANGED) & TSN_FLAGS, TSN_CHANGED);
}

// ---- Gradient ----

struct layout_case {
    const char* name;
    int cx, cy;
    uint32_t flags;
    bool inverted;
};

// In these combinations the colours run the same way as the markers. A plain vertical strip and a
// reversed horizontal one that is not inverted run against their markers; they have a test of
// their own and would fail if added here.
const layout_case gradient_layouts[] = {
    {"horizontal", 300, 80, 0xB000, false},
    {"horizontal inverted", 300, 80, 0xB000, true},
    {"horizontal inverted reversed", 300, 80, 0xF000, true},
    {"vertical reversed", 80, 300, 0x7000, false},
    {"vertical inverted", 80, 300, 0x3000, true},
    {"vertical inverted reversed", 80, 300, 0x7000, true},
    {"vertical inverted large markers", 200, 500, 0x3F00, true},
};

// Where on screen the marker of a stop lies: x for horizontal, y for vertical.
int marker_at(const strip_layout& l, int position, bool inverted) {
    // stop_offset is given the inversion but not TSS_REVERSE, so a marker's place does not depend
    // on that flag. With a start of 3 and a span of 293, stop 2 lies at 3 + 58 = 61.
    return l.start() + tessel::stop_offset(position, l.span(), inverted);
}

TEST(GradientStops, SixBuiltInStops) {
    const auto stops = tessel::initial_stops();
    // Fifths of 1024 rounded down: 1024 x 2 / 5 = 409.6 gives 409.
    const int positions[] = {0, 204, 409, 614, 819, 1024};
    // COLORREF order with red in the lowest byte: 0xFF8000 is red 0, green 128 and blue 255.
    const tessel::colorref colours[] = {0xFF8000, 0xC04000, 0xFFFFFF, 0x000000, 0xC04000, 0xFF4000};
    for (int i = 0; i < 6; ++i) {
        // Numbers count from 1, while hit_stop returns and drag_stop takes an index that counts
        // from 0.
        EXPECT_EQ(stops[i].number, i + 1);
        EXPECT_EQ(stops[i].position, positions[i]);
        EXPECT_EQ(stops[i].colour, colours[i]);
    }
}

TEST(GradientStops, OffsetsRunFromTheEndWhenInverted) {
    EXPECT_EQ(tessel::stop_offset(204, 293, false), 58);   // 293 x 204 / 1024
    // The inverted offset is scaled anew from 1024 - 204 = 820, not taken as 293 - 58 = 235;
    // rounding down each time makes the two offsets add up to 292.
    EXPECT_EQ(tessel::stop_offset(204, 293, true), 234);   // 820 x 293 / 1024
    EXPECT_EQ(tessel::stop_offset(0, 293, true), 293);
    EXPECT_EQ(tessel::stop_offset(1024, 293, true), 0);
}

// Paints the strip of a layout into a canvas of the control's size.
canvas painted(const layout_case& c, const tessel::gradient_stops& stops, strip_layout& l) {
    // The layout comes first because its length sizes the strip buffer; it is also handed back
    // through l for the caller's marker arithmetic. render_gradient then fills one line of pixels
    // and place_strip repeats it over the strip's breadth.
    l = tessel::gradient_layout(c.cx, c.cy, c.flags, tessel::marker_size_of(c.flags));
    std::vector<tessel::pixel> strip(size_t(l.length));
    tessel::render_gradient(stops, l, c.flags, c.inverted, strip.data());
    canvas out(c.cx, c.cy);
    tessel::place_strip(strip.data(), l, out.view());
    return out;
}

TEST(GradientStrip, EachStopsColourLiesAtItsMarker) {
    const auto stops = tessel::initial_stops();
    for (const auto& c : gradient_layouts) {
        strip_layout l;
        const canvas out = painted(c, stops, l);
        // Samples the middle of the strip's breadth, away from the frame on either side.
        const int across = l.horizontal ? (l.strip.top + l.strip.bottom) / 2 : (l.strip.left + l.strip.right) / 2;
        for (const auto& s : stops) {
            const int along = marker_at(l, s.position, c.inverted);
            const tessel::pixel p = l.horizontal ? out.at(along, across) : out.at(across, along);
            EXPECT_EQ(p, tessel::to_pixel(s.colour)) << c.name << " stop " << s.number;
        }
    }
}

TEST(GradientStrip, PlainVerticalStripStartsAtTheBottomRowAndReversesWithTheFlag) {
    // Without TSS_REVERSE strip pixel 0 is the bottom row, as for the slider.
    const auto stops = tessel::initial_stops();
    strip_layout l;
    const canvas plain = painted({"vertical", 80, 300, 0x3000, false}, stops, l);
    EXPECT_EQ(plain.at(40, l.strip.bottom), tessel::to_pixel(stops[0].colour));
    EXPECT_EQ(plain.at(40, l.strip.top), tessel::to_pixel(stops[5].colour));
    // painted overwrites l, so the checks of the vertical strip have to come before this call;
    // those below read the horizontal layout.
    const canvas flipped = painted({"horizontal reversed", 300, 80, 0xF000, false}, stops, l);
    EXPECT_EQ(flipped.at(l.strip.right, 40), tessel::to_pixel(stops[0].colour));
    EXPECT_EQ(flipped.at(l.strip.left, 40), tessel::to_pixel(stops[5].colour));
}

TEST(GradientStrip, RunsBetweenStopsAreLinear) {
    const auto stops = tessel::initial_stops();
    strip_layout l;
    const canvas out = painted(gradient_layouts[0], stops, l);
    // Stop 3 (white) to stop 4 (black): grey half-way, falling monotonically.
    const int x3 = marker_at(l, stops[2].position, false), x4 = marker_at(l, stops[3].position, false);
    // One more than the largest channel value, so the first pixel passes whatever its red is.
    int previous = 256;
    for (int x = x3; x <= x4; ++x) {
        const int red = int(out.at(x, 40) >> 16 & 0xFF);
        EXPECT_LE(red, previous) << x;
        EXPECT_EQ(out.at(x, 40) & 0xFF, tessel::pixel(red)) << x;  // grey
        previous = red;
    }
    // The two markers lie at 120 and 178, 58 pixels apart, so one pixel is worth about 4.4 levels.
    // The middle pixel, 149, is exactly half-way, at 127.5, and the tolerance of 4 stays below one
    // pixel's step.
    const int mid = int(out.at((x3 + x4) / 2, 40) & 0xFF);
    EXPECT_NEAR(mid, 128, 4);
}

TEST(GradientStrip, ShortStripsFillExactlyTheirBuffer) {
    // Fewer pixels than stops: runs of one pixel that share their ends.
    constexpr tessel::pixel guard = 0xABCDEF;
    for (int length : {1, 2, 5, 13}) {
        for (uint32_t flags : {0x8000u, 0xC000u, 0x0000u}) {
            for (bool inverted : {false, true}) {
                // With a = 4 the strip begins and ends 3 pixels inside the control, so a size of
                // length + 6 gives exactly the length wanted.
                const strip_layout l = tessel::gradient_layout(length + 6, length + 6, flags, 4);
                ASSERT_EQ(l.length, length);
                // One guard pixel stands on either side and the strip is handed in from index 1,
                // so a write just before or just past it shows.
                std::vector<tessel::pixel> strip(size_t(length) + 2, guard);
                tessel::render_gradient(tessel::initial_stops(), l, flags, inverted, strip.data() + 1);
                EXPECT_EQ(strip.front(), guard) << length;
                EXPECT_EQ(strip.back(), guard) << length;
                for (int i = 1; i <= length; ++i) EXPECT_NE(strip[size_t(i)], guard) << length << " pixel " << i;
            }
        }
    }
}

TEST(GradientHit, PressWithinAMarkerSizeSelectsTheFirstStopThere) {
    const auto stops = tessel::initial_stops();
    const strip_layout l = tessel::gradient_layout(300, 80, 0xB000, 4);  // strip 3..296, a = 4
    // The result is the stop's index, 0 for stop 1, or -1 when no marker is near. The marker at 3
    // reaches 4 pixels, so 7 still hits it and 8 does not.
    EXPECT_EQ(tessel::hit_stop(stops, l, false, 3), 0);
    EXPECT_EQ(tessel::hit_stop(stops, l, false, 7), 0);
    EXPECT_EQ(tessel::hit_stop(stops, l, false, 8), -1);
    const int p2 = int(3 + 293 * (204.0 / 1024));  // 61
    EXPECT_EQ(tessel::hit_stop(stops, l, false, p2 - 4), 1);
    EXPECT_EQ(tessel::hit_stop(stops, l, false, p2 + 4), 1);
    EXPECT_EQ(tessel::hit_stop(stops, l, false, p2 + 5), -1);
    EXPECT_EQ(tessel::hit_stop(stops, l, false, 296), 5);
    // Inverted: stop 1 sits at the strip's end.
    EXPECT_EQ(tessel::hit_stop(stops, l, true, 296), 0);
    EXPECT_EQ(tessel::hit_stop(stops, l, true, 3), 5);
    EXPECT_EQ(tessel::hit_stop(stops, l, true, marker_at(l, 204, true)), 1);
}

TEST(GradientDrag, InnerStopsStayClearOfTheirNeighbours) {
    const auto stops = tessel::initial_stops();
    const strip_layout l = tessel::gradient_layout(300, 80, 0xB000, 4);  // span 293, a = 4
    // Stop 2 lies between off(stop 1) + 9 = 9 and off(stop 3) - 7 = 110.
    struct row { int selected, coordinate, position; };
    // Coordinates include the strip's start, so 3 is taken off before an offset becomes a
    // position: 53 gives offset 50 and 50 x 1024 / 293 = 174. Pointers beyond a limit stop at
    // offset 9 or 110, positions 31 and 384. The first and the last stop do not move at all and
    // keep 0 and 1024.
    const row rows[] = {
        {1, 3 + 50, 50 * 1024 / 293},
        {1, 0, 9 * 1024 / 293},
        {1, 3 + 9, 9 * 1024 / 293},
        {1, 250, 110 * 1024 / 293},
        {1, 32767, 110 * 1024 / 293},
        {1, -32768, 9 * 1024 / 293},
        {0, 150, 0},
        {5, 10, 1024},
        {4, 3 + 260, 260 * 1024 / 293},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tessel::drag_stop(stops, r.selected, l, false, r.coordinate), r.position)
            << "stop " << r.selected + 1 << " to " << r.coordinate;
}

TEST(GradientDrag, InvertedDragFollowsThePointer) {
    const auto stops = tessel::initial_stops();
    for (const uint32_t flags : {0x3000u, 0xB000u}) {
        const bool horizontal = (flags & TSS_HORIZONTAL) != 0;
        const strip_layout l = tessel::gradient_layout(horizontal ? 300 : 80, horizontal ? 80 : 300, flags, 4);
        // Position 300 lies between stop 2 at 204 and stop 4 at 614, so stop 3 can follow the
        // pointer there. The check below allows one pixel, because going from offset to position
        // and back rounds more than once.
        const int target = marker_at(l, 300, true);
        const int position = tessel::drag_stop(stops, 2, l, true, target);
        EXPECT_NEAR(marker_at(l, position, true), target, 1) << flags;
        // Pulled far past stop 4's marker, stop 3 stays on its own side.
        const int pulled = tessel::drag_stop(stops, 2, l, true, horizontal ? l.strip.left : l.strip.top);
        EXPECT_GT(pulled, stops[2].position) << flags;
        EXPECT_LT(pulled, stops[3].position) << flags;
    }
}

TEST(GradientDrag, CrowdedStripsNeverPassANeighbourOrLeaveTheScale) {
    auto stops = tessel::initial_stops();
    for (int cx : {7, 12, 20, 40}) {
        // The neighbours of an inner stop are about two fifths of the scale apart, under 16 pixels
        // even at width 40. That is less than the 9 + 7 pixels kept clear at a = 4, so the two
        // limits can cross, and a neighbour's own position is then an acceptable result.
        const strip_layout l = tessel::gradient_layout(cx, 80, 0xB000, 6);
        for (int selected = 1; selected < 5; ++selected) {
            for (int x : {-1000, 0, cx / 2, cx, 1000}) {
                for (bool inverted : {false, true}) {
                    const int p = tessel::drag_stop(stops, selected, l, inverted, x);
                    EXPECT_GE(p, stops[selected - 1].position) << cx << " " << selected << " " << x;
                    EXPECT_LE(p, stops[selected + 1].position) << cx << " " << selected << " " << x;
                }
            }
        }
    }
    // A one-pixel strip has no span to divide by: nothing moves.
    const strip_layout one = tessel::gradient_layout(7, 40, 0x8000, 4);
    // A width of 7 less 3 pixels at each end leaves one. If the margins changed, the next check
    // would test an ordinary drag, so the test stops here instead.
    ASSERT_EQ(one.length, 1);
    EXPECT_EQ(tessel::drag_stop(stops, 2, one, false, 100), stops[2].position);
}

}  // namespace

// Right and bottom edges are exclusive here. With the frame at 7, 3, 66, 262, the left and right
// pieces run the full height, and the top and bottom ones fill the gap from 8 to 66 between them.
// The pieces do not overlap, and they leave out just the frame's inside, columns 8 to 65 and rows
// 4 to 261.
TEST(SliderBackground, PartsAreTheBorderRoundTheFramesInside) {
    using parts = std::array<tessel::box, 4>;
    // The host's slider: the four pieces it has always shown.
    EXPECT_EQ(tessel::slider_background_parts(tessel::slider_layout(74, 266, 0x7200, 6), 74, 266),
              (parts{{{0, 0, 8, 266}, {66, 0, 74, 266}, {8, 0, 66, 4}, {8, 262, 66, 266}}}));
    // Grown with the layout at another DPI: the same margins along a longer border.
    EXPECT_EQ(tessel::slider_background_parts(tessel::slider_layout(93, 333, 0x7200, 6), 93, 333),
              (parts{{{0, 0, 8, 333}, {85, 0, 93, 333}, {8, 0, 85, 4}, {8, 329, 85, 333}}}));
    // Too small for a frame: nothing reaches outside the window.
    for (const tessel::box& b : tessel::slider_background_parts(tessel::slider_layout(3, 2, 0x7200, 6), 3, 2)) {
        // Equal edges are accepted, since a piece may be empty; a left edge beyond the right one
        // is not.
        EXPECT_TRUE(b.left >= 0 && b.left <= b.right && b.right <= 3) << b.left << ".." << b.right;
        EXPECT_TRUE(b.top >= 0 && b.top <= b.bottom && b.bottom <= 2) << b.top << ".." << b.bottom;
    }
}
