/*
 * Makes and drops the DIB section a control draws into. A resize gives up the old picture before
 * it tries for a new one, so each failure leaves no picture at all, while the memory DC, once
 * made, stays for the next.
 */
#include "tessel/back_buffer.h"

namespace tessel {

bool back_buffer::resize(int cx, int cy) {
    release();
    if (cx <= 0 || cy <= 0) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;  // positive: rows stored bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = DWORD(cx) * DWORD(cy) * 4;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return false;
    }
    if (!memory_) memory_.reset(CreateCompatibleDC(nullptr));
    if (!memory_) {
        DeleteObject(bitmap);
        return false;
    }
    bitmap_.reset(bitmap);
    selected_.emplace(memory_.get(), bitmap);
    bits_ = static_cast<uint32_t*>(bits);
    width_ = cx;
    height_ = cy;
    return true;
}

void back_buffer::release() {
    // Deselected first, since GDI will not delete a bitmap still selected into a DC.
    selected_.reset();
    bitmap_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
}

}  // namespace tessel
