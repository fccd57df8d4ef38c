// The picker's field, fill_field of strips.h: RGB fields as bilinear
// ramps row by row, the other modes as one strip per row.
#include "tessel/core/strips.h"

#include "tessel/core/run_rendering.h"
#include "tessel/core/strip_plans.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace tessel {

namespace {

using namespace plans;

// Corner colours of an RGB field: bottom-left, bottom-right, top-left,
// top-right, with the slider channel at z.
void rgb_corners(int mode, int z, colorref (&corner)[4]) {
    int r = 0, g = 0, b = 0;  // which channel runs along x and which along y
    int *slider, *across, *up;
    switch (mode) {
        case MODE_RED: slider = &r; across = &b; up = &g; break;
        case MODE_GREEN: slider = &g; across = &b; up = &r; break;
        default: slider = &b; across = &r; up = &g; break;
    }
    for (int k = 0; k < 4; ++k) {
        *slider = z;
        *across = k & 1 ? 255 : 0;
        *up = k & 2 ? 255 : 0;
        corner[k] = make_colorref(r, g, b);
    }
}

void channels_fixed(colorref c, int64_t (&out)[3]) {
    out[0] = int64_t(red_of(c)) * 65536;
    out[1] = int64_t(green_of(c)) * 65536;
    out[2] = int64_t(blue_of(c)) * 65536;
}

// The rows of an RGB field: both edges run up the field, and each row
// runs from its left-edge colour to its right-edge colour.
class rgb_rows {
public:
    rgb_rows(int mode, int z, int64_t cols, int64_t rows) : cols_(cols) {
        colorref corner[4];
        rgb_corners(mode, std::clamp(z, 0, 255), corner);
        int64_t top_left[3], top_right[3];
        channels_fixed(corner[0], bottom_left_);
        channels_fixed(corner[1], bottom_right_);
        channels_fixed(corner[2], top_left);
        channels_fixed(corner[3], top_right);
        for (int c = 0; c < 3; ++c) {
            left_step_[c] = rows > 1 ? (top_left[c] - bottom_left_[c]) / (rows - 1) : 0;
            right_step_[c] = rows > 1 ? (top_right[c] - bottom_right_[c]) / (rows - 1) : 0;
        }
    }
    // The run of row k, counted from the bottom.
    void row(int64_t k, int32_t (&start)[3], int32_t (&step)[3]) const {
        for (int c = 0; c < 3; ++c) {
            const int64_t left = bottom_left_[c] + k * left_step_[c];
            const int64_t right = bottom_right_[c] + k * right_step_[c];
            start[c] = int32_t(left);
            step[c] = cols_ > 1 ? int32_t((right - left) / (cols_ - 1)) : 0;
        }
    }

private:
    int64_t cols_;
    int64_t bottom_left_[3], bottom_right_[3], left_step_[3], right_step_[3];
};

// The row strip at row fraction r of a field mode whose rows are hue strips.
strip_plan hue_row(int mode, int z, double r, int cols) {
    switch (mode) {
        case MODE_SATURATION: return plan_hsb_hue(cols, z * thousandth, r);
        case MODE_BRIGHTNESS: return plan_hsb_hue(cols, r, z * thousandth);
        case MODE_LIGHTNESS: return plan_hsl_hue(cols, z * thousandth, r);
        default: return plan_hsl_hue(cols, r, z * thousandth);
    }
}

}  // namespace

void fill_field(int mode, int z, const field_rect& field, const pixel_view& view, const palette_map* map) {
    const int family = family_of(mode);
    if (family < 0) return;
    const int64_t cols = int64_t(field.right) - field.left + 1, rows = int64_t(field.bottom) - field.top + 1;
    constexpr int64_t int_max = std::numeric_limits<int>::max();
    if (cols <= 0 || rows <= 0 || cols > int_max || rows > int_max) return;

    // The part of the field inside the view, as columns and rows counted
    // from the field's left column and bottom row.
    const int64_t x0 = std::max<int64_t>(field.left, 0), x1 = std::min<int64_t>(field.right, view.width - 1);
    const int64_t y0 = std::max<int64_t>(field.top, 0), y1 = std::min<int64_t>(field.bottom, view.height - 1);
    if (x0 > x1 || y0 > y1) return;
    const int begin = int(x0 - field.left), end = int(x1 - field.left + 1);
    const int64_t k_first = field.bottom - y1, k_last = field.bottom - y0;
    auto row_out = [&](int64_t k) { return view.row(int(field.bottom - k)) + x0; };

    int32_t start[3], step[3];
    if (family == family_rgb) {
        const rgb_rows rgb(mode, z, cols, rows);
        for (int64_t k = k_first; k <= k_last; ++k) {
            rgb.row(k, start, step);
            render_run(start, step, row_out(k), begin, end, map);
        }
        return;
    }

    // Row fractions accumulate from the bottom, so rows below the view
    // still add theirs.
    const double row_step = 1.0 / double(rows);
    std::optional<saturation_rows> saturation;
    if (mode == MODE_HUE || mode == MODE_HSL_HUE) saturation.emplace(mode == MODE_HSL_HUE, z * tenth, int(cols));
    double r = 0.0;
    for (int64_t k = 0; k < k_first; ++k) r += row_step;
    for (int64_t k = k_first; k <= k_last; ++k, r += row_step) {
        if (saturation) {
            saturation->row(r, start, step);
            render_run(start, step, row_out(k), begin, end, map);
        } else {
            render(hue_row(mode, z, r, int(cols)), row_out(k), begin, end, map);
        }
    }
}

}  // namespace tessel
