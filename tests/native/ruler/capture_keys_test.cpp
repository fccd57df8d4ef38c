/*
 * Checks pointer_after_arrow, which moves a pointer one pixel in the direction of an arrow key, or
 * ten with shift, and holds the result inside the given virtual screen. It takes the current
 * position and returns the new one, so a series of moves is made by feeding the result back in, as
 * the second test does.
 */
#include "ruler/core/capture_keys.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

struct arrow_case {
    pixel_point from;
    arrow_key key;
    bool shift;
    pixel_point to;
};

// One monitor left of the primary: the virtual screen starts at x -1280.
constexpr pixel_rect two_heads = {-1280, 0, 1280, 1024};

TEST(CaptureKeys, ArrowsMoveByOneAndShiftByTenInsideTheVirtualScreen) {
    // The screen's right and bottom are exclusive, so the last pixels are 1279 and 1023. A step
    // that would pass an edge is shortened and not refused: from 1275, ten to the right gives
    // 1279. The last case shows that both axes are held, not just the one the key moves: y goes
    // from -50 to 0 although the key is right.
    const arrow_case cases[] = {
        {{100, 100}, arrow_key::left, false, {99, 100}},
        {{100, 100}, arrow_key::right, false, {101, 100}},
        {{100, 100}, arrow_key::up, false, {100, 99}},
        {{100, 100}, arrow_key::down, false, {100, 101}},
        {{100, 100}, arrow_key::left, true, {90, 100}},
        {{100, 100}, arrow_key::right, true, {110, 100}},
        {{100, 100}, arrow_key::up, true, {100, 90}},
        {{100, 100}, arrow_key::down, true, {100, 110}},
        // Across the primary's origin into negative coordinates.
        {{0, 5}, arrow_key::left, false, {-1, 5}},
        {{3, 5}, arrow_key::left, true, {-7, 5}},
        // At and near each edge: the step stops on the last pixel.
        {{-1280, 5}, arrow_key::left, false, {-1280, 5}},
        {{-1275, 5}, arrow_key::left, true, {-1280, 5}},
        {{1279, 5}, arrow_key::right, false, {1279, 5}},
        {{1275, 5}, arrow_key::right, true, {1279, 5}},
        {{7, 0}, arrow_key::up, false, {7, 0}},
        {{7, 4}, arrow_key::up, true, {7, 0}},
        {{7, 1023}, arrow_key::down, false, {7, 1023}},
        {{7, 1020}, arrow_key::down, true, {7, 1023}},
        // A pointer found outside (the screen changed) comes back inside.
        {{2000, -50}, arrow_key::right, false, {1279, 0}},
    };
    for (const arrow_case& c : cases) {
        const pixel_point got = pointer_after_arrow(c.from, c.key, c.shift, two_heads);
        EXPECT_EQ(got.x, c.to.x) << c.from.x << "," << c.from.y << " key " << int(c.key) << " shift " << c.shift;
        EXPECT_EQ(got.y, c.to.y) << c.from.x << "," << c.from.y << " key " << int(c.key) << " shift " << c.shift;
    }
}

TEST(CaptureKeys, TenSingleStepsMatchOneShiftStep) {
    pixel_point p = {50, 60};
    for (int i = 0; i < 10; ++i) p = pointer_after_arrow(p, arrow_key::down, false, two_heads);
    EXPECT_EQ(p, pointer_after_arrow({50, 60}, arrow_key::down, true, two_heads));
}

TEST(CaptureKeys, EmptyScreenLeavesThePointer) {
    // An empty rectangle has no pixel to hold the pointer to, as its last column, right - 1, would
    // lie before its first. The pointer therefore comes back without even the step.
    const pixel_point p = pointer_after_arrow({5, 5}, arrow_key::right, false, {0, 0, 0, 0});
    EXPECT_EQ(p, (pixel_point{5, 5}));
}

}  // namespace
}  // namespace corvelle
