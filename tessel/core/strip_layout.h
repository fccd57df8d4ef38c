// Geometry and value arithmetic of the strip controls (slider and
// gradient): where frame, strip and markers lie for the layout flags, how a
// slider position maps to a marker and back, and how gradient stops are
// placed, hit and dragged. No windows.h, so all of it is checked natively.
#pragma once
#include "tessel/core/color_model.h"
#include "tessel/core/dpi_scaling.h"
#include "tessel/core/strips.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tessel {

// A rectangle; whether right and bottom are inclusive is said where used.
struct box {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const box& a, const box& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// Marker size a of a style: bits 8..11 plus 4 (4..19 pixels).
constexpr int marker_size_of(uint32_t style) { return int(style >> 8 & 0xF) + 4; }

// Frame and strip of a control as last laid out. The strip's edges are all
// inclusive; frame is the rectangle handed to draw_frame. The flags are the
// ones the layout was made for, so painting and dragging always agree with
// the strip buffer's length even after the flags are replaced.
struct strip_layout {
    bool horizontal = false;
    bool marks_before = false;
    bool marks_after = false;
    int marker_size = 4;
    box frame;
    box strip;
    int length = 0;  // strip pixels along the run, both edges counted; <= 0 when nothing fits

    int start() const { return horizontal ? strip.left : strip.top; }
    int end() const { return horizontal ? strip.right : strip.bottom; }
    int span() const { return end() - start(); }  // length - 1
};

// The slider leaves a + 1 pixels beside the frame for each row of markers,
// the gradient 3a + 1 (room for the swatches too). At another DPI the
// slider's marker size and the distance of the frame's lines from the
// control's ends are the 96-DPI ones scaled (dpi_scaling.h),
// so that they meet the lines of a control laid out beside it by the same
// rule; the outermost markers may then reach a pixel or two past the
// ends. The gradient keeps its 96-DPI pixels.
strip_layout slider_layout(int cx, int cy, uint32_t flags, int marker_size, int dpi = standard_dpi);
strip_layout gradient_layout(int cx, int cy, uint32_t flags, int marker_size);

// Whether strip pixel 0 moves to the far end: TSS_REVERSE unless inverted,
// TSS_HORIZONTAL when inverted.
bool strip_reversed(uint32_t flags, bool inverted);

// Copies a strip of layout.length pixels into its rectangle of the view:
// vertical strips run upwards from the bottom row (one colour per row),
// horizontal ones left to right in every row. Pixels outside the view
// are skipped.
void place_strip(const pixel* strip, const strip_layout& layout, const pixel_view& view);

// ---- Slider ----

// The parts of a cx x cy slider that show the themed background: left,
// right, top and bottom of the frame's inside, the frame's own line
// included (it is drawn over them). Right and bottom exclusive; empty
// parts have no width or height.
std::array<box, 4> slider_background_parts(const strip_layout& layout, int cx, int cy);

// Range end and key steps that a colour mode sets; nothing for MODE_PLAIN
// and unknown modes, which keep the current range.
struct mode_range { int max, small_step, big_step; };
std::optional<mode_range> slider_mode_range(int mode);

// Largest accepted other component (index 0 or 1) of a colour mode 0..8;
// nothing for other modes and indexes.
std::optional<int> other_limit(int mode, int index);

// p clamped between the smaller and the larger of min and max.
int clamp_to_range(int64_t p, int min, int max);

// The value a position stands for: max - position when inverted. Kept
// within int even for ranges wider than int.
int value_of_position(int position, int max, bool inverted);
// The position a value asks for, clamped into the range.
int position_of_value(int value, int min, int max, bool inverted);

// The band across a control of cx x cy that holds the markers of one
// offset from the strip's start, on every side (exclusive right and
// bottom): what a moved marker repaints.
box marker_band(const strip_layout& layout, int offset, int cx, int cy);

// Marker offset from the strip's start for span pixels; the strip's start
// when min equals max (no range to divide by).
int marker_offset(int position, int min, int max, int span);

// Position under a coordinate along the strip (start..end, clamped),
// rounded half away from min in the direction of the range. A strip of one
// pixel, or min equal to max, gives min.
int drag_position(int coordinate, int start, int end, int min, int max);

enum class slider_key { page_up, page_down, back, forward, home, end };
// The position after a key: page and arrow keys step towards max when the
// range rises and towards min when it is reversed, clamped to the range.
int key_position(slider_key key, int position, int min, int max, int small_step, int big_step);

// Notification code of a position: its low 28 bits under the flag, so a
// negative position can never forge the flag bits.
uint32_t position_code(int position, uint32_t flag);

// ---- Gradient ----

constexpr int gradient_scale = 1024;

struct gradient_stop {
    int number;
    int position;  // 0..gradient_scale
    colorref colour;
};
constexpr int gradient_stop_count = 6;
using gradient_stops = std::array<gradient_stop, gradient_stop_count>;
gradient_stops initial_stops();

// Offset of a stop's marker from the strip's start. Inverted layouts run
// from the strip's end: position 0 lies at the bottom or the right.
int stop_offset(int position, int span, bool inverted);

// The strip of the stops: each stop's colour at the strip pixel under its
// marker, linear runs between neighbours. Non-inverted strips follow
// TSS_REVERSE; writes exactly layout.length pixels.
void render_gradient(const gradient_stops& stops, const strip_layout& layout, uint32_t flags, bool inverted,
                     pixel* strip);

// The first stop whose marker lies within a pixels of the coordinate along
// the strip, or -1.
int hit_stop(const gradient_stops& stops, const strip_layout& layout, bool inverted, int coordinate);

// The new position of an inner stop dragged to a coordinate: its offset is
// held within off(previous) + 2a + 1 .. off(next) - 2a + 1, and the stop
// never passes a neighbour even where those bounds cross. First and last
// stops, and strips of one pixel, stay put.
int drag_stop(const gradient_stops& stops, int selected, const strip_layout& layout, bool inverted, int coordinate);

}  // namespace tessel
