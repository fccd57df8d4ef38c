/*
 * Captures a source window's picture in a pattern brush and paints other windows with it, so that
 * the picture seems to run on behind them. capture_from has to come first, as fill_background
 * draws nothing without a brush. The brush origin belongs to the DC, so both ways of using the
 * brush align it for the window at hand.
 */
#include "ui/theme_brush.h"

namespace corvelle {

void theme_brush::release() {
    if (brush) DeleteObject(brush);
    brush = nullptr;
}

void theme_brush::capture_from(HWND source) {
    if (!themed) return;
    release();
    RECT r;
    if (!GetWindowRect(source, &r)) return;
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC window_dc = GetDC(source);
    if (!window_dc) return;
    HDC memory = CreateCompatibleDC(window_dc);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP picture = memory ? CreateCompatibleBitmap(window_dc, width, height) : nullptr;
    if (picture) {
        HGDIOBJ previous = SelectObject(memory, picture);
        SendMessageW(source, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                     PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        brush = CreatePatternBrush(picture);
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(memory, previous);
        DeleteObject(picture);
    }
    if (memory) DeleteDC(memory);
    ReleaseDC(source, window_dc);
}

// Pattern brushes repeat from the DC's brush origin: put the origin where
// the source's top-left corner lies relative to the window.
void theme_brush::align_to(HDC dc, HWND window, HWND source) const {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, source, reinterpret_cast<POINT*>(&r), 2);
    // A window at (10, 30) in the source gets origin (-10, -30), which puts picture pixel (10, 30)
    // at its top-left corner.
    SetBrushOrgEx(dc, -r.left, -r.top, nullptr);
}

void theme_brush::fill_background(HDC dc, HWND own, HWND source) const {
    if (!dc || !themed || !brush) return;
    align_to(dc, own, source);
    RECT client;
    GetClientRect(own, &client);
    FillRect(dc, &client, brush);
}

void theme_brush::paint_background(HWND own, HWND source) const {
    PAINTSTRUCT ps;
    // BeginPaint validates the update region even if nothing is filled, so WM_PAINT does not keep
    // coming back.
    HDC dc = BeginPaint(own, &ps);
    fill_background(dc, own, source);
    EndPaint(own, &ps);
}

HBRUSH theme_brush::static_color(HDC dc, HWND control, HWND source, HBRUSH fallback) const {
    SetBkMode(dc, TRANSPARENT);
    if (!themed) return fallback;
    align_to(dc, control, source);
    return brush;
}

}  // namespace corvelle
