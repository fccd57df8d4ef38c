// A pattern brush holding a picture of a (themed) tab control, so that a
// pane and its static children continue the tab's body behind them.
#pragma once
#include <windows.h>

#include "handles/handles.h"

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

// While one lives, captures of the same window at the same size share one
// picture: panes made together on a tab control all print the same body
// of it, and each print is slow. Not nested; one thread.
class shared_theme_capture {
public:
    shared_theme_capture();
    ~shared_theme_capture();
    shared_theme_capture(const shared_theme_capture&) = delete;
    shared_theme_capture& operator=(const shared_theme_capture&) = delete;

    HWND source = nullptr;
    int width = 0, height = 0;
    bitmap_handle picture;
};

}  // namespace corvelle
