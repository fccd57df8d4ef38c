// The picture the capture view shows before its first capture, grown with
// the view: it was made for the view at 96 DPI, so at another DPI it is
// drawn scaled by as much as the view grew, smoothly, once per size.
#pragma once
#include "handles/handles.h"

#include <windows.h>

#include <string>

namespace corvelle {

class tutorial_picture {
public:
    // Reads the file; a missing or damaged one shows nothing.
    void load(const std::wstring& path);
    bool empty() const { return !original_; }
    // Draws the picture at (0, 0) for a view of w x h pixels whose size at
    // 96 DPI is span x span, and gives the size drawn.
    SIZE draw(HDC dc, int w, int h, int span);

private:
    bitmap_handle original_;
    bitmap_handle scaled_;  // the last size drawn, when not the original's
    SIZE scaled_size_ = {};
};

}  // namespace corvelle
