/*
 * Checks how the picker turns mouse and key input into an (x, y) pair and that pair back into a
 * marker position, and how picker and sliders pass components on to each other. The layout comes
 * first, as its field rectangle is the basis of both mappings. In the field y grows upwards while
 * pixel rows grow downwards. The mapping from pixel to value rounds up and the one back truncates,
 * and the tests hold the two together so that the ring stays on the pressed pixel.
 */
#include "tessel/core/link_routing.h"
#include "tessel/core/picker_geometry.h"
#include "tessel/tessel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using tessel::axis_pair;
using tessel::field_rect;

// The edges are inclusive: 256 columns and rows, with a span of 255 between the first and the
// last.
constexpr field_rect host_field = {1, 1, 256, 256};  // 258 x 258 picker, inset 0

std::string text(const field_rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(PickerLayout, FrameAndFieldFollowTheInset) {
    struct row { int cx, cy, inset; field_rect frame, field; };
    // With inset n the frame runs from n - 1 to cx - n and the field from n + 1 to cx - n - 2. For
    // width 100 and inset 15 that is 14 to 85 and 16 to 83.
    const row rows[] = {
        {258, 258, 0, {-1, -1, 258, 258}, {1, 1, 256, 256}},
        {258, 258, 3, {2, 2, 255, 255}, {4, 4, 253, 253}},
        {100, 40, 15, {14, 14, 85, 25}, {16, 16, 83, 23}},
    };
    for (const row& r : rows) {
        const auto layout = tessel::picker_layout_for(r.cx, r.cy, r.inset);
        const std::string where = std::to_string(r.cx) + "x" + std::to_string(r.cy) + " n=" + std::to_string(r.inset);
        EXPECT_EQ(text(layout.frame), text(r.frame)) << where;
        EXPECT_EQ(text(layout.field), text(r.field)) << where;
    }
}

TEST(PointToXy, MapsColumnsAndRowsRoundingUpAndClampsToTheBorder) {
    struct row { int px, py, x_max, y_max; axis_pair want; };
    // x counts from the left edge and y from the bottom edge, so pixel (128, 128) is 127 columns
    // in but 128 rows up.
    const row rows[] = {
        {1, 256, 255, 255, {0, 0}},         // first column, bottom row
        {256, 1, 255, 255, {255, 255}},     // last column, top row
        {2, 255, 255, 255, {1, 1}},
        {2, 255, 3599, 1000, {15, 4}},      // ceil(3599 / 255), ceil(1000 / 255)
        {128, 128, 255, 255, {127, 128}},
        {-300, 9000, 255, 255, {0, 0}},     // outside: the nearest border pixel
        {30000, -32768, 3599, 1000, {3599, 1000}},
    };
    for (const row& r : rows) {
        const axis_pair got = tessel::point_to_xy(host_field, r.px, r.py, r.x_max, r.y_max);
        EXPECT_EQ(got.x, r.want.x) << r.px << "," << r.py;
        EXPECT_EQ(got.y, r.want.y) << r.px << "," << r.py;
    }
}

TEST(PointToXy, FieldsWithoutSpanMapEverythingToZero) {
    // A 3 x 3 picker has a one-pixel field; a 2 x 2 one has an inverted field.
    for (int size : {3, 2, 1}) {
        // Right minus left is 0, -1 and -2 for these sizes. Scaling by such a span would divide by
        // zero or flip the direction, so each point has to give 0.
        const field_rect f = tessel::picker_layout_for(size, size, 0).field;
        for (int p : {-5, 0, 1, 2, 10}) {
            const axis_pair got = tessel::point_to_xy(f, p, p, 3599, 1000);
            EXPECT_EQ(got.x, 0) << size << " " << p;
            EXPECT_EQ(got.y, 0) << size << " " << p;
        }
    }
}

TEST(PointToXy, TheRingLandsOnTheColumnAndRowPressed) {
    // For every mode's maxima, a press followed by drawing the marker puts
    // the ring's centre on the pressed pixel.
    for (int max : {255, 1000, 3599}) {
        // Pressing column 2 with maximum 3599 gives 14.1, rounded up to 15, and 15 x 255 / 3599 =
        // 1.06 truncates back to one column in. Had the press been truncated to 14, the result
        // would be 0.99 and the ring would land one pixel to the left.
        for (int p = host_field.left; p <= host_field.right; ++p) {
            const axis_pair xy = tessel::point_to_xy(host_field, p, p, max, max);
            const tessel::point centre = tessel::marker_centre(host_field, xy, max, max);
            ASSERT_EQ(centre.x, p) << "max " << max;
            ASSERT_EQ(centre.y, p) << "max " << max;
        }
    }
}

TEST(KeyToXy, KeysMoveByOneUnitOrToCornersAndClamp) {
    struct row { int key; axis_pair from, want; };
    // The two maxima differ so that a mix-up of the axes shows. Page up is the top right corner,
    // page down the bottom right, end the bottom left and home the top left.
    const row rows[] = {
        {tessel::key_page_up, {7, 9}, {3599, 1000}},
        {tessel::key_page_down, {7, 9}, {3599, 0}},
        {tessel::key_end, {7, 9}, {0, 0}},
        {tessel::key_home, {7, 9}, {0, 1000}},
        {tessel::key_left, {7, 9}, {6, 9}},
        {tessel::key_right, {7, 9}, {8, 9}},
        {tessel::key_up, {7, 9}, {7, 10}},
        {tessel::key_down, {7, 9}, {7, 8}},
        {tessel::key_left, {0, 0}, {0, 0}},
        {tessel::key_down, {0, 0}, {0, 0}},
        {tessel::key_right, {3599, 1000}, {3599, 1000}},
        {tessel::key_up, {3599, 1000}, {3599, 1000}},
    };
    for (const row& r : rows) {
        const auto got = tessel::key_to_xy(r.key, r.from, 3599, 1000);
        ASSERT_TRUE(got.has_value()) << r.key;
        EXPECT_EQ(got->x, r.want.x) << r.key;
        EXPECT_EQ(got->y, r.want.y) << r.key;
    }
    // Other keys give no value, which a caller can tell apart from a move that was clamped and
    // leaves the pair unchanged.
    for (int other : {0, 0x20, 0x29, int('A'), 0x2E}) EXPECT_FALSE(tessel::key_to_xy(other, {1, 1}, 255, 255)) << other;
}

TEST(MarkerCentre, TruncatesTowardsTheLowerLeft) {
    struct row { axis_pair xy; int x_max, y_max; tessel::point want; };
    // Half of the span is 127.5, truncated to 127 on both axes: the column is 1 + 127 = 128 and
    // the row 256 - 127 = 129.
    const row rows[] = {
        {{0, 0}, 255, 255, {1, 256}},
        {{255, 255}, 255, 255, {256, 1}},
        {{500, 500}, 1000, 1000, {128, 129}},  // 255 x 500 / 1000 = 127.5
        {{1, 1}, 3599, 1000, {1, 256}},
    };
    for (const row& r : rows) {
        const tessel::point got = tessel::marker_centre(host_field, r.xy, r.x_max, r.y_max);
        EXPECT_EQ(got.x, r.want.x) << r.xy.x;
        EXPECT_EQ(got.y, r.want.y) << r.xy.y;
    }
}

TEST(RingColour, BlackFromAChannelOf200White) {
    using tessel::make_colorref;
    // One channel is enough to make the ring black; three channels at 199 still leave it white.
    EXPECT_EQ(tessel::ring_colour(make_colorref(200, 0, 0)), 0x000000u);
    EXPECT_EQ(tessel::ring_colour(make_colorref(0, 200, 0)), 0x000000u);
    EXPECT_EQ(tessel::ring_colour(make_colorref(0, 0, 255)), 0x000000u);
    EXPECT_EQ(tessel::ring_colour(make_colorref(199, 199, 199)), 0xFFFFFFu);
    EXPECT_EQ(tessel::ring_colour(0), 0xFFFFFFu);
}

TEST(ClampToLimits, HoldsEachComponentInItsModesRange) {
    // Each component lies just outside an HSB range, and 3600 is too large for every mode. The
    // same triple gives different results because z, x and y have other limits in each mode; an
    // unknown mode gives zeros.
    const tessel::components wild{3600, -1, 1001};
    EXPECT_EQ(tessel::clamp_to_limits(MODE_HUE, wild), (tessel::components{3599, 0, 1000}));
    EXPECT_EQ(tessel::clamp_to_limits(MODE_SATURATION, wild), (tessel::components{1000, 0, 1000}));
    EXPECT_EQ(tessel::clamp_to_limits(MODE_RED, wild), (tessel::components{255, 0, 255}));
    EXPECT_EQ(tessel::clamp_to_limits(MODE_PLAIN, wild), (tessel::components{}));
}

// The controller's routing, checked against what each control calls its
// components: the picker's (z, x, y) and the slider's two other components.
enum part { red, green, blue, hue, sat, bri, hsl_sat, light };

TEST(LinkRouting, ThePickerFeedsTheSliderTheComponentsItsStripIsDrawnFor) {
    struct row { int mode; part z, x, y; part other0, other1; bool value_sent; };
    // In MODE_RED the picker holds blue in x and green in y while the slider wants green first, so
    // its first other component must come from y and its second from x. The last column says
    // whether the slider's own value is sent too; in the HSL modes it is not.
    const row rows[] = {
        {MODE_RED, red, blue, green, green, blue, true},
        {MODE_GREEN, green, blue, red, red, blue, true},
        {MODE_BLUE, blue, red, green, red, green, true},
        {MODE_HUE, hue, sat, bri, sat, bri, true},
        {MODE_SATURATION, sat, hue, bri, hue, bri, true},
        {MODE_BRIGHTNESS, bri, hue, sat, hue, sat, true},
        {MODE_HSL_HUE, hue, hsl_sat, light, light, hsl_sat, false},
        {MODE_LIGHTNESS, light, hue, hsl_sat, hue, hsl_sat, false},
        {MODE_HSL_SATURATION, hsl_sat, hue, light, hue, light, false},
    };
    using tessel::picker_part;
    for (const row& r : rows) {
        // Whatever is neither z nor x counts as y here, so the assertions below must rule out none
        // before this is called.
        const auto name = [&](picker_part p) { return p == picker_part::z ? r.z : p == picker_part::x ? r.x : r.y; };
        const tessel::slider_update u = tessel::slider_update_for(r.mode);
        ASSERT_NE(u.other0, picker_part::none) << r.mode;
        ASSERT_NE(u.other1, picker_part::none) << r.mode;
        EXPECT_EQ(name(u.other0), r.other0) << r.mode;
        EXPECT_EQ(name(u.other1), r.other1) << r.mode;
        EXPECT_EQ(u.value, r.value_sent ? picker_part::z : picker_part::none) << r.mode;
    }
    // A mode outside the nine leaves all three parts at none, so nothing is sent to the slider.
    for (int mode : {-1, 9, 0x7F}) {
        const auto u = tessel::slider_update_for(mode);
        EXPECT_EQ(u.value, picker_part::none);
        EXPECT_EQ(u.other0, picker_part::none);
        EXPECT_EQ(u.other1, picker_part::none);
    }
}

TEST(LinkRouting, AMovedSliderReachesEachOtherSliderWhereItKeepsThatComponent) {
    // Moving slider 0 has to reach sliders 1 and 2, and likewise for the others. The index passed
    // with each slot must be the place where that slider keeps the moved one's component.
    for (int position = 0; position < 3; ++position) {
        std::set<int> reached;
        for (const tessel::other_target t : tessel::pass_on_targets(position)) {
            EXPECT_NE(t.slot, position);
            EXPECT_EQ(tessel::other_positions(t.slot)[size_t(t.index)], position) << "slot " << t.slot;
            reached.insert(t.slot);
        }
        // The set drops duplicates, so naming the same slider twice would leave only one and fail.
        EXPECT_EQ(reached.size(), 2u) << position;
    }
}

}  // namespace
