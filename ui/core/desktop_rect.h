// Rectangles of the desktop in screen pixels (a monitor, its work area, a
// window) and where a window goes inside one, free of windows.h.
#pragma once

namespace corvelle {

// Right and bottom exclusive. Off the primary monitor coordinates may be
// negative.
struct desktop_rect {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct desktop_point { int x, y; };

// A monitor as the system reports it. Windows are placed on the whole
// monitor: the taskbar stands over it, it does not shrink it.
struct monitor_areas {
    desktop_rect bounds;  // the whole monitor
    desktop_rect work;    // without the taskbar
};

// The top-left of a width x height window centred in the area; the halves
// truncate toward zero, so a window larger than the area stands nearer
// its top-left.
desktop_point centred_in(const desktop_rect& area, int width, int height);

// The window's top-left moved so that it ends flush with the area's right
// or bottom edge when it reaches past it, then no further left or up than
// the area's own edge (a window larger than the area keeps its top-left
// corner inside).
desktop_point kept_inside(const desktop_rect& area, const desktop_rect& window);

}  // namespace corvelle
