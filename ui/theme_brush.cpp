#include "ui/theme_brush.h"

#include <utility>

namespace corvelle {

namespace {

shared_theme_capture* active_share = nullptr;

bitmap_handle print_window(HWND source, int width, int height) {
    const window_dc screen(source);
    if (!screen) return {};
    const memory_dc memory(CreateCompatibleDC(screen.get()));
    bitmap_handle picture(memory ? CreateCompatibleBitmap(screen.get(), width, height) : nullptr);
    if (!picture) return picture;
    const selection into_memory(memory.get(), picture.get());
    SendMessageW(source, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    return picture;
}

}  // namespace

shared_theme_capture::shared_theme_capture() {
    if (!active_share) active_share = this;
}

shared_theme_capture::~shared_theme_capture() {
    if (active_share == this) active_share = nullptr;
}

void theme_brush::release() { brush_.reset(); }

void theme_brush::capture_from(HWND source) {
    if (!themed) return;
    release();
    RECT r;
    if (!GetWindowRect(source, &r)) return;
    const int width = r.right - r.left, height = r.bottom - r.top;
    shared_theme_capture* share = active_share;
    const bool shared =
        share && share->picture && share->source == source && share->width == width && share->height == height;
    bitmap_handle own;
    if (!shared) {
        own = print_window(source, width, height);
        if (!own) return;
    }
    // The brush keeps its own copy of the picture.
    brush_.reset(CreatePatternBrush(shared ? share->picture.get() : own.get()));
    if (share && !shared) {
        share->source = source;
        share->width = width;
        share->height = height;
        share->picture = std::move(own);
    }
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
    if (!dc || !themed || !brush_) return;
    align_to(dc, own, source);
    RECT client;
    GetClientRect(own, &client);
    FillRect(dc, &client, brush_.get());
}

void theme_brush::paint_background(HWND own, HWND source) const {
    const paint_scope paint(own);
    fill_background(paint.dc(), own, source);
}

HBRUSH theme_brush::static_color(HDC dc, HWND control, HWND source, HBRUSH fallback) const {
    SetBkMode(dc, TRANSPARENT);
    if (!themed) return fallback;
    align_to(dc, control, source);
    return brush_.get();
}

}  // namespace corvelle
