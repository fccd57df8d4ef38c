/*
 * Covers the virtual screen with a computed picture and reads screen pixels back to compare with
 * it. The constructor fills a memory bitmap once and then creates the window, whose WM_PAINT
 * copies from that bitmap, so the bitmap has to exist before the window and outlive it. Window
 * messages find their object through the window's user data.
 */
#include "pattern_window.h"

#include "wait.h"

namespace testing_support {

pattern_window::pattern_window() {
    left_ = GetSystemMetrics(SM_XVIRTUALSCREEN);
    top_ = GetSystemMetrics(SM_YVIRTUALSCREEN);
    width_ = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    height_ = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    BITMAPINFO bi = {};
    // The negative height makes the bitmap top-down, so row y in memory is row y of the window.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    picture_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // The picture's corner is the virtual screen's corner, not (0, 0). Negative
            // coordinates still give a byte: x = -1 makes -7, which RGB cuts to 249.
            const COLORREF c = pattern(left_ + x, top_ + y);
            // A 32-bit DIB pixel holds blue in its low byte where a COLORREF holds red, so the
            // channels are reordered.
            pixels[size_t(y) * width_ + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    picture_dc_ = CreateCompatibleDC(nullptr);
    old_bitmap_ = SelectObject(picture_dc_, picture_);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"pattern_window";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, left_, top_, width_, height_, nullptr, nullptr,
                              wc.hInstance, this);
    UpdateWindow(window_);
}

pattern_window::~pattern_window() {
    // The window goes first because its paint reads picture_dc_; the bitmap is deselected before
    // its deletion, since a bitmap still selected into a DC cannot be deleted.
    DestroyWindow(window_);
    SelectObject(picture_dc_, old_bitmap_);
    DeleteDC(picture_dc_);
    DeleteObject(picture_);
}

bool pattern_window::wait_until_shown(const RECT& except) const {
    return wait_until([&] {
        bool shown = true;
        // The primary monitor's corners: other monitors' parts may be gaps.
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        for (POINT p : {POINT{0, 0}, POINT{30, 30}, POINT{200, 200}, POINT{w - 1, 0}, POINT{0, h - 1},
                        POINT{w - 1, h - 1}}) {
            // The default empty rectangle contains no point, so then all six are compared.
            if (PtInRect(&except, p)) continue;
            shown = shown && screen_pixel(p.x, p.y) == pattern(p.x, p.y);
        }
        return shown;
    });
}

LRESULT CALLBACK pattern_window::proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // The pointer arrives with WM_NCCREATE; messages sent before it find null, hence the tests of
    // self below.
    if (m == WM_NCCREATE)
        SetWindowLongPtrW(w, GWLP_USERDATA, LONG_PTR(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<pattern_window*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (m == WM_ERASEBKGND) return 1;
    if (m == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE && self) ++self->activations_;
    if (m == WM_PAINT && self) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        const RECT& r = ps.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, self->picture_dc_, r.left, r.top, SRCCOPY);
        EndPaint(w, &ps);
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

COLORREF screen_pixel(int x, int y) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return c;
}

std::string one_colour_bitmap_file(COLORREF c) {
    // 14 + 40 header bytes and 30 rows of 120 bytes: 3654 in all.
    const int w = 40, h = 30, size = 54 + w * 3 * h;
    std::string b(size_t(size), '\0');
    auto put32 = [&](int at, uint32_t v) {
        // Lowest byte first, as the format wants: 3654 (0x0E46) is stored as 46 0E 00 00.
        for (int i = 0; i < 4; ++i) b[size_t(at + i)] = char(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(size));
    put32(10, 54);  // pixels after the two headers
    put32(14, 40);  // BITMAPINFOHEADER
    put32(18, w);
    put32(22, h);
    b[26] = 1;   // planes
    b[28] = 24;  // bits per pixel; rows of 120 bytes need no padding
    for (int i = 54; i < size; i += 3) {
        b[size_t(i)] = char(GetBValue(c));
        b[size_t(i + 1)] = char(GetGValue(c));
        b[size_t(i + 2)] = char(GetRValue(c));
    }
    return b;
}

}  // namespace testing_support
