/*
 * Makes and frees the off-screen DIB section: resize drops the old picture before making the new
 * one, so a failure leaves none, while the memory DC is kept from one size to the next.
 */
#include "tessel/back_buffer.h"

#include <utility>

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
    corvelle::bitmap_handle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return false;
    if (!memory_) memory_.reset(CreateCompatibleDC(nullptr));
    if (!memory_) return false;
    // release has already deselected the old bitmap, so it can be replaced here; the new one must
    // be stored before the selection is made from bitmap_.
    bitmap_ = std::move(bitmap);
    selected_.emplace(memory_.get(), bitmap_.get());
    bits_ = static_cast<uint32_t*>(bits);
    width_ = cx;
    height_ = cy;
    return true;
}

void back_buffer::release() {
    selected_.reset();
    bitmap_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
}

}  // namespace tessel
