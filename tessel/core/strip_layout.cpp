/*
 * Turns a control's size and flags into a strip_layout, then does the pixel and position
 * arithmetic against it. Slider and gradient differ only in the margins they pass to one shared
 * layout routine. The layout must come first: rendering fills a buffer of layout.length pixels,
 * place_strip copies that buffer into a view, and the marker and drag functions measure from the
 * same strip edges. Nothing is stored between calls, so painting and dragging agree only when
 * given the same layout.
 */
#include "tessel/core/strip_layout.h"

#include "tessel/tessel.h"

#include <algorithm>
#include <limits>

namespace tessel {

namespace {

// Markers reach a - 1 pixels either side of their tip: at 96 DPI the
// strip's ends give way by a - 3 so the outermost markers still fit.
int end_inset_of(int a) { return a - 3; }

// The margin is taken across the strip, once per marks flag, and end_inset along it, at both ends.
// A horizontal 200 x 30 control with marks after, margin 7 and end_inset 3 gets frame {3, 0, 196,
// 22}, strip {5, 2, 194, 20} and length 190.
strip_layout layout_with_margin(int cx, int cy, uint32_t flags, int a, int margin, int end_inset) {
    strip_layout layout;
    layout.horizontal = (flags & TSS_HORIZONTAL) != 0;
    layout.marks_before = (flags & TSS_MARKS_BEFORE) != 0;
    layout.marks_after = (flags & TSS_MARKS_AFTER) != 0;
    layout.marker_size = a;
    box f{0, 0, cx - 1, cy - 1};
    if (layout.horizontal) {
        if (layout.marks_before) f.top += margin;
        if (layout.marks_after) f.bottom -= margin;
        f.left += end_inset;
        f.right -= end_inset;
    } else {
        if (layout.marks_before) f.left += margin;
        if (layout.marks_after) f.right -= margin;
        f.top += end_inset;
        f.bottom -= end_inset;
    }
    layout.frame = f;
    layout.strip = {f.left + 2, f.top + 2, f.right - 2, f.bottom - 2};
    const box& s = layout.strip;
    // Both axes are tested, so a strip that has run length but no thickness also gets length 0,
    // which place_strip and render_gradient take as nothing to draw.
    const bool fits = s.right >= s.left && s.bottom >= s.top;
    layout.length = fits ? layout.span() + 1 : 0;
    return layout;
}

int saturate(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

strip_layout slider_layout(int cx, int cy, uint32_t flags, int marker_size, int dpi) {
    const int a = scale_to_dpi(marker_size, dpi);
    // The frame's line lies one pixel inside the frame rectangle; that
    // line's distance from the end is what scales.
    const int end_inset = scale_to_dpi(end_inset_of(marker_size) + 1, dpi) - 1;
    // The margin follows the scaled marker size, while the end inset was scaled from the unscaled
    // one: size 6 gives inset 3 and line distance 4, and if that scales to 8 the inset becomes 7.
    return layout_with_margin(cx, cy, flags, a, a + 1, end_inset);
}

strip_layout gradient_layout(int cx, int cy, uint32_t flags, int marker_size) {
    return layout_with_margin(cx, cy, flags, marker_size, 3 * marker_size + 1, end_inset_of(marker_size));
}

std::array<box, 4> slider_background_parts(const strip_layout& layout, int cx, int cy) {
    const box& f = layout.frame;
    // Each upper edge is clamped from the lower one just found, which keeps widths from going
    // negative when the frame has collapsed. cx and cy must not be negative, as std::clamp needs
    // ordered bounds.
    const int left = std::clamp(f.left + 1, 0, cx), right = std::clamp(f.right, left, cx);
    const int top = std::clamp(f.top + 1, 0, cy), bottom = std::clamp(f.bottom, top, cy);
    // The side parts take the full height and the other two only the columns between them, so no
    // pixel is covered twice.
    return {{{0, 0, left, cy}, {right, 0, cx, cy}, {left, 0, right, top}, {left, bottom, right, cy}}};
}

bool strip_reversed(uint32_t flags, bool inverted) {
    return inverted ? (flags & TSS_HORIZONTAL) != 0 : (flags & TSS_REVERSE) != 0;
}

void place_strip(const pixel* strip, const strip_layout& layout, const pixel_view& view) {
    const box& s = layout.strip;
    const int x0 = std::max(s.left, 0), x1 = std::min(s.right, view.width - 1);
    const int y0 = std::max(s.top, 0), y1 = std::min(s.bottom, view.height - 1);
    if (layout.length <= 0 || x0 > x1 || y0 > y1) return;
    if (layout.horizontal) {
        // Source indexes count from the unclipped s.left, so clipping does not shift colours: with
        // s.left at -3, column 0 shows strip[3].
        for (int y = y0; y <= y1; ++y) std::copy(strip + (x0 - s.left), strip + (x1 - s.left) + 1, view.row(y) + x0);
    } else {
        for (int y = y0; y <= y1; ++y) std::fill(view.row(y) + x0, view.row(y) + x1 + 1, strip[s.bottom - y]);
    }
}

// With start 5, offset 10 and marker size 6 the tip is at 15 and the band covers 10 up to but not
// including 21, which is 11 pixels.
box marker_band(const strip_layout& layout, int offset, int cx, int cy) {
    // A marker reaches marker_size - 1 pixels either side of its tip.
    const int at = layout.start() + offset, reach = layout.marker_size - 1;
    if (layout.horizontal) return {at - reach, 0, at + reach + 1, cy};
    return {0, at - reach, cx, at + reach + 1};
}

std::optional<mode_range> slider_mode_range(int mode) {
    switch (mode) {
        case MODE_RED: case MODE_GREEN: case MODE_BLUE: return mode_range{255, 1, 10};
        case MODE_HUE: case MODE_HSL_HUE: return mode_range{3599, 10, 100};
        case MODE_SATURATION: case MODE_BRIGHTNESS: case MODE_LIGHTNESS: case MODE_HSL_SATURATION:
            return mode_range{1000, 10, 100};
        default: return std::nullopt;
    }
}

std::optional<int> other_limit(int mode, int index) {
    if (index != 0 && index != 1) return std::nullopt;
    switch (mode) {
        case MODE_RED: case MODE_GREEN: case MODE_BLUE: return 255;
        case MODE_HUE: case MODE_HSL_HUE: return 1000;
        case MODE_SATURATION: case MODE_BRIGHTNESS: case MODE_LIGHTNESS: case MODE_HSL_SATURATION:
            // The first limit equals the range end slider_mode_range gives the hue modes; the two
            // must change together.
            return index == 0 ? 3599 : 1000;
        default: return std::nullopt;
    }
}

// Sorting the bounds lets reversed ranges through, since std::clamp is undefined when low exceeds
// high. The 64-bit argument lets callers add or subtract ints without overflow before clamping.
int clamp_to_range(int64_t p, int min, int max) {
    return int(std::clamp<int64_t>(p, std::min(min, max), std::max(min, max)));
}

int value_of_position(int position, int max, bool inverted) {
    return inverted ? saturate(int64_t(max) - position) : position;
}

// The inverted case subtracts from max just as value_of_position does, so the two undo each other
// inside the range: with max 255, value 55 becomes position 200 and back.
int position_of_value(int value, int min, int max, bool inverted) {
    return clamp_to_range(inverted ? int64_t(max) - value : int64_t(value), min, max);
}

int marker_offset(int position, int min, int max, int span) {
    if (min == max || span <= 0) return 0;
    // Subtracting as doubles avoids int overflow, and in a reversed range both differences are
    // negative, so the ratio still runs from 0 to 1. From 100 down to 0, position 25 gives 0.75,
    // or offset 150 of span 200.
    const double f = (double(position) - min) / (double(max) - min);
    return int(std::clamp(f, 0.0, 1.0) * span);
}

int drag_position(int coordinate, int start, int end, int min, int max) {
    if (end <= start) return min;
    const int c = std::clamp(coordinate, start, end);
    const double f = double(c - start) / double(end - start);
    // The cast below truncates toward zero, so the half needs the range's sign. A quarter of the
    // way along 0..255 is 63.75 + 0.5, giving 64; along 255..0 it is -63.75 - 0.5, giving -64 and
    // position 191.
    const double r = max > min ? 0.5 : -0.5;
    return clamp_to_range(int64_t(min) + int64_t((double(max) - min) * f + r), min, max);
}

int key_position(slider_key key, int position, int min, int max, int small_step, int big_step) {
    int64_t delta = 0;
    switch (key) {
        case slider_key::home: return min;
        case slider_key::end: return max;
        case slider_key::page_up: delta = -int64_t(big_step); break;
        case slider_key::page_down: delta = big_step; break;
        case slider_key::back: delta = -int64_t(small_step); break;
        case slider_key::forward: delta = small_step; break;
    }
    // The 64-bit delta keeps the sum from overflowing near the int limits. In a range from 100 to
    // 0, page_down with step 10 moves 50 to 40.
    return clamp_to_range(max > min ? position + delta : position - delta, min, max);
}

// The conversion to unsigned wraps, so position -1 becomes 0x0FFFFFFF under the flag.
uint32_t position_code(int position, uint32_t flag) { return (uint32_t(position) & ~TSN_FLAGS) | flag; }

// Positions must ascend, as drag_stop clamps between neighbours. Integer division gives 0, 204,
// 409, 614, 819 and 1024; render_gradient needs the outer two at the very ends to fill the whole
// strip.
gradient_stops initial_stops() {
    constexpr int s = gradient_scale;
    return {{
        {1, 0, 0xFF8000},
        {2, s / 5, 0xC04000},
        {3, 2 * s / 5, 0xFFFFFF},
        {4, 3 * s / 5, 0x000000},
        {5, 4 * s / 5, 0xC04000},
        {6, s, 0xFF4000},
    }};
}

int stop_offset(int position, int span, bool inverted) {
    const int64_t p = inverted ? int64_t(gradient_scale) - position : int64_t(position);
    // The product is 64-bit and the quotient truncates in either direction: at span 199, position
    // 409 gives 79, and 119 when inverted, which do not add up to the span.
    return saturate(int64_t(span) * p / gradient_scale);
}

void render_gradient(const gradient_stops& stops, const strip_layout& layout, uint32_t flags, bool inverted,
                     pixel* strip) {
    const int n = layout.length;
    if (n <= 0) return;
    const int span = n - 1;
    // The strip pixel under each stop's marker. Vertical strips run upwards
    // from the bottom row while markers count from the top.
    std::array<int, gradient_stop_count> at{};
    for (int i = 0; i < gradient_stop_count; ++i) {
        int k = stop_offset(stops[i].position, span, inverted);
        if (inverted && !layout.horizontal) k = span - k;
        at[i] = std::clamp(k, 0, span);
    }
    for (int i = 1; i < gradient_stop_count; ++i) {
        // Inverted horizontal strips have descending offsets, so ends and colours swap to let
        // rgb_strip write forwards. At span 199 the first two initial stops fall on 199 and 159,
        // and the run starts at 159 with the second stop's colour.
        const int lo = std::min(at[i - 1], at[i]), hi = std::max(at[i - 1], at[i]);
        const bool rising = at[i - 1] <= at[i];
        const colorref from = rising ? stops[i - 1].colour : stops[i].colour;
        const colorref to = rising ? stops[i].colour : stops[i - 1].colour;
        // Both end pixels belong to the run, so neighbouring runs share one and the later run
        // overwrites it. Stops on the same pixel still give a count of 1.
        rgb_strip(strip + lo, hi - lo + 1, from, to);
    }
    // Inverted strips were laid under their markers already.
    if (!inverted && strip_reversed(flags, false)) std::reverse(strip, strip + n);
}

// Where markers overlap, the lowest index wins. The tested zone is 2a + 1 pixels wide, one more on
// each side than marker_band's reach.
int hit_stop(const gradient_stops& stops, const strip_layout& layout, bool inverted, int coordinate) {
    const int a = layout.marker_size;
    for (int i = 0; i < gradient_stop_count; ++i) {
        const double f = double(stops[i].position) / gradient_scale;
        const int p = int(layout.start() + layout.span() * (inverted ? 1.0 - f : f));
        if (coordinate >= p - a && coordinate <= p + a) return i;
    }
    return -1;
}

int drag_stop(const gradient_stops& stops, int selected, const strip_layout& layout, bool inverted, int coordinate) {
    if (selected < 0 || selected >= gradient_stop_count) return 0;
    const int current = stops[selected].position;
    // Returning here for lengths up to 1 also keeps span above zero for the division at the end.
    if (selected == 0 || selected == gradient_stop_count - 1 || layout.length <= 1) return current;
    const int span = layout.span(), a = layout.marker_size;
    const int previous = stops[selected - 1].position, next = stops[selected + 1].position;
    // Inverted layouts measure from the strip's end, where position 0 lies.
    int64_t v = inverted ? int64_t(layout.end()) - coordinate : int64_t(coordinate) - layout.start();
    // Both bounds use the non-inverted offset because v already counts from position 0. With span
    // 199, a = 6 and neighbours at 204 and 614, v is held to 52..108, and 52 gives position 267.
    v = std::max<int64_t>(v, stop_offset(previous, span, false) + 2 * a + 1);
    v = std::min<int64_t>(v, stop_offset(next, span, false) - 2 * a + 1);
    // On a strip too short for the margins the bounds cross; the stop still
    // never passes a neighbour.
    return int(std::clamp<int64_t>(v * gradient_scale / span, previous, next));
}

}  // namespace tessel
