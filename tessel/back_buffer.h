// The off-screen picture of the picker, slider and gradient: a 32-bit
// bottom-up DIB section the size of the client area, pixels 0x00RRGGBB.
#pragma once
#include "tessel/gdi_holders.h"

#include <cstdint>

namespace tessel {

class back_buffer {
public:
    // Replaces the picture with one of cx x cy; false (and no picture)
    // when the size is unusable or the DIB section cannot be made.
    bool resize(int cx, int cy);
    void release();

    bool valid() const { return bitmap_.get() != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    HBITMAP bitmap() const { return bitmap_.get(); }

    // Row y counted from the top of the picture.
    uint32_t* row(int y) const { return bits_ + size_t(height_ - 1 - y) * width_; }

    // Copies the whole picture to dc at (0, 0) with one BitBlt, first
    // letting draw add GDI drawing (markers, frames) into the memory DC.
    template <typename Draw>
    void present(HDC dc, Draw draw) const {
        if (!valid()) return;
        memory_dc memory(dc);
        if (!memory) return;
        selection selected(memory.get(), bitmap_.get());
        draw(memory.get());
        GdiFlush();
        BitBlt(dc, 0, 0, width_, height_, memory.get(), 0, 0, SRCCOPY);
    }

private:
    gdi_object<HBITMAP> bitmap_;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tessel
