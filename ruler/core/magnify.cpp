#include "ruler/core/magnify.h"

#include <algorithm>
#include <cstring>

namespace corvelle {

namespace {

// One source row widened into the first row of its blocks; a zoom known
// at compile time lets the compiler unroll the block's fill.
template <int Zoom>
void widen_row(const std::uint32_t* source, int width, std::uint32_t* out) {
    for (int x = 0; x < width; ++x, out += Zoom)
        for (int k = 0; k < Zoom; ++k) out[k] = source[x];
}

void widen_row(const std::uint32_t* source, int width, std::uint32_t* out, int zoom) {
    switch (zoom) {
        case 2: return widen_row<2>(source, width, out);
        case 4: return widen_row<4>(source, width, out);
        case 8: return widen_row<8>(source, width, out);
        case 16: return widen_row<16>(source, width, out);
        default:
            for (int x = 0; x < width; ++x, out += zoom) std::fill_n(out, zoom, source[x]);
    }
}

}  // namespace

void magnify(pixel_view from, int width, int height, pixel_target to, int zoom) {
    const std::size_t row_bytes = std::size_t(width) * zoom * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = from.pixels + std::ptrdiff_t(y) * from.stride;
        std::uint32_t* first = to.pixels + std::ptrdiff_t(y) * zoom * to.stride;
        if (zoom == 1) {
            std::memcpy(first, source, row_bytes);
            continue;
        }
        widen_row(source, width, first, zoom);
        // The other rows of the block are copies of the first.
        for (int k = 1; k < zoom; ++k) std::memcpy(first + std::ptrdiff_t(k) * to.stride, first, row_bytes);
    }
}

}  // namespace corvelle
