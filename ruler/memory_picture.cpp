/*
 * Makes and frees a memory DC together with the bitmap selected into it. make and make_dib first
 * release what is held, so one object can be remade; there is no destructor, so the owner must
 * call release.
 */
#include "ruler/memory_picture.h"

namespace corvelle {

bool memory_picture::make(HDC compatible_with, int width, int height) {
    release();
    dc = CreateCompatibleDC(compatible_with);
    bitmap = dc ? CreateCompatibleBitmap(compatible_with, width, height) : nullptr;
    // The DC may exist although the bitmap failed; release frees it.
    if (!bitmap) {
        release();
        return false;
    }
    previous = SelectObject(dc, bitmap);
    return true;
}

bool memory_picture::make_dib(HDC compatible_with, int width, int height) {
    release();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    dc = CreateCompatibleDC(compatible_with);
    bitmap = dc ? CreateDIBSection(compatible_with, &info, DIB_RGB_COLORS, &pixels, nullptr, 0) : nullptr;
    if (!bitmap) {
        release();
        return false;
    }
    bits = static_cast<std::uint32_t*>(pixels);
    previous = SelectObject(dc, bitmap);
    return true;
}

void memory_picture::release() {
    // A bitmap cannot be deleted while it is selected into a DC, so the previous one goes back
    // first.
    if (dc && previous) SelectObject(dc, previous);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    *this = {};
}

}  // namespace corvelle
