// Reading a Windows bitmap file ("BM") from its bytes, free of windows.h:
// every size and offset the headers claim is checked against the bytes
// there are before a pixel is read, so a damaged or hostile file is
// refused rather than read past its end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvelle {

// Larger pictures are refused: the tutorial picture fills a small view.
constexpr int bitmap_file_max_side = 4096;

// The longest file the reader could need for a picture within the cap:
// the headers, a full palette and 32-bit rows.
constexpr std::size_t bitmap_file_max_size =
    14 + 124 + 256 * 4 + std::size_t(bitmap_file_max_side) * 4 * bitmap_file_max_side;

struct bitmap_pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first, width * height
};

// Uncompressed files of 1, 4, 8, 16 (5-5-5), 24 or 32 bits per pixel, with
// a core (12-byte) or an info header of 40 bytes or one of its longer
// versions, bottom-up or top-down. Anything else, or any claim the bytes
// do not back, gives nothing.
std::optional<bitmap_pixels> read_bitmap_file(const std::uint8_t* bytes, std::size_t size);

}  // namespace corvelle
