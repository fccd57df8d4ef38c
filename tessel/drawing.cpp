/*
 * Draws frames, focus rectangles, markers and swatches straight onto the caller's DC and keeps no
 * state between calls. Where a pen or brush is selected, its handle is declared before the
 * selection, so destruction in reverse order ends the selection before the object goes; GDI will
 * not delete a pen or brush that is still selected.
 */
#include "tessel/drawing.h"

#include "tessel/core/draw_geometry.h"
#include "handles/handles.h"

namespace tessel {

namespace {

// A polyline that includes its last point (LineTo stops one short), so the
// two halves of the frame close.
void polyline_inclusive(HDC dc, const std::array<point, 3>& p, COLORREF colour) {
    MoveToEx(dc, p[0].x, p[0].y, nullptr);
    LineTo(dc, p[1].x, p[1].y);
    LineTo(dc, p[2].x, p[2].y);
    // Takes its colour from the argument, not from the selected pen, so callers must pass the
    // pen's own colour.
    SetPixelV(dc, p[2].x, p[2].y, colour);
}

}  // namespace

// The grey outline is drawn whatever the flags say; only the black rectangle depends on them.
void draw_frame(HDC dc, int left, int top, int right, int bottom, int flags) {
    corvelle::pen_handle grey(CreatePen(PS_SOLID, 0, frame_grey));
    {
        corvelle::selection pen(dc, grey.get());
        for (const auto& line : frame_polylines(left, top, right, bottom)) polyline_inclusive(dc, line, frame_grey);
    }
    if (flags & frame_black_outline) {
        corvelle::pen_handle black(CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
        corvelle::selection pen(dc, black.get());
        corvelle::selection brush(dc, GetStockObject(NULL_BRUSH));
        // Rectangle excludes its right and bottom edge: one more for the
        // same inclusive corners as the grey outline.
        Rectangle(dc, left + 1, top + 1, right, bottom);
    }
}

void draw_focus_inside(HDC dc, HWND window, int left, int top, int right, int bottom) {
    // Equal edges pass because they are inclusive: left = right = 10 becomes 10 to 11, one pixel
    // wide.
    if (GetFocus() != window || right < left || bottom < top) return;
    const RECT r = {left, top, right + 1, bottom + 1};
    DrawFocusRect(dc, &r);
}

void draw_marker(HDC dc, int x, int y, int direction, int size, COLORREF pen_colour, COLORREF brush_colour) {
    std::array<point, 3> corners{};
    if (!marker_points(x, y, direction, size, corners)) return;
    POINT polygon[3];
    for (int i = 0; i < 3; ++i) polygon[i] = {corners[i].x, corners[i].y};
    corvelle::pen_handle pen(CreatePen(PS_SOLID, 0, pen_colour));
    corvelle::brush_handle brush(CreateSolidBrush(brush_colour));
    corvelle::selection selected_pen(dc, pen.get());
    corvelle::selection selected_brush(dc, brush.get());
    Polygon(dc, polygon, 3);
}

void draw_swatch(HDC dc, int left, int top, int side, COLORREF pen_colour, COLORREF brush_colour) {
    corvelle::pen_handle pen(CreatePen(PS_SOLID, 0, pen_colour));
    corvelle::brush_handle brush(CreateSolidBrush(brush_colour));
    corvelle::selection selected_pen(dc, pen.get());
    corvelle::selection selected_brush(dc, brush.get());
    // The right and bottom edges are excluded, so side 9 at left 10 covers columns 10 to 18.
    Rectangle(dc, left, top, left + side, top + side);
}

}  // namespace tessel
