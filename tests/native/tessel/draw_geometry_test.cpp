/*
 * Checks the corner points computed for the triangular markers and for the two polylines that
 * outline a frame, with exact pixel coordinates.
 */
#include "tessel/core/draw_geometry.h"

#include <gtest/gtest.h>

namespace {

using tessel::point;

// EXPECT_EQ's templates would not find an operator declared in this namespace for a tessel type,
// so the tests compare inside EXPECT_TRUE.
bool operator==(point a, point b) { return a.x == b.x && a.y == b.y; }

TEST(MarkerPoints, EachDirectionSpansSizeMinusOneFromTheTip) {
    struct row { int direction; point second, third; };
    // With size 6 the base lies 5 pixels from the tip at (10, 20) and reaches 5 to either side.
    const row rows[] = {
        {tessel::marker_left, {15, 25}, {15, 15}},
        {tessel::marker_up, {15, 25}, {5, 25}},
        {tessel::marker_right, {5, 15}, {5, 25}},
        {tessel::marker_down, {5, 15}, {15, 15}},
    };
    for (const auto& r : rows) {
        std::array<point, 3> p{};
        ASSERT_TRUE(tessel::marker_points(10, 20, r.direction, 6, p)) << r.direction;
        EXPECT_TRUE(p[0] == (point{10, 20})) << r.direction;
        EXPECT_TRUE(p[1] == r.second) << r.direction;
        EXPECT_TRUE(p[2] == r.third) << r.direction;
    }
}

TEST(MarkerPoints, UnknownDirectionsDrawNothing) {
    std::array<point, 3> p{};
    for (int direction : {0, 5, -1, 255}) EXPECT_FALSE(tessel::marker_points(0, 0, direction, 4, p));
}

TEST(FramePolylines, OutlineIsInsetByOnePixelAndClosed) {
    const auto lines = tessel::frame_polylines(0, 0, 100, 62);
    EXPECT_TRUE(lines[0][0] == (point{1, 61}));
    EXPECT_TRUE(lines[0][1] == (point{1, 1}));
    EXPECT_TRUE(lines[0][2] == (point{99, 1}));
    // The second line starts and ends one pixel away from the first line's ends, so they adjoin
    // without sharing a point.
    EXPECT_TRUE(lines[1][0] == (point{2, 61}));
    EXPECT_TRUE(lines[1][1] == (point{99, 61}));
    EXPECT_TRUE(lines[1][2] == (point{99, 2}));
}

}  // namespace
