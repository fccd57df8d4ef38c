/*
 * Magnifies a 5 x 3 block from the middle of a larger buffer at six zooms and compares the whole
 * target buffer, margin included, with values worked out from the coordinates.
 */
#include "ruler/core/magnify.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace corvelle;

// A 5 x 3 source inside a wider buffer; a sentinel round the target shows
// that nothing outside the magnified area is written.
TEST(Magnify, EachPixelBecomesABlockAndNothingElseIsWritten) {
    constexpr int src_stride = 9, w = 5, h = 3;
    std::vector<std::uint32_t> source(src_stride * 4);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = 0x00100000u + std::uint32_t(i);
    constexpr std::uint32_t sentinel = 0xDEADBEEF;
    for (int zoom : {1, 2, 3, 4, 8, 16}) {
        const int stride = w * zoom + 3;
        std::vector<std::uint32_t> target(std::size_t(stride) * (h * zoom + 2), sentinel);
        // Both pointers start inside their buffers: the source at row 1, column 2, the target at
        // row 1, column 1.
        magnify({source.data() + src_stride + 2, src_stride}, w, h, {target.data() + stride + 1, stride}, zoom);
        for (int y = 0; y < h * zoom + 2; ++y)
            for (int x = 0; x < stride; ++x) {
                const int mx = x - 1, my = y - 1;
                const bool inside = mx >= 0 && mx < w * zoom && my >= 0 && my < h * zoom;
                // At zoom 2, target (4, 3) is magnified (3, 2), so it shows source index 2 * 9 + 1
                // + 2 = 21.
                const std::uint32_t want =
                    inside ? source[std::size_t(my / zoom + 1) * src_stride + mx / zoom + 2] : sentinel;
                ASSERT_EQ(target[std::size_t(y) * stride + x], want) << "zoom " << zoom << " at " << x << ", " << y;
            }
    }
}

}  // namespace
