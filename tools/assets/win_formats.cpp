/*
 * Builds whole icon, cursor and bitmap files in memory and saves them to disk. Each encoder
 * appends fields to a byte_writer in file order and patches nothing afterwards, so a size or
 * offset has to be known before it is written. Icons and cursors therefore encode their images
 * first and the directory after, while the bitmap works its size out from the picture's
 * dimensions. The finished bytes go to write_file.
 */
#include "assets/win_formats.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Values are split by shifts, low byte first, so the output is little-endian whatever machine runs
// the tool: u32(40) gives 28 00 00 00. u8 and u16 drop the higher bits of a larger value.
struct byte_writer {
    std::vector<uint8_t> bytes;
    void u8(unsigned v) { bytes.push_back(uint8_t(v)); }
    void u16(unsigned v) { u8(v & 0xFF); u8((v >> 8) & 0xFF); }
    void u32(uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void append(const std::vector<uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
};

// BITMAPINFOHEADER; icon and cursor images store twice the height (XOR + AND).
void info_header(byte_writer& out, int width, int height, unsigned bits, uint32_t image_size, unsigned colours) {
    out.u32(40);
    out.u32(uint32_t(width));
    out.u32(uint32_t(height));
    out.u16(1);
    out.u16(bits);
    out.u32(0);  // BI_RGB
    out.u32(image_size);
    out.u32(0);
    out.u32(0);
    out.u32(colours);
    out.u32(0);
}

// Bytes in a 1-bit row, rounded up to a multiple of four: width 32 gives 4, width 33 gives 8.
int mask_stride(int width) { return ((width + 31) / 32) * 4; }

// 1-bit rows, bottom-up, each padded to 32 bits.
template <typename Bit>
void mono_rows(byte_writer& out, int width, int height, Bit bit) {
    const int stride = mask_stride(width);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(stride), 0);
        // The leftmost pixel is the top bit of its byte, so x = 10 sets 0x20 in byte 1. Padding
        // bits stay 0.
        for (int x = 0; x < width; ++x)
            if (bit(x, y)) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.bytes.insert(out.bytes.end(), row.begin(), row.end());
    }
}

std::vector<uint8_t> icon_image(const argb_image& img) {
    byte_writer out;
    // For a 16 x 16 image the colour plane is 1024 bytes and the mask 4 x 16 = 64, so the header
    // states 1088.
    const uint32_t xor_size = uint32_t(img.width) * img.height * 4;
    const uint32_t and_size = uint32_t(mask_stride(img.width)) * img.height;
    info_header(out, img.width, img.height * 2, 32, xor_size + and_size, 0);
    for (int y = img.height - 1; y >= 0; --y)
        for (int x = 0; x < img.width; ++x) out.u32(img.at(x, y));
    // The AND mask matters only to systems that ignore the alpha channel.
    mono_rows(out, img.width, img.height, [&](int x, int y) { return (img.at(x, y) >> 24) < 128; });
    return out.bytes;
}

}  // namespace

std::vector<uint8_t> encode_ico(const std::vector<argb_image>& sizes) {
    byte_writer out;
    out.u16(0);
    out.u16(1);  // icon
    out.u16(unsigned(sizes.size()));
    std::vector<std::vector<uint8_t>> images;
    for (const auto& img : sizes) images.push_back(icon_image(img));
    // Image data starts after the 6-byte header and one 16-byte entry for each image: with three
    // images, at 6 + 48 = 54.
    uint32_t offset = 6 + 16 * uint32_t(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The entry has one byte for each dimension, and the format reads 0 as 256.
        out.u8(sizes[i].width >= 256 ? 0 : unsigned(sizes[i].width));
        out.u8(sizes[i].height >= 256 ? 0 : unsigned(sizes[i].height));
        out.u8(0);
        out.u8(0);
        out.u16(1);
        out.u16(32);
        out.u32(uint32_t(images[i].size()));
        out.u32(offset);
        offset += uint32_t(images[i].size());
    }
    for (const auto& image : images) out.append(image);
    return out.bytes;
}

std::vector<uint8_t> encode_mono_cur(const mono_image& cur) {
    byte_writer image;
    const uint32_t plane = uint32_t(mask_stride(cur.width)) * cur.height;
    info_header(image, cur.width, cur.height * 2, 1, 2 * plane, 2);
    image.u32(0x000000);  // colour 0: black
    image.u32(0xFFFFFF);  // colour 1: white
    // XOR plane: 1 = white. AND plane: 1 = keep the screen (transparent).
    mono_rows(image, cur.width, cur.height, [&](int x, int y) { return cur.at(x, y) == mono_pixel::white; });
    // Black sets neither bit, so a black pixel is the one with 0 in both planes.
    mono_rows(image, cur.width, cur.height, [&](int x, int y) { return cur.at(x, y) == mono_pixel::transparent; });

    byte_writer out;
    out.u16(0);
    out.u16(2);  // cursor
    out.u16(1);
    out.u8(unsigned(cur.width));
    out.u8(unsigned(cur.height));
    out.u8(2);
    out.u8(0);
    // A cursor entry keeps its hotspot where an icon entry has planes and bits per pixel.
    out.u16(unsigned(cur.hotspot_x));
    out.u16(unsigned(cur.hotspot_y));
    out.u32(uint32_t(image.bytes.size()));
    out.u32(6 + 16);
    out.append(image.bytes);
    return out.bytes;
}

std::vector<uint8_t> encode_bmp24(const argb_image& img) {
    // Rows are padded to four bytes: 382 pixels take 1146 bytes and are stored as 1148.
    const int stride = (img.width * 3 + 3) / 4 * 4;
    const uint32_t image_size = uint32_t(stride) * img.height;
    byte_writer out;
    out.u8('B');
    out.u8('M');
    out.u32(14 + 40 + image_size);
    out.u32(0);
    out.u32(14 + 40);
    info_header(out, img.width, img.height, 24, image_size, 0);
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            const uint32_t p = img.at(x, y);
            out.u8(p & 0xFF);
            out.u8((p >> 8) & 0xFF);
            out.u8((p >> 16) & 0xFF);
        }
        for (int pad = img.width * 3; pad < stride; ++pad) out.u8(0);
    }
    return out.bytes;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes buffered data, so a full disk may show only here. The file is closed before
    // either result is checked, so a failed write doesn't leak the handle.
    const bool closed = std::fclose(f) == 0;
    if (written != bytes.size() || !closed) throw std::runtime_error("cannot write " + path);
}
