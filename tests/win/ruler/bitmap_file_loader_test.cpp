// Bitmap files of the kinds the system writes and draws, read by the
// program's own loader: its picture must hold the same pixels as the
// system's drawing of the same file.
#include "ruler/bitmap_file_loader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace corvelle;
using bytes = std::vector<std::uint8_t>;

constexpr int width = 12, height = 5;

template <typename T>
void append(bytes& b, const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    b.insert(b.end(), p, p + sizeof(value));
}

// A file of the header (and what follows it: masks or a palette) and the
// pixel data, laid out as the system saves a DIB.
bytes file_of(const bytes& info, const bytes& pixels) {
    BITMAPFILEHEADER f = {};
    f.bfType = 0x4D42;
    f.bfOffBits = DWORD(sizeof(f) + info.size());
    f.bfSize = DWORD(f.bfOffBits + pixels.size());
    bytes b;
    append(b, f);
    b.insert(b.end(), info.begin(), info.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Colours drawn by GDI itself into a DIB section of the given header.
bytes drawn_by_gdi(const bytes& info) {
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP section = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                                       &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(section && bits);
    if (!section || !bits) return {};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(dc, x, y, RGB(x * 21 + 3, y * 50 + 7, (x * y * 13) & 255));
    GdiFlush();
    DIBSECTION ds = {};
    GetObjectW(section, sizeof(ds), &ds);
    const auto* p = static_cast<const std::uint8_t*>(bits);
    bytes pixels(p, p + ds.dsBmih.biSizeImage);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
    return pixels;
}

template <typename Header>
Header header_of(int bits, DWORD compression, int h = height) {
    Header v = {};
    auto* i = reinterpret_cast<BITMAPINFOHEADER*>(&v);
    i->biSize = sizeof(Header);
    i->biWidth = width;
    i->biHeight = h;
    i->biPlanes = 1;
    i->biBitCount = WORD(bits);
    i->biCompression = compression;
    return v;
}

bytes v5_bit_fields_32() {
    BITMAPV5HEADER h = header_of<BITMAPV5HEADER>(32, BI_BITFIELDS);
    h.bV5RedMask = 0x00FF0000;
    h.bV5GreenMask = 0x0000FF00;
    h.bV5BlueMask = 0x000000FF;
    h.bV5AlphaMask = 0xFF000000;
    h.bV5CSType = 0x73524742;  // LCS_sRGB, "sRGB"
    bytes info;
    append(info, h);
    return file_of(info, drawn_by_gdi(info));
}

// A 40-byte header followed by three masks, with GDI's pixels or a pattern
// of every value in turn.
bytes masked(int bits, DWORD r, DWORD g, DWORD b, bool gdi_pixels, int h = height) {
    bytes info;
    append(info, header_of<BITMAPINFOHEADER>(bits, BI_BITFIELDS, h));
    for (DWORD m : {r, g, b}) append(info, m);
    if (gdi_pixels) return file_of(info, drawn_by_gdi(info));
    const int stride = (width * bits + 31) / 32 * 4, rows = h < 0 ? -h : h;
    bytes pixels(std::size_t(stride * rows));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 37 + 11);
    return file_of(info, pixels);
}

// Run-length data written out: runs, literal runs of both parities, and
// an end of line for every row, so that every pixel is set.
bytes run_length(int bits) {
    bytes info;
    append(info, header_of<BITMAPINFOHEADER>(bits, bits == 8 ? BI_RLE8 : BI_RLE4));
    const int colours = 1 << bits;
    for (int i = 0; i < colours; ++i) append(info, RGBQUAD{BYTE(i * 16 + 1), BYTE(255 - i * 5), BYTE(i * 97), 0});
    bytes data;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t index = std::uint8_t((y * 3 + 1) % colours), pair = bits == 8 ? index : 0x5A;
        data.insert(data.end(), {std::uint8_t(3 + y % 2), pair});  // a run
        const int literal = width - (3 + y % 2);                    // then a literal run to the end
        data.insert(data.end(), {0, std::uint8_t(literal)});
        const int literal_bytes = bits == 8 ? literal : (literal + 1) / 2;
        for (int i = 0; i < literal_bytes; ++i) data.push_back(std::uint8_t(i * 29 + y * 7));
        if (literal_bytes % 2) data.push_back(0);
        data.insert(data.end(), {0, 0});
    }
    data.insert(data.end(), {0, 1});
    reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSizeImage = DWORD(data.size());
    return file_of(info, data);
}

std::wstring written(const bytes& file) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"corvelle_loader_" + std::to_wstring(GetCurrentProcessId()) + L".bmp";
    FILE* f = _wfopen(path.c_str(), L"wb");
    fwrite(file.data(), 1, file.size(), f);
    fclose(f);
    return path;
}

// The 0x00RRGGBB pixels of a 32-bit top-down bitmap the size of the test's.
std::vector<std::uint32_t> pixels_of(HBITMAP bitmap) {
    BITMAPINFO info = {};
    info.bmiHeader = header_of<BITMAPINFOHEADER>(32, BI_RGB, -height);
    std::vector<std::uint32_t> out(std::size_t(width * height));
    HDC dc = GetDC(nullptr);
    const int lines = GetDIBits(dc, bitmap, 0, height, out.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(lines, height);
    for (std::uint32_t& p : out) p &= 0xFFFFFF;
    return out;
}

// The system's drawing of the file: its header and pixels handed to
// StretchDIBits at their own size; these files set every pixel.
std::vector<std::uint32_t> drawn_by_system(const bytes& file) {
    BITMAPINFO info = {};
    info.bmiHeader = header_of<BITMAPINFOHEADER>(32, BI_RGB, -height);
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    const auto* header = reinterpret_cast<const BITMAPINFO*>(file.data() + sizeof(BITMAPFILEHEADER));
    const auto* f = reinterpret_cast<const BITMAPFILEHEADER*>(file.data());
    const int lines = StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, file.data() + f->bfOffBits, header,
                                    DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(lines, height);
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
    std::vector<std::uint32_t> out = pixels_of(target);
    DeleteObject(target);
    return out;
}

TEST(BitmapFileLoader, ShowsFilesTheSystemWritesAsTheSystemDrawsThem) {
    struct row {
        const char* what;
        bytes file;
    };
    const row rows[] = {
        {"32-bit V5 bit fields, drawn by GDI", v5_bit_fields_32()},
        {"16-bit 5-6-5, drawn by GDI", masked(16, 0xF800, 0x07E0, 0x001F, true)},
        {"16-bit 5-5-5 masks, drawn by GDI", masked(16, 0x7C00, 0x03E0, 0x001F, true)},
        {"16-bit 5-6-5, every value", masked(16, 0xF800, 0x07E0, 0x001F, false)},
        {"16-bit 3-3-2", masked(16, 0xE0, 0x1C, 0x03, false)},
        {"16-bit 4-4-4 high in the word", masked(16, 0xF000, 0x0F00, 0x00F0, false)},
        {"16-bit 1-bit red, 7-bit green", masked(16, 0x8000, 0x7F00, 0x00FF, false)},
        {"32-bit 10-10-10", masked(32, 0x3FF00000, 0x000FFC00, 0x000003FF, false)},
        {"32-bit blue high, top-down", masked(32, 0x000000FF, 0x0000FF00, 0x00FF0000, false, -height)},
        {"8-bit run-length", run_length(8)},
        {"4-bit run-length", run_length(4)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_GT(r.file.size(), sizeof(BITMAPFILEHEADER));
        const std::wstring path = written(r.file);
        const bitmap_handle loaded = load_bitmap_file(path);
        DeleteFileW(path.c_str());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(pixels_of(loaded.get()), drawn_by_system(r.file));
    }
}

// Run-length data that leaves pixels unset (a move, an early end of the
// picture or of the data): the system's loader gives them the palette's
// first colour in the DIB section it makes of the file, and so does ours.
TEST(BitmapFileLoader, FillsRunLengthGapsAsTheSystemLoadsThem) {
    const std::vector<bytes> runs = {
        {1, 1, 0, 2, 5, 2, 2, 2, 0, 1},  // a move right and up
        {3, 1, 0, 1},                    // an early end of the picture
        {0, 0, 4, 2, 0, 0},              // the data ends without one
    };
    for (const bytes& data : runs) {
        bytes info;
        append(info, header_of<BITMAPINFOHEADER>(8, BI_RLE8));
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
        header->biClrUsed = 3;
        header->biSizeImage = DWORD(data.size());  // the system reads no run-length data without it
        for (RGBQUAD c : {RGBQUAD{30, 20, 10, 0}, RGBQUAD{0, 0, 255, 0}, RGBQUAD{255, 0, 0, 0}}) append(info, c);
        const std::wstring path = written(file_of(info, data));
        const bitmap_handle ours = load_bitmap_file(path);
        const bitmap_handle system(static_cast<HBITMAP>(
            LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
        DeleteFileW(path.c_str());
        ASSERT_TRUE(ours);
        ASSERT_TRUE(system);
        const std::vector<std::uint32_t> shown = pixels_of(ours.get());
        EXPECT_EQ(shown, pixels_of(system.get()));
        EXPECT_EQ(shown.front(), 0x0A141Eu);  // the top row is left to colour 0 in every case
    }
}

}  // namespace
