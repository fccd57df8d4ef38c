/*
 * Keeps a memory DC and its bitmap together for off-screen drawing. Both ways of making one drop
 * the old pair first, build the new one in local handles and hand it to a shared step that takes
 * ownership and selects the bitmap.
 */
#include "ruler/memory_picture.h"

#include <utility>

namespace corvelle {

bool memory_picture::hold(memory_dc made_dc, bitmap_handle made_bitmap) {
    // A failed DC ends here too, since the callers then pass a null bitmap.
    if (!made_bitmap) return false;
    dc_ = std::move(made_dc);
    bitmap_ = std::move(made_bitmap);
    selected_.emplace(dc_.get(), bitmap_.get());
    dc = dc_.get();
    return true;
}

bool memory_picture::make(HDC compatible_with, int width, int height) {
    release();
    memory_dc made_dc(CreateCompatibleDC(compatible_with));
    bitmap_handle made_bitmap(made_dc ? CreateCompatibleBitmap(compatible_with, width, height) : nullptr);
    return hold(std::move(made_dc), std::move(made_bitmap));
}

bool memory_picture::make_dib(HDC compatible_with, int width, int height) {
    release();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so pixel (x, y) is bits[y * width + x].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    memory_dc made_dc(CreateCompatibleDC(compatible_with));
    bitmap_handle made_bitmap(
        made_dc ? CreateDIBSection(compatible_with, &info, DIB_RGB_COLORS, &pixels, nullptr, 0) : nullptr);
    if (!hold(std::move(made_dc), std::move(made_bitmap))) return false;
    bits = static_cast<std::uint32_t*>(pixels);
    return true;
}

void memory_picture::release() {
    // GDI won't delete a bitmap still selected into a DC.
    selected_.reset();
    bitmap_.reset();
    dc_.reset();
    dc = nullptr;
    bits = nullptr;
}

}  // namespace corvelle
