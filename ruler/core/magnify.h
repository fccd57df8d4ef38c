// Integer magnification of 32-bit pixels: every source pixel becomes a
// zoom x zoom block. The capture view's cache is built with it.
#pragma once
#include <cstdint>

namespace corvelle {

struct pixel_view {
    const std::uint32_t* pixels;  // top row first
    int stride;                   // pixels from one row to the next
};

struct pixel_target {
    std::uint32_t* pixels;
    int stride;
};

// Writes width * zoom by height * zoom pixels from the source's
// width x height area at from.
void magnify(pixel_view from, int width, int height, pixel_target to, int zoom);

}  // namespace corvelle
