// Palette snapping: the nearest palette colour of every colour, decided
// once per palette on a 16 x 16 x 16 grid of cells so that snapping at
// paint time is a table lookup.
#pragma once
#include "tessel/core/color_model.h"
#include "tessel/core/named_colors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessel {

// Cell index 0..15 of a channel value: (v + 8) / 17.
inline constexpr std::array<uint8_t, 256> quant = [] {
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[v] = uint8_t((v + 8) / 17);
    return table;
}();

// quant[blue] x 256 + quant[green] x 16 + quant[red], 0..4095.
constexpr int cell_of_colorref(colorref c) {
    return quant[c >> 16 & 0xFF] * 256 + quant[c >> 8 & 0xFF] * 16 + quant[c & 0xFF];
}
constexpr int cell_of_pixel(pixel p) {
    return quant[p & 0xFF] * 256 + quant[p >> 8 & 0xFF] * 16 + quant[p >> 16 & 0xFF];
}

// Entries 0..4095: each cell's palette colour as a COLORREF; entries
// 4096..8191: the same colour of the same cell as a pixel.
struct palette_map {
    static constexpr int cells = 4096;
    std::array<uint32_t, 2 * cells> entries;
};

// Fills the map from a list of palette colours: each cell takes the entry
// nearest (squared distance, first of equals) to its probe colour
// (16k + 7 on each channel). An empty list snaps everything to black.
void build_map(palette_map& map, const colorref* entries, std::size_t count);
inline void build_map(palette_map& map, const std::vector<colorref>& entries) {
    build_map(map, entries.data(), entries.size());
}
// The plain 16-level grid: every channel reduced to 16 x its cell index.
void build_grid_map(palette_map& map);

inline colorref snap_colour(const palette_map& map, colorref c) { return map.entries[cell_of_colorref(c)]; }
inline pixel snap_pixel(const palette_map& map, pixel p) { return map.entries[palette_map::cells + cell_of_pixel(p)]; }
void snap_pixels(const palette_map& map, pixel* pixels, std::size_t count);

// The library's palettes, made from the rules that define them.
std::vector<colorref> web_palette();     // id 1001: the 6 x 6 x 6 cube, 216 entries
std::vector<colorref> system_palette();  // id 1002: 20 fixed colours and a 7 x 9 x 4 mix
std::vector<colorref> ramp_palette();    // id 1003: the cube less black, 40 ramps, black
// The palette of a resource id (1001..1003); empty for any other id.
std::vector<colorref> palette_table(int id);

// The values of the named colours (named_colors.h), in their order.
std::vector<colorref> named_colour_values();

// Resource form of a palette: 4 bytes per entry, red, green, blue, 0.
// Reading ignores the fourth byte and any incomplete last entry.
std::vector<uint8_t> palette_bytes(const std::vector<colorref>& entries);
std::vector<colorref> palette_entries(const uint8_t* data, std::size_t size);

}  // namespace tessel
