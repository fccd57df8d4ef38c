// A pattern brush holding a picture of a (themed) tab control, so that a
// pane and its static children continue the tab's body behind them.
#pragma once
#include <windows.h>

#include "ui/handles.h"

namespace corvelle {

struct theme_brush {
    int themed = 0;  // set by the owner from its own theme test

    // None until captured.
    HBRUSH brush() const { return brush_.get(); }

    void capture_from(HWND source);
    // Fills own's client area with the source's picture when themed.
    void fill_background(HDC dc, HWND own, HWND source) const;
    // The same as a whole WM_PAINT.
    void paint_background(HWND own, HWND source) const;
    HBRUSH static_color(HDC dc, HWND control, HWND source, HBRUSH fallback) const;
    // Frees the brush now; it also goes with the theme_brush.
    void release();

private:
    void align_to(HDC dc, HWND window, HWND source) const;

    brush_handle brush_;
};

}  // namespace corvelle
