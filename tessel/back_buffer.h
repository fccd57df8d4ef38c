// The off-screen picture of the picker, slider and gradient: a 32-bit
// bottom-up DIB section the size of the client area, pixels 0x00RRGGBB.
#pragma once
#include "handles/handles.h"

#include <cstdint>
#include <optional>

namespace tessel {

class back_buffer {
public:
    // Replaces the picture with one of cx x cy; false (and no picture)
    // when the size is unusable or the DIB section cannot be made.
    bool resize(int cx, int cy);
    void release();

    bool valid() const { return selected_.has_value(); }
    int width() const { return width_; }
    int height() const { return height_; }
    HBITMAP bitmap() const { return bitmap_.get(); }

    // Row y counted from the top of the picture.
    uint32_t* row(int y) const { return bits_ + size_t(height_ - 1 - y) * width_; }

    // Copies the whole picture to dc at (0, 0) with one BitBlt, first
    // letting draw add GDI drawing (markers, frames) into the memory DC.
    template <typename Draw>
    void present(HDC dc, Draw draw) const {
        present(dc, {0, 0, width_, height_}, draw);
    }
    // The same for the part of the picture inside area.
    template <typename Draw>
    void present(HDC dc, const RECT& area, Draw draw) const {
        if (!valid()) return;
        const int saved = SaveDC(memory_.get());
        draw(memory_.get());
        RestoreDC(memory_.get(), saved);
        GdiFlush();
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory_.get(), area.left,
               area.top, SRCCOPY);
    }

private:
    // The picture stays selected in its own memory DC from one paint to
    // the next; making and selecting them anew made each paint slower.
    // Declared in the order of making, so the bitmap is deselected before
    // it is deleted.
    corvelle::memory_dc memory_;
    corvelle::bitmap_handle bitmap_;
    std::optional<corvelle::selection> selected_;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tessel
