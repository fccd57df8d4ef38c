#include "tessel/core/count_divider.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The multiplication must give exactly the built-in truncating quotient,
// above all at and around exact multiples, where a reciprocal rounded the
// wrong way would be off by one.
TEST(CountDivider, MatchesTheBuiltInDivision) {
    // 49 is the smallest count whose reciprocal times itself falls short of 1.
    std::vector<int> counts = {1, 2, 3, 6, 7, 17, 42, 43, 49, 255, 256, 258, 1000, 65537, 16711680, INT_MAX};
    std::mt19937 random(5);
    for (int i = 0; i < 300; ++i) counts.push_back(1 + int(random() % 100000));
    for (const int count : counts) {
        const tessel::count_divider divide(count);
        std::vector<int32_t> numerators = {0, 1, -1, INT32_MAX, INT32_MIN, INT32_MIN + 1, 16711680, -16711680};
        for (const int64_t k : {int64_t(1), int64_t(2), int64_t(5), int64_t(255), int64_t(65536), int64_t(16711680 / count + 1), int64_t(INT32_MAX / count)}) {
            for (const int64_t offset : {-1, 0, 1}) {
                const int64_t x = k * count + offset;
                if (x <= INT32_MAX && x >= INT32_MIN) {
                    numerators.push_back(int32_t(x));
                    numerators.push_back(int32_t(-x));
                }
            }
        }
        for (int i = 0; i < 200; ++i) numerators.push_back(int32_t(random()));
        for (const int32_t x : numerators) ASSERT_EQ(divide(x), x / count) << x << " / " << count;
    }
}

// Counts up to 2^16 and numerators inside +-(2^24 - 1) take a 64-bit
// multiplication; its worst case is the largest remainder, just below a
// multiple, of the largest count.
TEST(CountDivider, FastPathHoldsUpToItsLimits) {
    for (const int count : {1, 3, 42, 43, 4097, 65535, 65536, 65537}) {
        const tessel::count_divider divide(count);
        for (int64_t x = count - 1; x < (1 << 24) + 2 * int64_t(count); x += count)
            for (const int64_t y : {x, x + 1, -x, -x - 1}) ASSERT_EQ(divide(int32_t(y)), int32_t(y / count)) << y << " / " << count;
        for (const int32_t x : {16777215, 16777216, 16777217, -16777215, -16777216, -16777217})
            ASSERT_EQ(divide(x), x / count) << x << " / " << count;
    }
}

}  // namespace
