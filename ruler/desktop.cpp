#include "ruler/desktop.h"

#include "ruler/core/desktop_layout.h"
#include "ui/handles.h"

namespace corvelle {

namespace {

BOOL CALLBACK add_monitor(HMONITOR, HDC, LPRECT r, LPARAM list) {
    reinterpret_cast<std::vector<pixel_rect>*>(list)->push_back({int(r->left), int(r->top), int(r->right), int(r->bottom)});
    return TRUE;
}

}  // namespace

desktop current_desktop() {
    desktop d;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&d.monitors));
    if (d.monitors.empty()) d.monitors.push_back({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    d.bounds = virtual_screen_of(d.monitors);
    return d;
}

void copy_desktop(HDC dc, const desktop& d) {
    const pixel_rect& b = d.bounds;
    {
        const window_dc screen(nullptr);
        BitBlt(dc, 0, 0, b.right - b.left, b.bottom - b.top, screen.get(), b.left, b.top, SRCCOPY);
    }
    for (const pixel_rect& gap : uncovered_parts(b, d.monitors)) {
        const RECT r = {gap.left - b.left, gap.top - b.top, gap.right - b.left, gap.bottom - b.top};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

}  // namespace corvelle
