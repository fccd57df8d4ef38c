// The screen's DPI, read once, and layout pixels scaled to it.
#pragma once
#include "ui/core/dpi_scale.h"

#include <windows.h>

namespace corvelle {

int screen_dpi();
inline int scaled(int value) { return scale_for_dpi(value, screen_dpi()); }
inline RECT scaled(const RECT& r) { return {scaled(r.left), scaled(r.top), scaled(r.right), scaled(r.bottom)}; }
// A control's length from where it starts: its two ends are scaled, so
// controls that abut at 96 DPI still abut and never overlap by a rounding.
// A window's own size is scaled() alone, so that its children, scaled from
// its origin, end where it does.
inline int scaled_length(int start, int length) { return scaled(start + length) - scaled(start); }

}  // namespace corvelle
