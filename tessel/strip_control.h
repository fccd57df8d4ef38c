// What the slider and the gradient share: layout flags and marker size
// from the window style, and a surface (strip layout, strip pixels, back
// buffer) kept in step so that a paint never runs through a missing or
// mis-sized buffer.
#pragma once
#include "tessel/back_buffer.h"
#include "tessel/control_base.h"
#include "tessel/core/strip_layout.h"

#include <vector>

namespace tessel {

class strip_surface {
public:
    // Takes the layout and makes both buffers for cx x cy; false, with
    // nothing left to paint, when either cannot be made.
    bool resize(int cx, int cy, const strip_layout& layout);

    bool ready() const { return buffer_.valid() && int(strip_.size()) == layout_.length; }
    const strip_layout& layout() const { return layout_; }
    pixel* strip() { return strip_.data(); }

    // Copies the strip into the back buffer; only between GDI calls that
    // GdiFlush has finished.
    void place() const;

    // Runs draw on the memory DC holding the back buffer, then copies the
    // area of it to dc with one BitBlt.
    template <typename Draw>
    void present(HDC dc, const RECT& area, Draw draw) const {
        if (ready()) buffer_.present(dc, area, draw);
    }

private:
    strip_layout layout_;
    std::vector<pixel> strip_;
    back_buffer buffer_;
};

class strip_control : public control_base {
public:
    // Flags from style bits 8..15, marker size, then the first layout.
    bool create(HWND window, const CREATESTRUCTA& cs) override;
    // Sizes without width or height (a SWP_NOSIZE record carries 0 x 0)
    // are not followed: the control keeps its last picture.
    bool resize(int cx, int cy) override;
    void paint(const PAINTSTRUCT& ps) override;

protected:
    virtual strip_layout layout_for(int cx, int cy) const = 0;
    // Composes the picture on the back buffer's memory DC.
    virtual void compose(HDC dc) = 0;
    // What is drawn on the window itself over the picture; nothing here.
    virtual void paint_over(HDC) {}

    DWORD flags_ = 0;
    int marker_size_ = 4;
    strip_surface surface_;
};

// Fills the rectangle with a system colour.
void fill_system(HDC dc, const RECT& r, int colour_index);

// The markers of one position: beside a vertical strip at strip.top +
// offset pointing at it, above and below a horizontal one at strip.left +
// offset, on the sides the layout has markers on.
void draw_strip_markers(HDC dc, const strip_layout& layout, int offset, COLORREF pen, COLORREF brush);

}  // namespace tessel
