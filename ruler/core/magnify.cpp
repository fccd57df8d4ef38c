/*
 * Enlarges a pixel rectangle row by row, building one magnified row and copying it down the block.
 * Strides count pixels, not bytes, and source and target must not overlap.
 */
#include "ruler/core/magnify.h"

#include <algorithm>
#include <cstring>

namespace corvelle {

void magnify(pixel_view from, int width, int height, pixel_target to, int zoom) {
    const std::size_t row_bytes = std::size_t(width) * zoom * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = from.pixels + std::ptrdiff_t(y) * from.stride;
        std::uint32_t* first = to.pixels + std::ptrdiff_t(y) * zoom * to.stride;
        // At zoom 1 a row is already final, so one copy replaces the per-pixel fill.
        if (zoom == 1) {
            std::memcpy(first, source, row_bytes);
            continue;
        }
        std::uint32_t* out = first;
        for (int x = 0; x < width; ++x, out += zoom) std::fill_n(out, zoom, source[x]);
        // The other rows of the block are copies of the first.
        for (int k = 1; k < zoom; ++k) std::memcpy(first + std::ptrdiff_t(k) * to.stride, first, row_bytes);
    }
}

}  // namespace corvelle
