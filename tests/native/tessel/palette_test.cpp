/*
 * Checks the palette tables and the maps that snap any colour to a palette entry. A map divides
 * each channel into 16 cells and stores one chosen entry per cell, first as a colour and then as a
 * pixel, so snapping depends on the cell and not on the exact input. The tables are tested first
 * because the map tests build on them. The builder is then compared cell by cell with a plain
 * search written here, and ties, the empty palette and the snapping functions follow.
 */
#include "tessel/core/palette.h"

#include "tessel/tessel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>

namespace {

using tessel::colorref;
using tessel::make_colorref;
using tessel::palette_map;

// #RRGGBB as the palette tables are written.
constexpr colorref hex(uint32_t rrggbb) { return tessel::from_pixel(rrggbb); }
// The inverse of hex, used so that failures and expected values read as #RRGGBB.
uint32_t rrggbb(colorref c) { return tessel::to_pixel(c); }

// Returns a heap-allocated map owned by the caller; it holds two values for each cell.
std::unique_ptr<palette_map> map_of(const std::vector<colorref>& entries) {
    auto map = std::make_unique<palette_map>();
    tessel::build_map(*map, entries);
    return map;
}

// The nearest entry of each cell's probe colour, written straight from the
// rule, for comparison with the map builder.
colorref nearest(const std::vector<colorref>& entries, int cell) {
    // Red is the lowest four bits of the cell number, green the next four and blue the highest.
    // The probe for level n is 16n + 7, so cell 0 is probed at (7, 7, 7) and level 15 at 247.
    const int pr = 16 * (cell & 15) + 7, pg = 16 * (cell >> 4 & 15) + 7, pb = 16 * (cell >> 8) + 7;
    // This start value is above any possible distance: a channel differs by at most 248, and 3 x
    // 248 x 248 is 184512.
    int best = 0x1000000;
    // An empty palette skips the loop and answers black.
    colorref chosen = entries.empty() ? 0 : entries[0];
    for (colorref e : entries) {
        const int dr = pr - tessel::red_of(e), dg = pg - tessel::green_of(e), db = pb - tessel::blue_of(e);
        const int d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the earlier of two equally near entries, which is the rule
        // the builder is held to.
        if (d < best) {
            best = d;
            chosen = e;
        }
    }
    return chosen;
}

TEST(Quantiser, CellBoundaries) {
    struct row { int value, cell; };
    // The rows agree with (value + 8) / 17 in whole numbers: 25 gives 33 / 17 = 1 and 26 gives 34
    // / 17 = 2. The first and last cells are therefore only nine values wide, 0 to 8 and 247 to
    // 255.
    const row rows[] = {{0, 0}, {8, 0}, {9, 1}, {25, 1}, {26, 2}, {128, 8}, {246, 14}, {247, 15}, {255, 15}};
    for (const auto& r : rows) EXPECT_EQ(tessel::quant[r.value], r.cell) << r.value;
    // The same cell from a COLORREF and from the pixel of that colour.
    const colorref c = make_colorref(9, 128, 247);
    // Red 9 is level 1, green 128 level 8 and blue 247 level 15, which makes cell 3969.
    EXPECT_EQ(tessel::cell_of_colorref(c), 15 * 256 + 8 * 16 + 1);
    EXPECT_EQ(tessel::cell_of_pixel(tessel::to_pixel(c)), tessel::cell_of_colorref(c));
}

TEST(PaletteTables, WebCubeRunsFromWhiteToBlackRedSlowest) {
    const auto web = tessel::web_palette();
    ASSERT_EQ(web.size(), 216u);
    EXPECT_EQ(rrggbb(web[0]), 0xFFFFFFu);
    EXPECT_EQ(rrggbb(web[1]), 0xFFFFCCu);
    EXPECT_EQ(rrggbb(web[6]), 0xFFCCFFu);
    EXPECT_EQ(rrggbb(web[36]), 0xCCFFFFu);
    // 214 is 5 x 36 + 5 x 6 + 4: red and green are five steps down, at 0, and blue four steps
    // down, at 0x33.
    EXPECT_EQ(rrggbb(web[214]), 0x000033u);
    EXPECT_EQ(rrggbb(web[215]), 0x000000u);
    // Every channel on a multiple of 0x33, and strictly falling as #RRGGBB:
    // with 216 entries that is the whole cube in the stated order.
    for (std::size_t k = 0; k < web.size(); ++k) {
        for (int channel : {tessel::red_of(web[k]), tessel::green_of(web[k]), tessel::blue_of(web[k])})
            EXPECT_EQ(channel % 0x33, 0) << k;
        if (k) {
            EXPECT_GT(rrggbb(web[k - 1]), rrggbb(web[k])) << k;
        }
    }
}

TEST(PaletteTables, RampPaletteIsTheCubeWithoutBlackThenRampsThenBlack) {
    const auto web = tessel::web_palette();
    const auto ramps = tessel::ramp_palette();
    ASSERT_EQ(ramps.size(), 256u);
    EXPECT_TRUE(std::equal(web.begin(), web.begin() + 215, ramps.begin()));
    // These are the multiples of 0x11 that are not multiples of 0x33, so no ramp colour repeats
    // one of the cube. Four ramps of ten follow the 215 cube entries, and black fills position
    // 255.
    const int levels[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    for (int i = 0; i < 10; ++i) {
        const uint32_t v = uint32_t(levels[i]);
        EXPECT_EQ(rrggbb(ramps[215 + i]), v << 16) << i;
        EXPECT_EQ(rrggbb(ramps[225 + i]), v << 8) << i;
        EXPECT_EQ(rrggbb(ramps[235 + i]), v) << i;
        EXPECT_EQ(rrggbb(ramps[245 + i]), v << 16 | v << 8 | v) << i;
    }
    EXPECT_EQ(rrggbb(ramps[215]), 0xEE0000u);
    EXPECT_EQ(rrggbb(ramps[254]), 0x111111u);
    EXPECT_EQ(rrggbb(ramps[255]), 0x000000u);
}

TEST(PaletteTables, SystemPaletteFixedColoursAndMixRows) {
    const auto sys = tessel::system_palette();
    ASSERT_EQ(sys.size(), 256u);
    // A sample of the positions that no mix row covers: 0 to 9, 212 to 217 and 246 to 255.
    const uint32_t fixed[][2] = {
        {0, 0x000000},   {1, 0x800000},   {7, 0x808080},   {8, 0xC0DCC0},   {9, 0xA6CAF0},   {212, 0xCCCCFF},
        {213, 0xFFCCFF}, {214, 0x33FFFF}, {217, 0xCCFFFF}, {246, 0xFFFBF0}, {247, 0xA0A0A4}, {248, 0x808080},
        {249, 0xFF0000}, {252, 0x0000FF}, {254, 0x00FFFF}, {255, 0xFFFFFF},
    };
    for (const auto& f : fixed) EXPECT_EQ(rrggbb(sys[f[0]]), f[1]) << f[0];

    // Each row of the mix: one red level, every (green, blue) a level of
    // the mix, green varying slowest and blue fastest.
    struct row { int first, last, red; uint32_t first_colour, last_colour; };
    // Nine greens and four blues make 36 colours for one red. The reds from 0x55 to 0xD4 have them
    // all in one run, while red 0x2A is split: its first ten stand at 236 to 245 and the other 26
    // at 10 to 35.
    const row rows[] = {
        {10, 35, 0x2A, 0x2A3FAA, 0x2AFFFF},  {36, 71, 0x55, 0x550000, 0x55FFFF},
        {72, 107, 0x7F, 0x7F0000, 0x7FFFFF}, {108, 143, 0xAA, 0xAA0000, 0xAAFFFF},
        {144, 179, 0xD4, 0xD40000, 0xD4FFFF}, {180, 211, 0xFF, 0xFF0055, 0xFFFFAA},
        {218, 235, 0x00, 0x007F00, 0x00FFAA}, {236, 245, 0x2A, 0x2A0000, 0x2A3F55},
    };
    const std::set<int> greens = {0x00, 0x1F, 0x3F, 0x5F, 0x7F, 0x9F, 0xBF, 0xDF, 0xFF};
    const std::set<int> blues = {0x00, 0x55, 0xAA, 0xFF};
    for (const auto& r : rows) {
        EXPECT_EQ(rrggbb(sys[r.first]), r.first_colour) << r.first;
        EXPECT_EQ(rrggbb(sys[r.last]), r.last_colour) << r.last;
        for (int k = r.first; k <= r.last; ++k) {
            EXPECT_EQ(tessel::red_of(sys[k]), r.red) << k;
            EXPECT_EQ(greens.count(tessel::green_of(sys[k])), 1u) << k;
            EXPECT_EQ(blues.count(tessel::blue_of(sys[k])), 1u) << k;
            // Strictly rising values rule out duplicates and fix the order. A run as long as the
            // number of mix colours between its ends is thereby fixed completely.
            if (k > r.first) {
                EXPECT_LT(rrggbb(sys[k - 1]), rrggbb(sys[k])) << k;
            }
        }
    }
    // 0xFF00FF would come between these two entries, so the red 0xFF run has gaps; single entries
    // are checked because its ends and order alone do not settle it.
    EXPECT_EQ(rrggbb(sys[181]), 0xFF00AAu);
    EXPECT_EQ(rrggbb(sys[182]), 0xFF1F00u);
    EXPECT_EQ(rrggbb(sys[209]), 0xFFDFFFu);
    EXPECT_EQ(rrggbb(sys[12]), 0x2A5F00u);
    EXPECT_EQ(rrggbb(sys[219]), 0x007F55u);
    EXPECT_EQ(rrggbb(sys[234]), 0x00FF55u);
}

TEST(PaletteTables, ByIdAndAsResourceBytes) {
    EXPECT_EQ(tessel::palette_table(TESSEL_PALETTE_WEB), tessel::web_palette());
    EXPECT_EQ(tessel::palette_table(TESSEL_PALETTE_1002), tessel::system_palette());
    EXPECT_EQ(tessel::palette_table(TESSEL_PALETTE_1003), tessel::ramp_palette());
    // An unknown id gives an empty table, and so does the named palette, whose colours come from
    // named_colour_values instead.
    EXPECT_TRUE(tessel::palette_table(1004).empty());
    EXPECT_TRUE(tessel::palette_table(TESSEL_PALETTE_NAMED).empty());

    // An entry is written as red, green, blue and a zero byte, so the 216 web colours take 864
    // bytes.
    const auto bytes = tessel::palette_bytes({hex(0x123456), hex(0xFFFFFF)});
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x12, 0x34, 0x56, 0, 0xFF, 0xFF, 0xFF, 0}));
    // Reading ignores the fourth byte and an incomplete last entry.
    const uint8_t raw[] = {1, 2, 3, 9, 4, 5, 6, 0, 7, 8};
    EXPECT_EQ(tessel::palette_entries(raw, sizeof raw), (std::vector<colorref>{make_colorref(1, 2, 3), make_colorref(4, 5, 6)}));
    const auto web = tessel::web_palette();
    const auto web_bytes = tessel::palette_bytes(web);
    EXPECT_EQ(web_bytes.size(), 864u);
    EXPECT_EQ(tessel::palette_entries(web_bytes.data(), web_bytes.size()), web);
}

TEST(NamedColours, OneHundredFortyInAlphabeticalOrder) {
    const auto& named = tessel::named_colours();
    ASSERT_EQ(named.size(), 140u);
    auto lower = [](const char* s) {
        std::string out(s);
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    // Strictly less, so a name that occurs twice fails as well as one out of order.
    for (std::size_t k = 1; k < named.size(); ++k) EXPECT_LT(lower(named[k - 1].name), lower(named[k].name)) << named[k].name;
    EXPECT_STREQ(named.front().name, "AliceBlue");
    EXPECT_EQ(rrggbb(named.front().value), 0xF0F8FFu);
    EXPECT_STREQ(named[1].name, "AntiqueWhite");
    EXPECT_EQ(rrggbb(named[1].value), 0xFAEBD7u);
    EXPECT_STREQ(named[3].name, "Aquamarine");
    EXPECT_EQ(rrggbb(named[3].value), 0x7FFFD4u);
    EXPECT_STREQ(named.back().name, "YellowGreen");
    EXPECT_EQ(rrggbb(named.back().value), 0x9ACD32u);

    // The wider signed result leaves room for -1, which no 24-bit colour can equal.
    auto value_of = [&](const char* name) -> int64_t {
        for (const auto& c : named)
            if (lower(c.name) == lower(name)) return rrggbb(c.value);
        return -1;
    };
    EXPECT_EQ(value_of("Aqua"), 0x00FFFF);
    EXPECT_EQ(value_of("Cyan"), 0x00FFFF);
    EXPECT_EQ(value_of("Fuchsia"), 0xFF00FF);
    EXPECT_EQ(value_of("Magenta"), 0xFF00FF);
    EXPECT_EQ(value_of("WhiteSmoke"), 0xF5F5F5);
    EXPECT_EQ(value_of("Gray"), 0x808080);
    EXPECT_EQ(value_of("RebeccaPurple"), -1);  // a later addition, not in the 140
    EXPECT_EQ(value_of("Grey"), -1);           // one spelling only
    EXPECT_EQ(tessel::named_colour_values().size(), 140u);
    // The plain list of values must keep the order of the named table, since positions refer to
    // both.
    EXPECT_EQ(tessel::named_colour_values()[20], hex(0x00FFFF));
}

TEST(BuildMap, MatchesTheNearestEntryRuleForEveryPalette) {
    const std::vector<colorref> palettes[] = {
        tessel::web_palette(), tessel::system_palette(), tessel::ramp_palette(), tessel::named_colour_values(),
        {hex(0x102030)},
    };
    for (const auto& entries : palettes) {
        const auto map = map_of(entries);
        for (int cell = 0; cell < palette_map::cells; ++cell) {
            const colorref expected = nearest(entries, cell);
            ASSERT_EQ(map->entries[cell], expected) << "palette of " << entries.size() << " cell " << cell;
            // The second half of the map holds the same choice converted to a pixel, so both
            // halves must change together.
            ASSERT_EQ(map->entries[palette_map::cells + cell], tessel::to_pixel(expected)) << cell;
        }
    }
}

TEST(BuildMap, FirstOfEquallyNearEntriesWins) {
    // These lie 7 from cell 0's probe (7, 7, 7); white is far from it.
    const colorref near[] = {make_colorref(0, 7, 7), make_colorref(14, 7, 7), make_colorref(7, 0, 7),
                             make_colorref(7, 14, 7)};
    const colorref far = make_colorref(255, 255, 255);
    // Positions of the equally near entries in palettes of various sizes:
    // in one block of four, in different blocks, in the tail after them.
    struct row { std::size_t size; std::vector<std::size_t> at; };
    // The positions are deliberately unsorted: in {9, {6, 2, 8}} the first near colour goes to 6
    // and the second to 2, and the entry at 2 has to win.
    const row rows[] = {
        {2, {0, 1}}, {2, {1, 0}}, {9, {5, 1}}, {9, {6, 2, 8}}, {9, {8, 3}}, {13, {12, 7, 4}}, {13, {9, 5}},
    };
    for (const auto& r : rows) {
        std::vector<colorref> entries(r.size, far);
        for (std::size_t k = 0; k < r.at.size(); ++k) entries[r.at[k]] = near[k];
        const std::size_t first = *std::min_element(r.at.begin(), r.at.end());
        EXPECT_EQ(map_of(entries)->entries[0], entries[first]) << "size " << r.size << " first " << first;
    }
}

TEST(BuildMap, EmptyPaletteSnapsToBlack) {
    auto map = std::make_unique<palette_map>();
    // Filling the map with a non-zero value first shows that building from no entries writes both
    // halves and does not leave old content behind.
    map->entries.fill(0xDEADBEEF);
    tessel::build_map(*map, nullptr, 0);
    EXPECT_TRUE(std::all_of(map->entries.begin(), map->entries.end(), [](uint32_t e) { return e == 0; }));
}

TEST(Snap, PaletteCases) {
    const auto web = map_of(tessel::web_palette());
    // The whole cell of pure red.
    for (int r = 247; r <= 255; ++r)
        for (int g = 0; g <= 8; ++g)
            for (int b = 0; b <= 8; ++b) ASSERT_EQ(tessel::snap_colour(*web, make_colorref(r, g, b)), hex(0xFF0000));
    // Grey 128 falls in level 8, probed at 135. That is 18 from 0x99 and 33 from 0x66, so 0x99
    // wins in each channel.
    EXPECT_EQ(tessel::snap_colour(*web, make_colorref(128, 128, 128)), hex(0x999999));
    EXPECT_EQ(tessel::snap_pixel(*web, 0x808080), 0x999999u);

    const auto named = map_of(tessel::named_colour_values());
    // Even pure white moves: its cell is probed at 247, which is 2 from 0xF5 but 8 from 0xFF in
    // each channel. An exact palette colour is not sure to survive snapping.
    EXPECT_EQ(tessel::snap_colour(*named, make_colorref(255, 255, 255)), hex(0xF5F5F5));
    EXPECT_EQ(tessel::snap_colour(*named, make_colorref(128, 128, 128)), hex(0x808080));
    EXPECT_EQ(tessel::snap_colour(*named, 0), 0u);

    auto grid = std::make_unique<palette_map>();
    tessel::build_grid_map(*grid);
    // The grid map uses 16 times the level, so 255 becomes 15 x 16 = 240 and 128 stays 128.
    EXPECT_EQ(tessel::snap_colour(*grid, make_colorref(255, 128, 0)), make_colorref(240, 128, 0));
    EXPECT_EQ(tessel::snap_pixel(*grid, 0xFF8000), 0xF08000u);
    for (int v = 0; v < 256; ++v) {
        const colorref snapped = tessel::snap_colour(*grid, make_colorref(v, 255 - v, v / 2));
        EXPECT_EQ(snapped, make_colorref(16 * tessel::quant[v], 16 * tessel::quant[255 - v], 16 * tessel::quant[v / 2])) << v;
    }
}

TEST(Snap, PixelAndColourFormsAgree) {
    const auto map = map_of(tessel::system_palette());
    // 4099 is 0x1003, so each step moves the lowest byte by 3 and the middle one by 16, and the
    // samples spread over many cells without trying all 16 million colours.
    for (uint32_t c = 0; c < (1u << 24); c += 4099) {
        EXPECT_EQ(tessel::snap_pixel(*map, tessel::to_pixel(c)), tessel::to_pixel(tessel::snap_colour(*map, c))) << c;
    }
    std::vector<tessel::pixel> row = {0xFF0000, 0x808080, 0x0000FF};
    // The pixels are replaced in place. All three are system palette colours that snap to
    // themselves.
    tessel::snap_pixels(*map, row.data(), row.size());
    EXPECT_EQ(row, (std::vector<tessel::pixel>{0xFF0000, 0x808080, 0x0000FF}));
}

}  // namespace
