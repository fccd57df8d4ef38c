#include "ruler/core/bitmap_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace corvelle;
using bytes = std::vector<std::uint8_t>;

void put16(bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void put32(bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

std::size_t stride_of(int width, int bits) { return std::size_t((width * bits + 31) / 32 * 4); }

// A well-formed file with an info header of header_size bytes, a full
// palette below 16 bits, and rows of zero bytes.
bytes bitmap_file(int width, int height, int bits, std::uint32_t header_size = 40) {
    const bool core = header_size == 12;
    const std::size_t colours = bits <= 8 ? std::size_t(1) << bits : 0;
    const std::size_t offset = 14 + header_size + colours * (core ? 3 : 4);
    const int rows = height < 0 ? -height : height;
    bytes b(offset + stride_of(width, bits) * std::size_t(rows), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 10, std::uint32_t(offset));
    put32(b, 14, header_size);
    if (core) {
        put16(b, 18, std::uint32_t(width));
        put16(b, 20, std::uint32_t(height));
        put16(b, 22, 1);
        put16(b, 24, std::uint32_t(bits));
    } else {
        put32(b, 18, std::uint32_t(width));
        put32(b, 22, std::uint32_t(height));
        put16(b, 26, 1);
        put16(b, 28, std::uint32_t(bits));
    }
    return b;
}
std::size_t pixels_at(const bytes& b) { return b[10] | b[11] << 8 | b[12] << 16 | std::size_t(b[13]) << 24; }

// What a damaged file looks like from outside: each case is a sound file
// with one claim broken, and none of them may be read.
TEST(BitmapFile, RefusesEveryClaimTheBytesDoNotBack) {
    struct damage {
        const char* what;
        bytes file;
    };
    auto with = [](bytes b, auto change) {
        change(b);
        return b;
    };
    const bytes sound = bitmap_file(3, 2, 24);
    const damage cases[] = {
        {"empty", {}},
        {"shorter than the file header", bytes(sound.begin(), sound.begin() + 13)},
        {"no room for the header size", bytes(sound.begin(), sound.begin() + 17)},
        {"not BM", with(sound, [](bytes& b) { b[1] = 'A'; })},
        {"info header past the end", bytes(sound.begin(), sound.begin() + 14 + 39)},
        {"unknown header size 64", with(sound, [](bytes& b) { put32(b, 14, 64); })},
        {"header size 0", with(sound, [](bytes& b) { put32(b, 14, 0); })},
        {"header of 124 bytes in a file of 78", with(sound, [](bytes& b) { put32(b, 14, 124); })},
        {"8000 x 8000 in 4 KB", with(bitmap_file(20, 20, 24), [](bytes& b) {
             b.resize(4096);
             put32(b, 18, 8000);
             put32(b, 22, 8000);
         })},
        {"4000 x 4000 in 4 KB", with(bitmap_file(20, 20, 24), [](bytes& b) {
             b.resize(4096);
             put32(b, 18, 4000);
             put32(b, 22, 4000);
         })},
        {"300 x 300 on a small file", with(bitmap_file(10, 10, 24), [](bytes& b) {
             put32(b, 18, 300);
             put32(b, 22, 300);
         })},
        {"pixel offset past the end", with(sound, [](bytes& b) { put32(b, 10, std::uint32_t(b.size()) + 1); })},
        {"pixel offset far past the end", with(sound, [](bytes& b) { put32(b, 10, 0xFFFFFFFFu); })},
        {"pixel offset inside the headers", with(sound, [](bytes& b) { put32(b, 10, 14 + 39); })},
        {"last row one byte short", with(sound, [](bytes& b) { b.pop_back(); })},
        {"rows one byte short from the offset", with(sound, [](bytes& b) { put32(b, 10, 14 + 40 + 1); })},
        {"width 0", with(sound, [](bytes& b) { put32(b, 18, 0); })},
        {"height 0", with(sound, [](bytes& b) { put32(b, 22, 0); })},
        {"negative width", with(sound, [](bytes& b) { put32(b, 18, std::uint32_t(-3)); })},
        {"height INT_MIN", with(sound, [](bytes& b) { put32(b, 22, std::uint32_t(INT_MIN)); })},
        {"wider than the cap", with(bitmap_file(bitmap_file_max_side + 1, 1, 8), [](bytes&) {})},
        {"taller than the cap", with(bitmap_file(1, -(bitmap_file_max_side + 1), 8), [](bytes&) {})},
        {"two planes", with(sound, [](bytes& b) { put16(b, 26, 2); })},
        {"run-length compressed", with(bitmap_file(4, 4, 8), [](bytes& b) { put32(b, 30, 1); })},
        {"bit fields", with(bitmap_file(4, 4, 32), [](bytes& b) { put32(b, 30, 3); })},
        {"PNG inside", with(sound, [](bytes& b) { put32(b, 30, 5); })},
        {"2 bits per pixel", with(bitmap_file(4, 4, 8), [](bytes& b) { put16(b, 28, 2); })},
        {"0 bits per pixel", with(sound, [](bytes& b) { put16(b, 28, 0); })},
        {"48 bits per pixel", with(sound, [](bytes& b) { put16(b, 28, 48); })},
        {"core header with 32 bits", with(bitmap_file(2, 2, 24, 12), [](bytes& b) { put16(b, 24, 32); })},
        {"more colours than 8 bits hold", with(bitmap_file(4, 4, 8), [](bytes& b) { put32(b, 46, 257); })},
        {"palette past the end", with(bitmap_file(1, 1, 8), [](bytes& b) { b.resize(14 + 40 + 100); })},
    };
    for (const damage& d : cases) EXPECT_FALSE(read_bitmap_file(d.file.data(), d.file.size())) << d.what;
    // Undamaged, the file most cases start from is read.
    EXPECT_TRUE(read_bitmap_file(sound.data(), sound.size()));
}

TEST(BitmapFile, AcceptsEveryHeaderVersionAndTheSizeLimits) {
    struct row {
        int width, height, bits;
        std::uint32_t header;
    };
    const row rows[] = {
        {1, 1, 24, 40},   {3, 2, 24, 52},  {3, 2, 24, 56},  {3, 2, 24, 108}, {3, 2, 24, 124},
        {5, 3, 8, 12},    {9, 1, 1, 12},   {3, 3, 24, 12},  {7, -4, 4, 40},  {2, 2, 16, 40},
        {bitmap_file_max_side, 1, 1, 40},  {1, -bitmap_file_max_side, 8, 40},
    };
    for (const row& r : rows) {
        const bytes f = bitmap_file(r.width, r.height, r.bits, r.header);
        const auto read = read_bitmap_file(f.data(), f.size());
        ASSERT_TRUE(read) << r.width << " x " << r.height << ", " << r.bits << " bits, header " << r.header;
        EXPECT_EQ(read->width, r.width);
        EXPECT_EQ(read->height, r.height < 0 ? -r.height : r.height);
        EXPECT_EQ(read->pixels.size(), std::size_t(read->width) * std::size_t(read->height));
    }
}

// Rows are padded to four bytes and stored bottom-up unless the height is
// negative; colours are stored blue first.
TEST(BitmapFile, ReadsPixelsRowByRowFromEitherEnd) {
    for (int height : {2, -2}) {
        SCOPED_TRACE(height);
        bytes f = bitmap_file(3, height, 24);
        const std::size_t at = pixels_at(f), stride = stride_of(3, 24);
        ASSERT_EQ(stride, 12u);
        const std::uint32_t first_row[] = {0x112233, 0x445566, 0x778899}, second_row[] = {0xAABBCC, 0xDDEEFF, 0x010203};
        const std::size_t top = height < 0 ? at : at + stride, bottom = height < 0 ? at + stride : at;
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c) {
                f[top + 3 * x + c] = std::uint8_t(first_row[x] >> (8 * c));
                f[bottom + 3 * x + c] = std::uint8_t(second_row[x] >> (8 * c));
            }
        const auto read = read_bitmap_file(f.data(), f.size());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->pixels, (std::vector<std::uint32_t>{0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203}));
    }
}

TEST(BitmapFile, ReadsEachDepth) {
    // 1 bit: the leftmost pixel in the top bit, through a two-colour palette.
    bytes one = bitmap_file(10, 1, 1);
    put32(one, 14 + 40, 0x000000FF);
    put32(one, 14 + 40 + 4, 0x0000FF00);
    one[pixels_at(one)] = 0xA0;  // 1010 0000
    one[pixels_at(one) + 1] = 0x40;  // pixel 9
    // 4 bits: the high nibble first; colours_used 3 leaves index 5 black.
    bytes four = bitmap_file(3, 1, 4);
    put32(four, 46, 3);
    four.erase(four.begin() + 14 + 40 + 3 * 4, four.begin() + 14 + 40 + 16 * 4);
    put32(four, 10, 14 + 40 + 3 * 4);
    put32(four, 14 + 40 + 8, 0x00123456);
    four[pixels_at(four)] = 0x25;
    four[pixels_at(four) + 1] = 0x20;
    // 8 bits through the core header's 3-byte entries.
    bytes eight = bitmap_file(2, 1, 8, 12);
    eight[14 + 12 + 3 * 7] = 0x33;
    eight[14 + 12 + 3 * 7 + 2] = 0x99;
    eight[pixels_at(eight) + 1] = 7;
    // 16 bits, 5-5-5: full red, then green 16 of 31.
    bytes sixteen = bitmap_file(2, 1, 16);
    put16(sixteen, pixels_at(sixteen), 0x7C00);
    put16(sixteen, pixels_at(sixteen) + 2, 16 << 5);
    // 32 bits: the fourth byte is not part of the colour.
    bytes thirty_two = bitmap_file(1, 1, 32);
    put32(thirty_two, pixels_at(thirty_two), 0xFF102030);

    struct row {
        const char* what;
        const bytes& file;
        std::vector<std::uint32_t> pixels;
    };
    const row rows[] = {
        {"1 bit", one, {0xFF00, 0xFF, 0xFF00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF00}},
        {"4 bits", four, {0x123456, 0, 0x123456}},
        {"8 bits, core header", eight, {0, 0x990033}},
        {"16 bits", sixteen, {0xFF0000, 0x008400}},
        {"32 bits", thirty_two, {0x102030}},
    };
    for (const row& r : rows) {
        const auto read = read_bitmap_file(r.file.data(), r.file.size());
        ASSERT_TRUE(read) << r.what;
        EXPECT_EQ(read->pixels, r.pixels) << r.what;
    }
}

}  // namespace
