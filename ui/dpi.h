// The DPI the program lays itself out at, and layout pixels scaled to it.
// It starts at the system's DPI; a move to a monitor of another DPI sets
// it anew (WM_DPICHANGED) and the main window builds its content again.
#pragma once
#include "ui/core/dpi_scale.h"

#include <windows.h>

namespace corvelle {

// The system's DPI, read once: what the stock fonts and metrics follow.
int system_dpi();
// The DPI the windows being laid out now are scaled to.
int layout_dpi();
void set_layout_dpi(int dpi);

inline int scaled(int value) { return scale_for_dpi(value, layout_dpi()); }
inline RECT scaled(const RECT& r) { return {scaled(r.left), scaled(r.top), scaled(r.right), scaled(r.bottom)}; }
// A control's length from where it starts: its two ends are scaled, so
// controls that abut at 96 DPI still abut and never overlap by a rounding.
// A window's own size is scaled() alone, so that its children, scaled from
// its origin, end where it does.
inline int scaled_length(int start, int length) { return scaled(start + length) - scaled(start); }

// The stock GUI font at the layout DPI: the stock font itself at the
// system's DPI, else one of its face grown to the layout DPI (kept for the
// program's life, one per DPI).
HFONT layout_gui_font();

// The per-monitor functions of newer systems, loaded by name, with the
// system-DPI answers of older ones.
int metric_for_dpi(int index, int dpi);
RECT frame_for_dpi(DWORD style, DWORD ex_style, int dpi);  // AdjustWindowRectEx of an empty client
int monitor_dpi(HMONITOR monitor);

}  // namespace corvelle
