// Drawing helpers shared by the controls. Each draws with solid pens of
// width 0 and leaves the DC's pen and brush as it found them.
#pragma once
#include <windows.h>

namespace tessel {

constexpr COLORREF frame_grey = RGB(100, 100, 100);
constexpr int frame_grey_only = 2;       // picker, slider, well
constexpr int frame_black_outline = 4;   // flag: black rectangle on top (gradient passes 6)

void draw_frame(HDC dc, int left, int top, int right, int bottom, int flags);

// The dotted focus rectangle over the inclusive edges given, while the
// window has the keyboard focus. Drawn on the window's paint DC after the
// picture, whose pixels under the update region are all fresh then.
void draw_focus_inside(HDC dc, HWND window, int left, int top, int right, int bottom);
void draw_marker(HDC dc, int x, int y, int direction, int size, COLORREF pen, COLORREF brush);
void draw_swatch(HDC dc, int left, int top, int side, COLORREF pen, COLORREF brush);

}  // namespace tessel
