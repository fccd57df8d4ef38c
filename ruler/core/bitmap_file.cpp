#include "ruler/core/bitmap_file.h"

#include <algorithm>

namespace corvelle {

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::size_t core_header_size = 12;  // 16-bit sizes, 3-byte palette entries
constexpr std::size_t info_header_size = 40;  // masks, when there are any, follow it
enum compression : std::uint32_t { uncompressed = 0, rle8 = 1, rle4 = 2, bit_fields = 3, alpha_bit_fields = 6 };

std::uint32_t u16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | u16(p + 2) << 16; }
std::int32_t i32(const std::uint8_t* p) { return std::int32_t(u32(p)); }

bool known_header_size(std::uint32_t size) {
    return size == core_header_size || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool supported(std::uint32_t bits, std::uint32_t compression, bool core) {
    switch (compression) {
        case uncompressed:
            return bits == 1 || bits == 4 || bits == 8 || bits == 24 || (!core && (bits == 16 || bits == 32));
        case rle8: return bits == 8;
        case rle4: return bits == 4;
        case bit_fields:
        case alpha_bit_fields: return bits == 16 || bits == 32;
        default: return false;
    }
}

std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r << 16 | g << 8 | b; }

// One colour channel of a 16- or 32-bit pixel: a run of set bits.
struct channel {
    int shift = 0, length = 0;

    // The top bits fill the top of the byte and one more copy of them the
    // bits below (5 bits: abcde becomes abcdeabc), as the system widens a
    // field; of a field wider than 8 bits only its top 8 count.
    std::uint32_t operator()(std::uint32_t pixel) const {
        const std::uint32_t v = pixel >> shift & ((std::uint64_t(1) << length) - 1);
        if (length >= 8) return v >> (length - 8);
        const std::uint32_t top = v << (8 - length);
        return top | top >> length;
    }
};

// A mask is usable when it is one unbroken run of bits within the pixel.
std::optional<channel> channel_of(std::uint32_t mask, std::uint32_t bits) {
    if (mask == 0 || (bits < 32 && mask >> bits)) return std::nullopt;
    channel c;
    while (!(mask >> c.shift & 1)) ++c.shift;
    while (c.shift + c.length < 32 && (mask >> (c.shift + c.length) & 1)) ++c.length;
    if (c.shift + c.length < 32 && mask >> (c.shift + c.length)) return std::nullopt;
    return c;
}

struct layout {
    int width, height;
    bool top_down;
    std::uint32_t bits, compression;
    channel red, green, blue;                         // 16 and 32 bits
    std::size_t palette_at, palette_entry, colours;  // colours: 0 above 8 bits
    std::size_t pixels_at, pixels_size, stride;
};

// The three colour masks the pixels are read through: 5-5-5 or 8-8-8
// without masks, else the file's, which may not share a bit.
bool read_masks(layout& l, const std::uint8_t* masks) {
    std::uint32_t m[3] = {0x7C00, 0x03E0, 0x001F};
    if (l.bits == 32) m[0] = 0xFF0000, m[1] = 0xFF00, m[2] = 0xFF;
    if (l.compression != uncompressed)
        for (int i = 0; i < 3; ++i) m[i] = u32(masks + 4 * i);
    if ((m[0] & m[1]) || (m[1] & m[2]) || (m[0] & m[2])) return false;
    const auto r = channel_of(m[0], l.bits), g = channel_of(m[1], l.bits), b = channel_of(m[2], l.bits);
    if (!r || !g || !b) return false;
    l.red = *r, l.green = *g, l.blue = *b;
    return true;
}

std::optional<layout> check(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < file_header_size + 4 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint32_t header = u32(bytes + file_header_size);
    if (!known_header_size(header) || size < file_header_size + header) return std::nullopt;
    const std::uint8_t* h = bytes + file_header_size;
    const bool core = header == core_header_size;
    std::int64_t width, height;
    std::uint32_t planes, bits, compression = uncompressed, image_size = 0, colours_used = 0;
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
        image_size = u32(h + 20);
        colours_used = u32(h + 32);
    }
    const bool top_down = height < 0;
    if (top_down) height = -height;  // 64 bits: INT_MIN too
    if (width < 1 || height < 1 || width > bitmap_file_max_side || height > bitmap_file_max_side ||
        std::uint64_t(width) * std::uint64_t(height) * 4 > bitmap_file_max_pixel_bytes)
        return std::nullopt;
    if (planes != 1 || !supported(bits, compression, core)) return std::nullopt;
    const bool run_length = compression == rle8 || compression == rle4;
    if (run_length && top_down) return std::nullopt;  // run-length rows only go upwards

    layout l{int(width), int(height), top_down, bits, compression, {}, {}, {}, file_header_size + header,
             core ? 3u : 4u, 0, 0, 0, 0};
    if (bits == 16 || bits == 32) {
        // After a 40-byte header the masks follow it; longer headers hold them.
        const bool after = header == info_header_size && compression != uncompressed;
        const std::size_t masks_at = after ? l.palette_at : file_header_size + info_header_size;
        if (after) l.palette_at += compression == alpha_bit_fields ? 16 : 12;
        if (l.palette_at > size || !read_masks(l, bytes + masks_at)) return std::nullopt;
    }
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
    l.pixels_size = size - l.pixels_at;
    if (run_length) {
        if (image_size) l.pixels_size = std::min<std::size_t>(l.pixels_size, image_size);
        return l;
    }
    l.stride = std::size_t((std::uint64_t(width) * bits + 31) / 32 * 4);
    // Both factors are capped, so the product cannot overflow 64 bits.
    if (std::uint64_t(l.stride) * std::uint64_t(height) > std::uint64_t(l.pixels_size)) return std::nullopt;
    return l;
}

void read_rows(const layout& l, const std::uint8_t* data, const std::vector<std::uint32_t>& palette,
               bitmap_pixels& out) {
    for (int y = 0; y < l.height; ++y) {
        const int file_row = l.top_down ? y : l.height - 1 - y;
        const std::uint8_t* row = data + std::size_t(file_row) * l.stride;
        std::uint32_t* to = out.pixels.data() + std::size_t(y) * std::size_t(l.width);
        for (int x = 0; x < l.width; ++x) {
            switch (l.bits) {
                case 1: to[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
                case 4: to[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
                case 8: to[x] = palette[row[x]]; break;
                case 24: to[x] = rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
                default: {
                    const std::uint32_t v = l.bits == 16 ? u16(row + 2 * x) : u32(row + 4 * x);
                    to[x] = rgb(l.red(v), l.green(v), l.blue(v));
                }
            }
        }
    }
}

// Run-length data, bottom row first. Pairs (count, index) repeat an index
// (4 bits: two indices by turns); a count of 0 escapes: 0 ends the row,
// 1 the picture, 2 moves right and up by the next two bytes, 3 or more is
// that many indices as they are, padded to a whole 16-bit word. As the
// system does, a run past the row's end is cut there, a move past it stops
// at the edge, and the data ends at a move or row past the top or at a
// pair or literal run the bytes do not hold whole.
void read_runs(const layout& l, const std::uint8_t* data, const std::vector<std::uint32_t>& palette,
               bitmap_pixels& out) {
    const bool four = l.compression == rle4;
    const std::size_t end = l.pixels_size;
    int x = 0, y = 0;  // y counts rows from the bottom
    auto put = [&](std::uint32_t index) {
        out.pixels[std::size_t(l.height - 1 - y) * std::size_t(l.width) + std::size_t(x)] = palette[index];
        ++x;
    };
    std::size_t i = 0;
    while (i + 1 < end) {
        const int count = data[i], value = data[i + 1];
        i += 2;
        if (count > 0) {
            for (int n = 0; n < count && x < l.width; ++n) put(four ? (n % 2 ? value & 15 : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            if (++y >= l.height) return;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (i + 1 >= end) return;
            x = std::min(l.width, x + data[i]);
            y += data[i + 1];
            i += 2;
            if (y >= l.height) return;
        } else {
            const std::size_t length = four ? (std::size_t(value) + 1) / 2 : std::size_t(value);
            if (length > end - i) return;
            for (int n = 0; n < value && x < l.width; ++n) {
                const std::uint8_t b = data[i + std::size_t(four ? n / 2 : n)];
                put(four ? (n % 2 ? b & 15 : b >> 4) : b);
            }
            i += (length + 1) / 2 * 2;
        }
    }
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
    const bool run_length = l.compression == rle8 || l.compression == rle4;
    out.pixels.assign(std::size_t(l.width) * std::size_t(l.height), run_length ? palette[0] : 0);
    if (run_length)
        read_runs(l, bytes + l.pixels_at, palette, out);
    else
        read_rows(l, bytes + l.pixels_at, palette, out);
    return out;
}

}  // namespace corvelle
