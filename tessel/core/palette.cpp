/*
 * Builds the maps that snap colours to a palette, and the palettes themselves. A map divides the
 * colour cube into 16 levels per channel, 4096 cells in all, and gives each cell one colour, so
 * the palette search is done when the map is built and not for each pixel. Cells are numbered blue
 * x 256 + green x 16 + red in both builders. The rest produces the built-in colour lists and
 * converts lists to and from four-byte records.
 */
#include "tessel/core/palette.h"

#include "tessel/tessel.h"

#include <cstring>

namespace tessel {

namespace {

// #RRGGBB as written in palette tables, to a COLORREF.
constexpr colorref hex(uint32_t rrggbb) { return from_pixel(rrggbb); }

// Each cell is kept twice, as a COLORREF in the first half of entries and as a pixel in the
// second. Writing both here keeps the halves in step.
void store(palette_map& map, int cell, colorref c) {
    map.entries[cell] = c;
    map.entries[palette_map::cells + cell] = to_pixel(c);
}

// Four entries at a time in the compilers' generic vectors.
typedef int32_t lanes __attribute__((vector_size(16)));

lanes load(const int32_t* at) {
    // Copying through memcpy allows any alignment, which is needed because the rows of red_sq
    // start at multiples of count.
    lanes v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// The index of the smallest a[e] + b[e], the first of equals, among
// distances starting from 0x1000000 (0 for no entries). Each lane keeps
// the first of its own smallest; the lanes then give way to the smallest
// value and, among equal ones, the lowest index, which is the first.
std::size_t nearest(const int32_t* a, const int32_t* b, std::size_t count) {
    // The start value is above any real distance: a channel differs from its probe by at most 248,
    // and 3 x 248^2 is 184512. The first entry therefore always replaces it.
    int32_t best = 0x1000000;
    std::size_t chosen = 0, e = 0;
    if (count >= 4) {
        lanes best4 = lanes{} + best, chosen4 = {}, index = {0, 1, 2, 3};
        for (; e + 4 <= count; e += 4, index += 4) {
            const lanes d = load(a + e) + load(b + e);
            const lanes closer = d < best4;
            best4 = closer ? d : best4;
            chosen4 = closer ? index : chosen4;
        }
        // Lanes are not visited in index order, so ties need the index test: if entries 5 and 2
        // are equally near, lane 1 offers 5 first and lane 2 then replaces it with 2.
        for (int l = 0; l < 4; ++l)
            if (best4[l] < best || (best4[l] == best && std::size_t(chosen4[l]) < chosen)) {
                best = best4[l];
                chosen = std::size_t(chosen4[l]);
            }
    }
    // Takes the last entries that do not fill a vector, or all of them when there are fewer than
    // four. Their indices are higher, so a tie leaves the earlier choice.
    for (; e < count; ++e) {
        const int32_t d = a[e] + b[e];
        if (d < best) {
            best = d;
            chosen = e;
        }
    }
    return chosen;
}

}  // namespace

void build_map(palette_map& map, const colorref* entries, std::size_t count) {
    // Channels apart once, so the search below is adds and multiplies only.
    std::vector<int32_t> red(count), green(count), blue(count);
    for (std::size_t e = 0; e < count; ++e) {
        red[e] = red_of(entries[e]);
        green[e] = green_of(entries[e]);
        blue[e] = blue_of(entries[e]);
    }
    // Per probe level, the squared distance of each entry on one channel.
    std::vector<int32_t> blue_green(count), red_sq(16 * count);
    for (int k = 0; k < 16; ++k)
        for (std::size_t e = 0; e < count; ++e) {
            // Level k is probed at 16k + 7: level 3 probes 55, so an entry with red 51 gets 4^2 =
            // 16.
            const int32_t d = 16 * k + 7 - red[e];
            red_sq[k * count + e] = d * d;
        }
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            // The blue and green part is shared by the 16 red levels that follow, so it is summed
            // once per pair.
            for (std::size_t e = 0; e < count; ++e) {
                const int32_t db = 16 * i + 7 - blue[e], dg = 16 * j + 7 - green[e];
                blue_green[e] = db * db + dg * dg;
            }
            for (int k = 0; k < 16; ++k) {
                const std::size_t chosen = nearest(blue_green.data(), red_sq.data() + k * count, count);
                // With no entries the list is not read and every cell becomes black. The mask
                // clears the top byte of the entry.
                store(map, i * 256 + j * 16 + k, count ? entries[chosen] & 0xFFFFFF : 0);
            }
        }
    }
}

void build_grid_map(palette_map& map) {
    // Each cell gets the low corner of its level, so channels reach 240 at most and not 255.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            for (int k = 0; k < 16; ++k) store(map, i * 256 + j * 16 + k, make_colorref(16 * k, 16 * j, 16 * i));
}

void snap_pixels(const palette_map& map, pixel* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) pixels[i] = snap_pixel(map, pixels[i]);
}

std::vector<colorref> web_palette() {
    static constexpr int levels[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
    std::vector<colorref> list;
    // k is read as three base-6 digits, red first: 37 is 1, 0, 1 and gives CC, FF, CC. White comes
    // first and black last.
    for (int k = 0; k < 216; ++k) list.push_back(make_colorref(levels[k / 36], levels[k / 6 % 6], levels[k % 6]));
    return list;
}

std::vector<colorref> ramp_palette() {
    // These are the multiples of 0x11 that the web levels lack, so the ramps repeat no web colour.
    // The total is 215 + 40 + 1 = 256.
    static constexpr int levels[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    std::vector<colorref> list = web_palette();
    list.pop_back();  // black comes last, after the ramps
    for (int v : levels) list.push_back(make_colorref(v, 0, 0));
    for (int v : levels) list.push_back(make_colorref(0, v, 0));
    for (int v : levels) list.push_back(make_colorref(0, 0, v));
    for (int v : levels) list.push_back(make_colorref(v, v, v));
    list.push_back(0);
    return list;
}

std::vector<colorref> system_palette() {
    static constexpr int greens[9] = {0x00, 0x1F, 0x3F, 0x5F, 0x7F, 0x9F, 0xBF, 0xDF, 0xFF};
    static constexpr int blues[4] = {0x00, 0x55, 0xAA, 0xFF};
    std::vector<colorref> list;
    auto add_hex = [&](std::initializer_list<uint32_t> colours) {
        for (uint32_t c : colours) list.push_back(hex(c));
    };
    auto add = [&](int r, int g, int b) { list.push_back(make_colorref(r, g, b)); };
    // Every green from greens[first] to greens[last] with every blue.
    auto mix = [&](int r, int first, int last) {
        // Blue varies fastest, and this order fixes the positions of the entries.
        for (int g = first; g <= last; ++g)
            for (int b : blues) add(r, greens[g], b);
    };

    // The calls below add up to 256 entries, and their order is the palette's index order.
    // 0x808080 occurs at 7 and again at 248; a nearest search picks the first.
    add_hex({0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080, 0xC0DCC0, 0xA6CAF0});
    add(0x2A, 0x3F, 0xAA);
    add(0x2A, 0x3F, 0xFF);
    mix(0x2A, 3, 8);
    for (int r : {0x55, 0x7F, 0xAA, 0xD4}) mix(r, 0, 8);
    // Only the middle blues are added here, because pure red and magenta come in the closing list.
    // The same holds for yellow and white, and for green and cyan.
    add(0xFF, 0x00, 0x55);
    add(0xFF, 0x00, 0xAA);
    mix(0xFF, 1, 7);
    add(0xFF, 0xFF, 0x55);
    add(0xFF, 0xFF, 0xAA);
    add_hex({0xCCCCFF, 0xFFCCFF, 0x33FFFF, 0x66FFFF, 0x99FFFF, 0xCCFFFF});
    mix(0x00, 4, 7);
    add(0x00, 0xFF, 0x55);
    add(0x00, 0xFF, 0xAA);
    mix(0x2A, 0, 1);
    add(0x2A, 0x3F, 0x00);
    add(0x2A, 0x3F, 0x55);
    add_hex({0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF});
    return list;
}

std::vector<colorref> palette_table(int id) {
    switch (id) {
        case TESSEL_PALETTE_WEB: return web_palette();
        case TESSEL_PALETTE_1002: return system_palette();
        case TESSEL_PALETTE_1003: return ramp_palette();
        // An unknown id gives an empty list, not an error.
        default: return {};
    }
}

std::vector<colorref> named_colour_values() {
    std::vector<colorref> values;
    // Table order is kept, so an index from nearest_named_index also fits this list.
    for (const auto& c : named_colours()) values.push_back(c.value);
    return values;
}

std::vector<uint8_t> palette_bytes(const std::vector<colorref>& entries) {
    std::vector<uint8_t> bytes;
    for (colorref c : entries) {
        bytes.push_back(uint8_t(red_of(c)));
        bytes.push_back(uint8_t(green_of(c)));
        bytes.push_back(uint8_t(blue_of(c)));
        // The fourth byte pads each record to four bytes; palette_entries skips it when reading
        // back.
        bytes.push_back(0);
    }
    return bytes;
}

std::vector<colorref> palette_entries(const uint8_t* data, std::size_t size) {
    std::vector<colorref> entries;
    // One to three bytes left at the end are ignored: 10 bytes give two entries. Adding to i, not
    // subtracting from size, keeps sizes below 4 from wrapping.
    for (std::size_t i = 0; i + 4 <= size; i += 4) entries.push_back(make_colorref(data[i], data[i + 1], data[i + 2]));
    return entries;
}

}  // namespace tessel
