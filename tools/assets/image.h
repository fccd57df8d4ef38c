// A plain 32-bit picture for the resource generator: pixels 0xAARRGGBB,
// top row first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct argb_image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    argb_image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Monochrome cursor picture: each pixel is transparent, black or white.
enum class mono_pixel : uint8_t { transparent, black, white };
struct mono_image {
    int width = 0;
    int height = 0;
    int hotspot_x = 0;
    int hotspot_y = 0;
    std::vector<mono_pixel> pixels;

    mono_image(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h, mono_pixel::transparent) {}
    mono_pixel& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    mono_pixel at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
