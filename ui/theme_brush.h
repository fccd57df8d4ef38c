// A pattern brush holding a picture of a (themed) tab control, so that a
// pane and its static children continue the tab's body behind them.
#pragma once
#include <windows.h>

namespace corvelle {

struct theme_brush {
    int themed = 0;          // set by the owner from its own theme test
    HBRUSH brush = nullptr;  // none until captured; the owner deletes it

    void capture_from(HWND source);
    // Fills own's client area with the source's picture when themed.
    void fill_background(HDC dc, HWND own, HWND source) const;
    // The same as a whole WM_PAINT.
    void paint_background(HWND own, HWND source) const;
    HBRUSH static_color(HDC dc, HWND control, HWND source, HBRUSH fallback) const;
    void release();

private:
    void align_to(HDC dc, HWND window, HWND source) const;
};

}  // namespace corvelle
