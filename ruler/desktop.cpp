/*
 * Collects the monitors' rectangles with the virtual screen round them, and copies that area into
 * a device context with the gaps blacked out.
 */
#include "ruler/desktop.h"

#include "ruler/core/desktop_layout.h"
#include "handles/handles.h"
#include "ui/monitors.h"

namespace corvelle {

desktop current_desktop() {
    desktop d;
    for (const monitor_areas& m : every_monitor())
        d.monitors.push_back({m.bounds.left, m.bounds.top, m.bounds.right, m.bounds.bottom});
    d.bounds = virtual_screen_of(d.monitors);
    return d;
}

bool copy_desktop(HDC dc, const desktop& d) {
    const pixel_rect& b = d.bounds;
    bool copied = false;
    {
        const window_dc screen(nullptr);
        // The source starts at the virtual screen's corner, which can be negative, while the
        // target starts at (0, 0).
        copied = BitBlt(dc, 0, 0, b.right - b.left, b.bottom - b.top, screen.get(), b.left, b.top, SRCCOPY) != FALSE;
    }
    // Filled after the copy, which would otherwise overwrite the black; each gap is shifted into
    // the target's coordinates.
    for (const pixel_rect& gap : uncovered_parts(b, d.monitors)) {
        const RECT r = {gap.left - b.left, gap.top - b.top, gap.right - b.left, gap.bottom - b.top};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    return copied;
}

}  // namespace corvelle
