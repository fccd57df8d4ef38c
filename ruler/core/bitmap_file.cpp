#include "ruler/core/bitmap_file.h"


namespace corvelle {

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::size_t core_header_size = 12;  // 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t uncompressed = 0;

std::uint32_t u16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | u16(p + 2) << 16; }
std::int32_t i32(const std::uint8_t* p) { return std::int32_t(u32(p)); }

bool known_header_size(std::uint32_t size) {
    return size == core_header_size || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool supported_depth(std::uint32_t bits, bool core) {
    switch (bits) {
        case 1: case 4: case 8: case 24: return true;
        case 16: case 32: return !core;
        default: return false;
    }
}

std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

std::uint32_t five_bits(std::uint32_t v) { return (v << 3) | (v >> 2); }

struct layout {
    int width, height;
    bool top_down;
    std::uint32_t bits;
    std::size_t palette_at, palette_entry, colours;  // colours: 0 above 8 bits
    std::size_t pixels_at, stride;
};

std::optional<layout> check(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < file_header_size + 4 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint32_t header = u32(bytes + file_header_size);
    if (!known_header_size(header) || size < file_header_size + header) return std::nullopt;
    const std::uint8_t* h = bytes + file_header_size;
    const bool core = header == core_header_size;
    std::int64_t width, height;
    std::uint32_t planes, bits, compression = uncompressed, colours_used = 0;
    if (core) {
        width = u16(h + 4);
        height = u16(h + 6);
        planes = u16(h + 8);
        bits = u16(h + 10);
    } else {
        width = i32(h + 4);
        height = i32(h + 8);
        planes = u16(h + 12);
        bits = u16(h + 14);
        compression = u32(h + 16);
        colours_used = u32(h + 32);
    }
    const bool top_down = height < 0;
    if (top_down) height = -height;  // 64 bits: INT_MIN too
    if (width < 1 || height < 1 || width > bitmap_file_max_side || height > bitmap_file_max_side) return std::nullopt;
    if (planes != 1 || compression != uncompressed || !supported_depth(bits, core)) return std::nullopt;

    layout l{int(width), int(height), top_down, bits, file_header_size + header, core ? 3u : 4u, 0, 0, 0};
    std::size_t headers_end = l.palette_at;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        if (colours_used > most) return std::nullopt;
        l.colours = colours_used ? colours_used : most;
        headers_end += l.colours * l.palette_entry;
        if (headers_end > size) return std::nullopt;
    }
    l.pixels_at = u32(bytes + 10);
    if (l.pixels_at < headers_end || l.pixels_at > size) return std::nullopt;
    l.stride = std::size_t((std::uint64_t(width) * bits + 31) / 32 * 4);
    // Both factors are capped, so the product cannot overflow 64 bits.
    if (std::uint64_t(l.stride) * std::uint64_t(height) > std::uint64_t(size - l.pixels_at)) return std::nullopt;
    return l;
}

}  // namespace

std::optional<bitmap_pixels> read_bitmap_file(const std::uint8_t* bytes, std::size_t size) {
    const std::optional<layout> checked = check(bytes, size);
    if (!checked) return std::nullopt;
    const layout& l = *checked;
    // Indices past a short palette show black.
    std::vector<std::uint32_t> palette(std::size_t(1) << (l.bits <= 8 ? l.bits : 0), 0);
    for (std::size_t i = 0; i < l.colours; ++i) {
        const std::uint8_t* e = bytes + l.palette_at + i * l.palette_entry;
        palette[i] = rgb(e[2], e[1], e[0]);
    }
    bitmap_pixels out;
    out.width = l.width;
    out.height = l.height;
    out.pixels.resize(std::size_t(l.width) * std::size_t(l.height));
    for (int y = 0; y < l.height; ++y) {
        const int file_row = l.top_down ? y : l.height - 1 - y;
        const std::uint8_t* row = bytes + l.pixels_at + std::size_t(file_row) * l.stride;
        std::uint32_t* to = out.pixels.data() + std::size_t(y) * std::size_t(l.width);
        for (int x = 0; x < l.width; ++x) {
            switch (l.bits) {
                case 1: to[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
                case 4: to[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
                case 8: to[x] = palette[row[x]]; break;
                case 16: {
                    const std::uint32_t v = u16(row + 2 * x);
                    to[x] = five_bits(v >> 10 & 31) << 16 | five_bits(v >> 5 & 31) << 8 | five_bits(v & 31);
                    break;
                }
                case 24: to[x] = rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
                default: to[x] = rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
            }
        }
    }
    return out;
}

}  // namespace corvelle
