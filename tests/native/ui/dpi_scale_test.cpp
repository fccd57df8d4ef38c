/*
 * Checks that scale_for_dpi scales pixels by dpi/96, rounds halves away from zero and returns the
 * value unchanged for a dpi of zero or less.
 */
#include "ui/core/dpi_scale.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using corvelle::scale_for_dpi;

TEST(DpiScale, GrowsByTheRatioRoundedToTheNearestPixel) {
    // At -7 and 144 dpi the exact result is -10.5, so -11 is expected; INT_MAX * 96 would overflow
    // an int.
    const struct {
        int value, dpi, scaled;
    } cases[] = {
        {576, 96, 576}, {0, 144, 0},    {1, 120, 1},     {2, 120, 3},    {3, 120, 4},  // 2.5 rounds up, 3.75 to 4
        {576, 120, 720}, {318, 144, 477}, {29, 144, 44},  {15, 144, 23},  {434, 120, 543},
        {-7, 144, -11}, {-2, 120, -3},   {5, 192, 10},   {7, 72, 5},     {INT_MAX, 96, INT_MAX},
        {100, 0, 100},  {100, -5, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(scale_for_dpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

TEST(DpiScale, MirroredLayoutsRoundAlike) {
    // At 144 dpi each odd v lands on a half: 15 gives 22.5, so 23, and -15 must give -23.
    for (int dpi : {120, 144, 168})
        for (int v = 0; v < 600; ++v) ASSERT_EQ(scale_for_dpi(-v, dpi), -scale_for_dpi(v, dpi)) << v << " at " << dpi;
}

}  // namespace
