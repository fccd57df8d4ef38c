// Hands arbitrary bytes to the bitmap file reader. libFuzzer gives it a
// heap buffer of exactly their size, so AddressSanitizer reports any read
// past the end; the checks below catch a picture whose size disagrees with
// its pixels or breaks the cap. Masks, run-length escapes and every
// header version are reached through the same entry.
#include "ruler/core/bitmap_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = corvelle::read_bitmap_file(data, size);
    if (!picture) return 0;
    const auto& p = *picture;
    if (p.width < 1 || p.height < 1 || p.width > corvelle::bitmap_file_max_side ||
        p.height > corvelle::bitmap_file_max_side)
        std::abort();
    if (p.pixels.size() != std::size_t(p.width) * std::size_t(p.height)) std::abort();
    // Run-length data may leave most of a picture to its first colour, so
    // only the cap bounds the pixels.
    if (p.pixels.size() * 4 > corvelle::bitmap_file_max_pixel_bytes) std::abort();
    for (std::uint32_t v : p.pixels)
        if (v >> 24) std::abort();  // colours only, no top byte
    return 0;
}
