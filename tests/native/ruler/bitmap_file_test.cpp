/*
 * Builds BMP files in memory, byte by byte, hands them to read_bitmap_file and checks either that
 * the read is refused or that size and pixels come out as expected. bitmap_file lays out the
 * headers, a zero palette and zero rows; run_length_file and masked_file start from its result and
 * rewrite the fields their formats change. The offset at byte 10 ties the pieces together:
 * pixels_at reads it back from the file, so it must be up to date before pixels are written
 * through it. Expected pixels are 0xRRGGBB values, top row first and without row padding.
 */
#include "ruler/core/bitmap_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace corvelle;
using bytes = std::vector<std::uint8_t>;

// Stores the low byte first and drops whatever lies above bit 15. Nothing checks the range, so b
// must already hold at + 1.
void put16(bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void put32(bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Rounds the row's bits up to whole 32-bit words and returns bytes: 3 pixels of 24 bits are 72
// bits, (72 + 31) / 32 = 3 words, so 12 bytes, of which 9 carry colour.
std::size_t stride_of(int width, int bits) { return std::size_t((width * bits + 31) / 32 * 4); }

// A well-formed file with an info header of header_size bytes, a full
// palette below 16 bits, and rows of zero bytes.
bytes bitmap_file(int width, int height, int bits, std::uint32_t header_size = 40) {
    // The 12-byte header stores width and height in 16 bits instead of 32 and goes with palette
    // entries of 3 bytes instead of 4, so it needs its own layout below.
    const bool core = header_size == 12;
    const std::size_t colours = bits <= 8 ? std::size_t(1) << bits : 0;
    // With a 40-byte header, 8 bits give 14 + 40 + 256 * 4 = 1078, while 24 bits have no palette
    // and give 54.
    const std::size_t offset = 14 + header_size + colours * (core ? 3 : 4);
    // A negative height marks a top-down file: the sign goes into the header, but the number of
    // rows to allocate is its magnitude.
    const int rows = height < 0 ? -height : height;
    // Everything starts as zero, so in a header of 40 bytes or more the fields not written below,
    // such as the compression at byte 30 and the colour count at byte 46, read as 0.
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
// The top byte is widened before the shift, since an int shifted by 24 could reach the sign bit.
// Because the offset is read from the file and not recomputed, code that inserts or erases header
// bytes can go on using this once byte 10 is corrected.
std::size_t pixels_at(const bytes& b) { return b[10] | b[11] << 8 | b[12] << 16 | std::size_t(b[13]) << 24; }

// Palette colour i of the run-length files: distinct, and never black.
std::uint32_t colour(int i) { return 0x102030u + std::uint32_t(i) * 0x010101u; }

// A bottom-up 8- or 4-bit run-length file holding data after a full palette.
bytes run_length_file(int width, int height, int bits, const bytes& data) {
    // A 1 x 1 file supplies the headers and a full palette; its single row is cut off next and the
    // claimed size is written afterwards, so a picture of 8192 x 4097 costs no more than its
    // run-length data.
    bytes b = bitmap_file(1, 1, bits);
    b.resize(pixels_at(b));
    for (int i = 0; i < 1 << bits; ++i) put32(b, 14 + 40 + 4 * std::size_t(i), colour(i));
    b.insert(b.end(), data.begin(), data.end());
    // Must follow the insert, because the total depends on the length of data.
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 18, std::uint32_t(width));
    put32(b, 22, std::uint32_t(height));
    // Compression 1 goes with 8 bits and 2 with 4 bits; the mismatched pairs are made later by
    // patching this same field.
    put32(b, 30, bits == 8 ? 1 : 2);
    return b;
}

// A one-row 16- or 32-bit file with colour masks: after a 40-byte header
// (compression 3, or 6 with an alpha mask too) or inside a longer one.
bytes masked_file(int bits, std::uint32_t header, std::uint32_t compression, const std::vector<std::uint32_t>& masks,
                  const std::vector<std::uint32_t>& pixels) {
    const int width = int(pixels.size());
    // A 40-byte header has no room for masks, so 12 or 16 extra bytes follow it; the longer
    // headers hold bytes 54 to 65 themselves and need none.
    const std::size_t after = header == 40 ? 4 * (compression == 6 ? 4 : 3) : 0;
    bytes b = bitmap_file(width, 1, bits, header);
    // The gap opens between header and pixels, which moves the pixels to 14 + 40 + 12 = 66 for
    // three masks. The offset at byte 10 has to be rewritten before the loop below calls
    // pixels_at, or the pixels would land on the masks.
    b.insert(b.begin() + 14 + header, after, 0);
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 10, std::uint32_t(14 + header + after));
    put32(b, 30, compression);
    // Byte 54 is the right place in both layouts: it is the first byte after a 40-byte header and
    // also where a longer header keeps its red mask.
    for (std::size_t i = 0; i < masks.size(); ++i) put32(b, 14 + 40 + 4 * i, masks[i]);
    for (int x = 0; x < width; ++x) {
        if (bits == 16)
            put16(b, pixels_at(b) + 2 * std::size_t(x), pixels[std::size_t(x)]);
        else
            put32(b, pixels_at(b) + 4 * std::size_t(x), pixels[std::size_t(x)]);
    }
    return b;
}

// What a damaged file looks like from outside: each case is a sound file
// with one claim broken, and none of them may be read.
TEST(BitmapFile, RefusesEveryClaimTheBytesDoNotBack) {
    struct damage {
        const char* what;
        bytes file;
    };
    // Takes its file by value, so a change touches a copy and sound stays intact for the following
    // cases.
    auto with = [](bytes b, auto change) {
        change(b);
        return b;
    };
    // 54 header bytes and two rows of 12 make 78 bytes with no slack: removing the last byte, or
    // moving the offset from 54 to 55, leaves 23 bytes for 24 of rows.
    const bytes sound = bitmap_file(3, 2, 24);
    // The cuts at 13, 17 and 53 bytes sit one short of the file header, the header size field and
    // the info header. INT_MIN is listed because int has no positive counterpart for it, and the
    // offset 0xFFFFFFFF because adding to it in 32 bits wraps. The bit-field case has its pixels
    // at byte 54, right where the masks would be. The pixel cap is tried with a run-length file,
    // which can claim 8192 x 4097 without holding 33 million bytes.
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
             // 64 million pixels, or 192 million bytes of rows at 24 bits, against a file of 4096
             // bytes.
             put32(b, 18, 8000);
             put32(b, 22, 8000);
         })},
        {"4000 x 4000 in 4 KB", with(bitmap_file(20, 20, 24), [](bytes& b) {
             b.resize(4096);
             // 16 million pixels is below the 33,177,600 that the last test expects to be read, so
             // the pixel cap cannot be what refuses this one; the 48,000,000 bytes of rows that
             // are not there must be.
             put32(b, 18, 4000);
             put32(b, 22, 4000);
         })},
        {"300 x 300 on a small file", with(bitmap_file(10, 10, 24), [](bytes& b) {
             // The file has 374 bytes, but 300 rows of 900 bytes would need 270,000 after the
             // headers.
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
        {"more pixels than the cap", run_length_file(8192, 4097, 8, {0, 1})},
        {"taller than the cap", with(bitmap_file(1, -(bitmap_file_max_side + 1), 8), [](bytes&) {})},
        {"two planes", with(sound, [](bytes& b) { put16(b, 26, 2); })},
        {"bit fields with no room for the masks", with(bitmap_file(4, 4, 32), [](bytes& b) { put32(b, 30, 3); })},
        {"PNG inside", with(sound, [](bytes& b) { put32(b, 30, 5); })},
        {"2 bits per pixel", with(bitmap_file(4, 4, 8), [](bytes& b) { put16(b, 28, 2); })},
        {"0 bits per pixel", with(sound, [](bytes& b) { put16(b, 28, 0); })},
        {"48 bits per pixel", with(sound, [](bytes& b) { put16(b, 28, 48); })},
        {"core header with 32 bits", with(bitmap_file(2, 2, 24, 12), [](bytes& b) { put16(b, 24, 32); })},
        {"more colours than 8 bits hold", with(bitmap_file(4, 4, 8), [](bytes& b) { put32(b, 46, 257); })},
        {"palette past the end", with(bitmap_file(1, 1, 8), [](bytes& b) { b.resize(14 + 40 + 100); })},
    };
    // d.what names the case in a failure, as all of them share this one check, and EXPECT lets the
    // remaining cases run.
    for (const damage& d : cases) EXPECT_FALSE(read_bitmap_file(d.file.data(), d.file.size())) << d.what;
    // Undamaged, the file most cases start from is read.
    EXPECT_TRUE(read_bitmap_file(sound.data(), sound.size()));
}

TEST(BitmapFile, AcceptsEveryHeaderVersionAndTheSizeLimits) {
    struct row {
        int width, height, bits;
        std::uint32_t header;
    };
    // The last two rows stand exactly on the limit, bitmap_file_max_side as a width and as a
    // top-down height, where the refusal test goes one further.
    const row rows[] = {
        {1, 1, 24, 40},   {3, 2, 24, 52},  {4, -3, 16, 124}, {2, -2, 32, 108},  {3, 2, 24, 56},  {3, 2, 24, 108}, {3, 2, 24, 124},
        {5, 3, 8, 12},    {9, 1, 1, 12},   {3, 3, 24, 12},  {7, -4, 4, 40},  {2, 2, 16, 40},
        {bitmap_file_max_side, 1, 1, 40},  {1, -bitmap_file_max_side, 8, 40},
    };
    for (const row& r : rows) {
        const bytes f = bitmap_file(r.width, r.height, r.bits, r.header);
        const auto read = read_bitmap_file(f.data(), f.size());
        // ASSERT and not EXPECT, because the lines below dereference the result.
        ASSERT_TRUE(read) << r.width << " x " << r.height << ", " << r.bits << " bits, header " << r.header;
        EXPECT_EQ(read->width, r.width);
        // The sign of the height tells the row order and is not passed on: -3 in the header reads
        // as a height of 3.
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
        // The picture's first row is stored first when the height is negative, at byte 54, and
        // second otherwise, at 54 + 12 = 66.
        const std::size_t top = height < 0 ? at : at + stride, bottom = height < 0 ? at + stride : at;
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c) {
                // c = 0 writes the lowest byte, which is blue: 0x112233 is stored as 33 22 11. The
                // three padding bytes of the row stay zero.
                f[top + 3 * x + c] = std::uint8_t(first_row[x] >> (8 * c));
                f[bottom + 3 * x + c] = std::uint8_t(second_row[x] >> (8 * c));
            }
        const auto read = read_bitmap_file(f.data(), f.size());
        ASSERT_TRUE(read);
        // One list serves both heights: the stored order must not show in the result.
        EXPECT_EQ(read->pixels, (std::vector<std::uint32_t>{0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203}));
    }
}

TEST(BitmapFile, ReadsEachDepth) {
    // 1 bit: the leftmost pixel in the top bit, through a two-colour palette.
    bytes one = bitmap_file(10, 1, 1);
    // Entry 0 becomes 0x0000FF and entry 1 becomes 0x00FF00, so neither bit value yields black and
    // both can be told from an unset pixel.
    put32(one, 14 + 40, 0x000000FF);
    put32(one, 14 + 40 + 4, 0x0000FF00);
    one[pixels_at(one)] = 0xA0;  // 1010 0000
    // Ten pixels spill into a second byte, whose top bit is pixel 8; 0100 0000 therefore sets
    // pixel 9.
    one[pixels_at(one) + 1] = 0x40;  // pixel 9
    // 4 bits: the high nibble first; colours_used 3 leaves index 5 black.
    bytes four = bitmap_file(3, 1, 4);
    put32(four, 46, 3);
    // Drops the 13 unused entries, 52 bytes, so the pixels now start at 54 + 12 = 66. The offset
    // must be set to that before pixels_at is used below.
    four.erase(four.begin() + 14 + 40 + 3 * 4, four.begin() + 14 + 40 + 16 * 4);
    put32(four, 10, 14 + 40 + 3 * 4);
    put32(four, 14 + 40 + 8, 0x00123456);
    // Indices 2 and 5, then 2 in the high half of the next byte, whose low half lies past the
    // width of 3.
    four[pixels_at(four)] = 0x25;
    four[pixels_at(four) + 1] = 0x20;
    // 8 bits through the core header's 3-byte entries.
    bytes eight = bitmap_file(2, 1, 8, 12);
    // Entry 7 starts at 14 + 12 + 21 = 47, blue first, and reads as 0x990033. Looked up with
    // 4-byte entries, index 7 would fall on zero bytes and come out black.
    eight[14 + 12 + 3 * 7] = 0x33;
    eight[14 + 12 + 3 * 7 + 2] = 0x99;
    eight[pixels_at(eight) + 1] = 7;
    // 16 bits, 5-5-5: full red, then green 16 of 31.
    bytes sixteen = bitmap_file(2, 1, 16);
    put16(sixteen, pixels_at(sixteen), 0x7C00);
    // Five bits widen by repeating the top ones below: 16 becomes 16 * 8 + 16 / 4 = 132, the 0x84
    // expected for green.
    put16(sixteen, pixels_at(sixteen) + 2, 16 << 5);
    // 32 bits: the fourth byte is not part of the colour.
    bytes thirty_two = bitmap_file(1, 1, 32);
    put32(thirty_two, pixels_at(thirty_two), 0xFF102030);

    struct row {
        const char* what;
        // A reference will do, since the files above are locals that outlive this table; the
        // tables that build their files in place hold them by value.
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

// Masks of any width are widened to 8 bits by the top bits and one more
// copy of them below; wider fields keep their top 8 bits.
TEST(BitmapFile, ReadsColourMasksOfAnyWidthWhereverTheHeaderKeepsThem) {
    const std::vector<std::uint32_t> m565 = {0xF800, 0x07E0, 0x001F}, m10 = {0x3FF00000, 0xFFC00, 0x3FF};
    struct row {
        const char* what;
        bytes file;
        std::vector<std::uint32_t> pixels;
    };
    // In 5-6-5, 0x8A31 holds 17 in all three fields: five bits give 17 * 8 + 17 / 4 = 140 (0x8C),
    // six give 17 * 4 + 17 / 16 = 69 (0x45). With a single repeat, short fields do not reach 255:
    // a full 3-bit red is 1111 1100, 0xFC, and a full 2-bit blue is 0xF0. A 10-bit 0x200 is
    // shifted down by 2 to 0x80. The last case pairs swapped masks with compression 0, so obeying
    // them would return 0xCCBBAA.
    const row rows[] = {
        {"5-6-5 after the header", masked_file(16, 40, 3, m565, {0xF800, 0x07E0, 0x0400, 0x8A31}),
         {0xFF0000, 0x00FF00, 0x008200, 0x8C458C}},
        {"5-5-5 as masks", masked_file(16, 40, 3, {0x7C00, 0x03E0, 0x001F}, {0x7C00, 16 << 5}), {0xFF0000, 0x008400}},
        {"3-3-2: short fields", masked_file(16, 40, 3, {0xE0, 0x1C, 0x03}, {0xA9, 0xFF}), {0xB44850, 0xFCFCF0}},
        {"4-4-4 high in the word", masked_file(16, 40, 3, {0xF000, 0x0F00, 0x00F0}, {0x8F1A}), {0x88FF11}},
        {"10-10-10", masked_file(32, 40, 3, m10, {0x3FF80155}), {0xFF8055}},
        {"blue high, red low, in a V4 header", masked_file(32, 108, 3, {0xFF, 0xFF00, 0xFF0000}, {0x80112233}),
         {0x332211}},
        {"8-8-8 in a V5 header", masked_file(32, 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, {0x7F445566}),
         {0x445566}},
        {"alpha bit fields after the header", masked_file(32, 40, 6, {0xFF00, 0xFF0000, 0xFF000000u, 0xFF}, {0x11223344}),
         {0x332211}},
        {"masks in a 52-byte header", masked_file(16, 52, 3, m565, {0x001F}), {0x0000FF}},
        {"a V5 header without bit fields ignores its masks", masked_file(32, 124, 0, {0xFF, 0xFF00, 0xFF0000}, {0x00AABBCC}),
         {0xAABBCC}},
    };
    for (const row& r : rows) {
        const auto read = read_bitmap_file(r.file.data(), r.file.size());
        ASSERT_TRUE(read) << r.what;
        EXPECT_EQ(read->pixels, r.pixels) << r.what;
    }
}

TEST(BitmapFile, RefusesMasksThatCannotBeRead) {
    const std::vector<std::uint32_t> m565 = {0xF800, 0x07E0, 0x001F};
    auto with = [](bytes b, auto change) {
        change(b);
        return b;
    };
    struct damage {
        const char* what;
        bytes file;
    };
    // 0xFC00 and 0x07E0 share bit 10; 0x05E0 lacks bit 9; 0x1F800 reaches bit 16, outside a 16-bit
    // pixel. Three masks occupy bytes 54 to 65, so an offset of 62 starts the pixels on the last
    // one, and a file cut to 60 bytes ends within the second.
    const damage cases[] = {
        {"a zero mask", masked_file(16, 40, 3, {0xF800, 0, 0x001F}, {0})},
        {"overlapping masks", masked_file(16, 40, 3, {0xFC00, 0x07E0, 0x001F}, {0})},
        {"a mask with a gap", masked_file(16, 40, 3, {0xF800, 0x05E0, 0x001F}, {0})},
        {"a mask past 16 bits", masked_file(16, 40, 3, {0x1F800, 0x07E0, 0x001F}, {0})},
        {"masks at 24 bits", with(masked_file(16, 40, 3, m565, {0, 0}), [](bytes& b) { put16(b, 28, 24); })},
        {"masks at 8 bits", with(masked_file(16, 40, 3, m565, {0, 0}), [](bytes& b) { put16(b, 28, 8); })},
        {"pixels over the masks", with(masked_file(16, 40, 3, m565, {0}), [](bytes& b) { put32(b, 10, 14 + 40 + 8); })},
        {"masks past the end", with(masked_file(32, 40, 3, m565, {0}), [](bytes& b) { b.resize(60); })},
        {"run-length top-down", run_length_file(2, -2, 8, {0, 1})},
        {"run-length 8 at 4 bits", with(run_length_file(2, 2, 4, {0, 1}), [](bytes& b) { put32(b, 30, 1); })},
        {"run-length 4 at 8 bits", with(run_length_file(2, 2, 8, {0, 1}), [](bytes& b) { put32(b, 30, 2); })},
        {"run-length at 24 bits", with(bitmap_file(2, 2, 24), [](bytes& b) { put32(b, 30, 1); })},
    };
    for (const damage& d : cases) EXPECT_FALSE(read_bitmap_file(d.file.data(), d.file.size())) << d.what;
}

// Run-length rows go bottom-up; pixels no run reaches keep colour 0.
TEST(BitmapFile, ReadsRunLengthDataAndClipsWhatFallsOutside) {
    // colour(0) is 0x102030 and not black, so a pixel that no run reached must have gone through
    // palette entry 0 to match.
    const std::uint32_t z = colour(0);
    struct row {
        const char* what;
        int width, height, bits;
        // A pair is a count and a value, so 2, 1 writes colour 1 twice; a leading 0 gives the
        // second byte another meaning. In 1, 1, 0, 2, 2, 1, 1, 2 the first pair fills column 0 of
        // the bottom row, the move 0, 2 goes 2 right and 1 up, from column 1 to column 3 of the
        // top row, and the last pair writes there.
        bytes data;
        std::vector<std::uint32_t> pixels;  // top row first
    };
    auto c = [](int i) { return colour(i); };
    // What falls outside is dropped and not wrapped: at width 3, two 4s, three 5s and a 6 leave 4,
    // 4, 5. After a move 9 to the right, an end of line still leads to column 0 of the next row
    // up. A literal run whose bytes are cut short writes nothing, not even the two values present.
    // At 4 bits a literal run begins with the high half of its first byte even when it starts at
    // an odd column.
    const row rows[] = {
        {"runs, end of line, end of picture", 4, 2, 8, {2, 1, 2, 2, 0, 0, 4, 3, 0, 1},
         {c(3), c(3), c(3), c(3), c(1), c(1), c(2), c(2)}},
        {"a literal run padded to a word", 4, 1, 8, {0, 3, 5, 6, 7, 0, 1, 9, 0, 1}, {c(5), c(6), c(7), c(9)}},
        {"a move right and up", 4, 2, 8, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}, {z, z, z, c(2), c(1), z, z, z}},
        {"a run past the row's end", 3, 1, 8, {2, 4, 3, 5, 1, 6, 0, 1}, {c(4), c(4), c(5)}},
        {"a literal run past the row's end", 2, 1, 8, {0, 4, 1, 2, 3, 4, 0, 1}, {c(1), c(2)}},
        {"data ending without an end", 3, 2, 8, {2, 7}, {z, z, z, c(7), c(7), z}},
        {"a literal run cut short", 3, 1, 8, {1, 8, 0, 4, 1, 2}, {c(8), z, z}},
        {"a move with no room for its bytes", 2, 1, 8, {1, 3, 0, 2, 1}, {c(3), z}},
        {"a move past the top", 2, 2, 8, {0, 2, 0, 5, 1, 3}, {z, z, z, z}},
        {"a move past the right edge", 3, 2, 8, {0, 2, 9, 0, 1, 3, 0, 0, 1, 4}, {c(4), z, z, z, z, z}},
        {"an end of line past the top", 1, 2, 8, {0, 0, 0, 0, 1, 5}, {z, z}},
        {"4 bits: indices by turns", 5, 1, 4, {5, 0x12, 0, 1}, {c(1), c(2), c(1), c(2), c(1)}},
        {"4 bits: a literal run", 5, 1, 4, {0, 5, 0x34, 0x56, 0x70, 0, 0, 1}, {c(3), c(4), c(5), c(6), c(7)}},
        {"4 bits: a literal run from an odd column", 4, 1, 4, {1, 0x9F, 0, 3, 0xAB, 0xC0, 0, 1},
         {c(9), c(10), c(11), c(12)}},
    };
    for (const row& r : rows) {
        const bytes f = run_length_file(r.width, r.height, r.bits, r.data);
        const auto read = read_bitmap_file(f.data(), f.size());
        ASSERT_TRUE(read) << r.what;
        EXPECT_EQ(read->pixels, r.pixels) << r.what;
    }
}

// The cap holds an 8K screen: a run-length file of a few bytes may claim it.
TEST(BitmapFile, ReadsAPictureAsLargeAsAnEightKScreen) {
    // 54 header bytes, 1024 of palette and 2 of data: 1080 bytes claim 33,177,600 pixels.
    const bytes f = run_length_file(7680, 4320, 8, {0, 1});
    const auto read = read_bitmap_file(f.data(), f.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels.size(), std::size_t(7680) * 4320);
    // The last pixel is the bottom-right one; checking it shows that the picture is filled to its
    // end although the data is nothing but the end-of-picture code.
    EXPECT_EQ(read->pixels.back(), colour(0));
}

}  // namespace
