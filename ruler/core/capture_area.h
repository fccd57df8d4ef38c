// Capture mode's geometry, free of windows.h: the area that follows the
// pointer, the frame drawn round it, and the two corner rectangles of the
// magnifier lens with the rule that moves the lens out of the area's way.
#pragma once
#include "ruler/core/view_geometry.h"

#include <vector>

namespace corvelle {

// The capture view's picture area across in windowed mode at 96 DPI, before
// the side rulers take their border; at other DPIs the view grows with the
// layout and the span with it.
constexpr int capture_view_picture_span = 256;
constexpr int capture_pointer_offset = 5;  // the area sits a little below-right of the pointer
constexpr int capture_frame_margin = 1;    // the frame lies this far outside the area
constexpr int lens_frame_width = 1;
constexpr int lens_screen_margin = 3;

// e: the screen pixels the capture view's picture area shows across at this
// zoom, span - 2 * border divided by the zoom and truncated.
int capture_area_size(int zoom, int border, int span);
// The lens is as large as the capture view's picture area.
int lens_size(int border, int span);

// The area of size e at the pointer: the pointer moved by the offset, its
// centre kept between e / 2 and screen size - e / 2 on each axis. The
// rectangle is e wide for even e, e - 1 for odd e.
pixel_rect capture_area_at(pixel_point pointer, int e, int screen_width, int screen_height);
// The same within one monitor (the one the pointer is on): the area never
// leaves it.
pixel_rect capture_area_at(pixel_point pointer, int e, const pixel_rect& monitor);

// The rectangle drawn round the area: the frame's pixels are the ones just
// outside it.
pixel_rect capture_frame_rect(const pixel_rect& area);
// The same on a desktop of these monitors: a side whose outer line would
// fall, even in part, where no monitor shows comes in onto the area's own
// edge pixels, so that every side of the frame can be seen.
pixel_rect capture_frame_rect(const pixel_rect& area, const std::vector<pixel_rect>& monitors);

pixel_rect grown_by(const pixel_rect& r, int by);

enum class lens_side { left, right };

struct lens_rects {
    pixel_rect left, right;
};
lens_rects lens_rects_for(int screen_width, int lens_width, int lens_height);
// The top corners of one monitor.
lens_rects lens_rects_for(const pixel_rect& monitor, int lens_width, int lens_height);

// A lens gives way when the area comes into the band of the lenses near
// its corner; elsewhere the side stays what it was.
lens_side lens_side_for(const pixel_rect& area, lens_side current, int screen_width, int lens_width,
                        int lens_height);
// The same with the band measured from the edges of the area's monitor.
lens_side lens_side_for(const pixel_rect& area, lens_side current, const pixel_rect& monitor, int lens_width,
                        int lens_height);

// Lens width over area width, truncated: 1 means the lens is a plain copy.
int lens_ratio(const pixel_rect& lens, const pixel_rect& area);

// Monitors of their own DPIs, in the physical pixels screen coordinates are
// in for a program aware of each monitor's DPI. The frame takes what the
// capture view shows at the view's DPI, so that a capture holds exactly
// what the frame showed; the lens is as large as the view's picture area
// would be laid out on the monitor it stands on.
struct dpi_monitor {
    pixel_rect bounds;
    int dpi;
};
int capture_view_span_at_dpi(int view_dpi);
int lens_size_at_dpi(int border, int monitor_dpi);

struct lens_place {
    lens_side side;
    pixel_rect lens;
};
// The lens for the area on the area's monitor: the side it takes there
// (lens_side_for) and its corner rectangle at that monitor's DPI.
lens_place lens_on_monitor(const pixel_rect& area, lens_side current, const dpi_monitor& monitor, int border);

}  // namespace corvelle
