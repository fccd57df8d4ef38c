// The generated side ruler tiles and corner images, pixel by pixel.
#include "assets/pictures.h"
#include "assets/win_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the generated ruler pictures against expectations held apart from the drawing code. Tile
// cases list tick positions per zoom, expect_grey turns them into a wanted colour for a pixel, and
// both orientations are compared with that one rule, the vertical tile being the horizontal one
// with its axes swapped. The corner images are turned into text and compared with drawings, and
// one tile goes through the bitmap encoder so that its header fields and stored pixels can be read
// back from raw bytes.
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t grey = 0xFF646464;

// Positions count view pixels along the band. The mark at 0 is in neither list, because
// expect_grey adds it to all tiles.
struct tile_case {
    int zoom, length;
    std::vector<int> long_ticks, short_ticks;
};

// Tick spacing is in view pixels, so it is a multiple of the zoom: 5 at zoom 1 is five screen
// pixels, 8 at zoom 4 is two, and 16 at zoom 16 is one.
const tile_case tile_cases[] = {
    {1, 50, {10, 20, 30, 40}, {5, 15, 25, 35, 45}},
    {2, 40, {20}, {10, 30}},
    {4, 40, {}, {8, 16, 24, 32}},
    {8, 40, {}, {8, 16, 24, 32}},
    {16, 32, {}, {16}},
};

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Grey at (along the band, across it) of a horizontal tile: the major mark
// in column 0, the baseline in row 14, long ticks rows 9-13, short 11-13.
bool expect_grey(const tile_case& c, int along, int across) {
    return along == 0 || across == 14 || (contains(c.long_ticks, along) && across >= 9 && across <= 13) ||
           (contains(c.short_ticks, along) && across >= 11 && across <= 13);
}

TEST(SideRulerPictures, TilesMarkEveryTickOnWhite) {
    for (const tile_case& c : tile_cases) {
        SCOPED_TRACE(c.zoom);
        const argb_image h = draw_ruler_tile(c.zoom, false);
        const argb_image v = draw_ruler_tile(c.zoom, true);
        // The sizes are asserted before the loops, since a smaller image would be read outside its
        // bounds.
        ASSERT_EQ(h.width, c.length);
        ASSERT_EQ(h.height, 15);
        ASSERT_EQ(v.width, 15);
        ASSERT_EQ(v.height, c.length);
        for (int along = 0; along < c.length; ++along)
            for (int across = 0; across < 15; ++across) {
                const uint32_t want = expect_grey(c, along, across) ? grey : white;
                EXPECT_EQ(h.at(along, across), want) << "horizontal column " << along << " row " << across;
                EXPECT_EQ(v.at(across, along), want) << "vertical column " << across << " row " << along;
            }
    }
}

TEST(SideRulerPictures, NoTileForAnotherZoom) {
    // 3 lies between supported zooms, so it must be refused, not rounded to a neighbour.
    EXPECT_THROW(draw_ruler_tile(3, false), std::invalid_argument);
}

std::vector<std::string> as_text(const argb_image& img) {
    std::vector<std::string> rows;
    for (int y = 0; y < img.height; ++y) {
        std::string row;
        // A third colour becomes '?', which occurs in neither drawing, so a wrong shade fails the
        // comparison instead of passing as white.
        for (int x = 0; x < img.width; ++x) row += img.at(x, y) == grey ? '#' : img.at(x, y) == white ? '.' : '?';
        rows.push_back(row);
    }
    return rows;
}

TEST(SideRulerPictures, CornerImages) {
    const std::vector<std::string> enlarge = {
        "..............",
        ".####....####.",
        ".###......###.",
        ".##........##.",
        ".#..........#.",
        "..............",
        "..............",
        "..............",
        "..............",
        ".#..........#.",
        ".##........##.",
        ".###......###.",
        ".####....####.",
        "..............",
    };
    const std::vector<std::string> restore = {
        "..............",
        "....#....#....",
        "...##....##...",
        "..###....###..",
        ".####....####.",
        "..............",
        "..............",
        "..............",
        "..............",
        ".####....####.",
        "..###....###..",
        "...##....##...",
        "....#....#....",
        "..............",
    };
    EXPECT_EQ(as_text(draw_corner_image(true)), enlarge);
    EXPECT_EQ(as_text(draw_corner_image(false)), restore);
}

uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) {
    // Little-endian, lowest byte first. The top byte is made unsigned before its shift, because a
    // uint8_t promotes to int and 0x80 or more would reach the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// The resource compiler takes the file as is: a bottom-up 24-bit DIB, rows
// padded to four bytes, so the first stored row is the baseline.
TEST(SideRulerPictures, TileBitmapFileIsBottomUp24Bit) {
    const argb_image tile = draw_ruler_tile(1, false);
    const std::vector<uint8_t> bmp = encode_bmp24(tile);
    // 54 is the 14-byte file header plus the 40-byte info header; the fixed offsets below need at
    // least that much.
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(u32_at(bmp, 18), 50u);
    // A positive height is what marks the rows as stored bottom-up.
    EXPECT_EQ(u32_at(bmp, 22), 15u);
    EXPECT_EQ(bmp[28], 24);
    const size_t stride = 152;  // 50 x 3 rounded up to four bytes
    ASSERT_EQ(bmp.size(), 54 + stride * 15);
    auto pixel = [&](int x, int y) {
        // Turns a top-down y into the stored row: pixel (10, 9) is in stored row 5, at 54 + 152 x
        // 5 + 30 = 844.
        const size_t at = 54 + stride * size_t(14 - y) + size_t(x) * 3;
        return uint32_t(bmp[at]) | bmp[at + 1] << 8 | bmp[at + 2] << 16;
    };
    for (int x = 0; x < 50; ++x) EXPECT_EQ(pixel(x, 14), 0x646464u) << x;
    EXPECT_EQ(pixel(0, 0), 0x646464u);
    EXPECT_EQ(pixel(1, 0), 0xFFFFFFu);
    // Column 10 holds a long tick starting at row 9 and column 5 a short one starting at row 11,
    // so the pixel just above either is still white.
    EXPECT_EQ(pixel(10, 9), 0x646464u);
    EXPECT_EQ(pixel(10, 8), 0xFFFFFFu);
    EXPECT_EQ(pixel(5, 11), 0x646464u);
    EXPECT_EQ(pixel(5, 10), 0xFFFFFFu);
}

}  // namespace
