/*
 * Reads a bitmap file into memory, has it decoded, and copies the pixels into a new DIB section. A
 * failure at any step ends in a null handle, with no reason given.
 */
#include "ruler/bitmap_file_loader.h"

#include "ruler/core/bitmap_file.h"
#include "handles/handles.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace corvelle {

namespace {

// The whole file, or nothing when it cannot be read or is longer than any
// file the reader accepts.
std::vector<std::uint8_t> read_whole_file(const std::wstring& path) {
    // Sharing is for reading only, so the open fails while another program has the file open for
    // writing.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with this value, not null, so it is tested before the handle
    // gets an owner.
    if (h == INVALID_HANDLE_VALUE) return {};
    const kernel_handle file(h);
    LARGE_INTEGER size = {};
    // Checked before the buffer is allocated, so a huge file costs no memory; an empty file is
    // refused too.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        std::uint64_t(size.QuadPart) > bitmap_file_max_size)
        return {};
    std::vector<std::uint8_t> bytes(std::size_t(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        const DWORD want = DWORD(bytes.size() - done);  // within DWORD: the cap is far below 4 GB
        // A read may bring less than asked: with 600 of 1000 bytes done, the next asks for 400.
        // Zero bytes means the file ended early.
        if (!ReadFile(file.get(), bytes.data() + done, want, &read, nullptr) || read == 0) return {};
        done += read;
    }
    return bytes;
}

bitmap_handle dib_of(const bitmap_pixels& picture) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top row first, as the pixels are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_handle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return {};
    // One copy is enough because 32-bit rows have no padding: 3 pixels take exactly 12 bytes.
    std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(picture.pixels[0]));
    return bitmap;
}

}  // namespace

bitmap_handle load_bitmap_file(const std::wstring& path) {
    const std::vector<std::uint8_t> bytes = read_whole_file(path);
    const std::optional<bitmap_pixels> picture = read_bitmap_file(bytes.data(), bytes.size());
    return picture ? dib_of(*picture) : bitmap_handle();
}

}  // namespace corvelle
