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

// Larger pictures are refused: a side up to this, and at most this many
// bytes of 32-bit pixels (an 8K screen, 7680 x 4320, fits both).
constexpr int bitmap_file_max_side = 16384;
constexpr std::uint64_t bitmap_file_max_pixel_bytes = std::uint64_t(128) << 20;

// The longest file the reader could need for a picture within the cap:
// the headers, masks, a full palette and 32-bit rows, or run-length data
// of up to 4 bytes a pixel.
constexpr std::size_t bitmap_file_max_size = 14 + 124 + 16 + 256 * 4 + std::size_t(bitmap_file_max_pixel_bytes);

struct bitmap_pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first, width * height
};

// The files the system draws: a core (12-byte) header or an info header of
// 40 bytes or one of its longer versions; uncompressed 1, 4, 8, 16, 24 or
// 32 bits per pixel, bottom-up or top-down; 16 or 32 bits with colour masks
// (after a 40-byte header or inside a longer one), each scaled to 8 bits as
// the system scales it; 8- and 4-bit run-length data, bottom-up, where
// pixels no run sets show the palette's first colour and runs past a row's
// end or the picture's are clipped. Anything else, or any claim the bytes
// do not back, gives nothing.
std::optional<bitmap_pixels> read_bitmap_file(const std::uint8_t* bytes, std::size_t size);

}  // namespace corvelle
