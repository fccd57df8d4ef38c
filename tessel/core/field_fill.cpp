// The picker's field, fill_field of strips.h: RGB fields row by row from
// one drawn row, the hue fields' rows in blocks, snapped when a map is given.
#include "tessel/core/strips.h"

#include "tessel/core/count_divider.h"
#include "tessel/core/palette.h"
#include "tessel/core/run_emitting.h"
#include "tessel/core/run_snapping.h"
#include "tessel/core/strip_plans.h"
#include "tessel/core/wide_hue_rows.h"
#include "tessel/core/wide_kernels.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace tessel {

namespace {

using namespace plans;

// The rows of an RGB field: only the channel that runs up the field
// changes from row to row, and it is fixed along each row. So the moving
// channels' pixels are drawn once and every row adds its fixed bits to
// them; snapped, a row is the previous one again while the fixed
// channels keep their levels. Rows that differ otherwise are drawn.
class repeating_rows {
public:
    void render(const int32_t (&start)[3], const int32_t (&step)[3], pixel* out, int begin, int end,
                run_snapper* snapper, bool wide) {
        const int n = end - begin;
        row_key key{};
        pixel fixed = 0;
        for (int c = 0; c < 3; ++c) {
            if (step[c]) {
                key.start[c] = start[c];
                key.step[c] = step[c];
            } else {
                const uint32_t value = uint32_t(start[c]) >> 16 & 0xFFu;
                fixed |= value << (16 - 8 * c);
                key.levels[c] = quant[value];
            }
        }
        if (snapper) {
            if (previous_ && key == key_) {
                std::memcpy(out, previous_, sizeof(pixel) * size_t(n));
            } else {
                render_one_run(start, step, out, begin, end, snapper, false);
                key_ = key;
            }
            previous_ = out;
            return;
        }
        key.levels[0] = key.levels[1] = key.levels[2] = 0;
        if (moving_part_.empty() || !(key == key_)) {
            moving_part_.resize(size_t(n));
            render_one_run(key.start, key.step, moving_part_.data(), begin, end, nullptr, wide);
            key_ = key;
        }
        or_copy(out, moving_part_.data(), n, fixed, wide);
    }

private:
    // What a row's pixels depend on: the moving channels' accumulators,
    // and (snapped) the fixed channels' levels.
    struct row_key {
        int32_t start[3], step[3];
        int levels[3];
        bool operator==(const row_key& o) const {
            for (int c = 0; c < 3; ++c)
                if (start[c] != o.start[c] || step[c] != o.step[c] || levels[c] != o.levels[c]) return false;
            return true;
        }
    };
    std::vector<pixel> moving_part_;  // drawn when the first row without a map needs it
    row_key key_{};
    const pixel* previous_ = nullptr;
};

// The rows of a field in a mode whose rows are hue strips (at least 6
// pixels) share their segments; only the two levels change from row to
// row. So the segments' shapes are decided once per field, and each row
// is the same pixels as plan_hue and render give.
class hue_rows {
public:
    hue_rows(int count, int begin, int end) : begin_(begin) {
        wide::hue_segment wide_segments[6];
        const hue_layout layout = layout_of(count);
        for (int k = 0; k < 6; ++k) {
            const int from = layout.from[k], n = layout.length[k];
            segment& s = segments_[size_];
            s.first = std::max(begin, from);
            s.count = std::min(end, from + n) - s.first;
            if (s.count <= 0) continue;
            s.skip = s.first - from;
            s.length = 0;
            while (s.length < length_count_ && lengths_[s.length] != n) ++s.length;
            if (s.length == length_count_) {
                by_length_[length_count_].emplace(n);
                lengths_[length_count_++] = n;
            }
            for (int c = 0; c < 3; ++c) {
                const shape sh = hue_segments[k][c];
                const pixel byte = 0xFFu << (16 - 8 * c);
                if (sh == at_hi) {
                    s.hi_mask |= byte;
                    s.hi_weights += 1 << 4 * c;
                }
                if (sh == at_lo) {
                    s.lo_mask |= byte;
                    s.lo_weights += 1 << 4 * c;
                }
                if (sh == rising || sh == falling) {
                    s.moving = c;
                    s.rising = sh == rising;
                }
            }
            wide_segments[size_] = {s.first - begin, s.count, s.skip, s.moving, s.rising, s.length, s.hi_mask, s.lo_mask};
            ++size_;
        }
        wide_shape_ = wide::shape_hue_row(wide_segments, size_, end - begin);
    }

    void render(int32_t hi, int32_t lo, pixel* out, run_snapper* snapper, bool wide) const {
        // Truncation toward zero: the falling step is the rising one negated.
        const int32_t span = hi - lo;
        int32_t ups[8] = {};
        for (int i = 0; i < length_count_; ++i) ups[i] = (*by_length_[i])(span);
        const uint32_t hi_value = uint32_t(hi) >> 16 & 0xFFu, lo_value = uint32_t(lo) >> 16 & 0xFFu;
        const pixel hi_bytes = hi_value * 0x010101u, lo_bytes = lo_value * 0x010101u;
        struct placed {
            pixel* at;
            uint32_t a, d;
        };
        auto place = [&](const segment& s) {
            const uint32_t d = uint32_t(s.rising ? ups[s.length] : -ups[s.length]);
            return placed{out + (s.first - begin_), uint32_t(s.rising ? lo : hi) + uint32_t(s.skip) * d, d};
        };
        auto cell_base = [&](const segment& s) { return s.cell_base(quant[hi_value], quant[lo_value]); };
        auto fixed_of = [&](const segment& s) { return (hi_bytes & s.hi_mask) | (lo_bytes & s.lo_mask); };

        // The whole row in one call of the 32-byte kernels.
        if (wide_rows(snapper, wide)) {
            const pixel* colours[6];
            if (snapper)
                for (int k = 0; k < size_; ++k) colours[k] = snapper->level_colours(segments_[k].moving, cell_base(segments_[k]), k);
            wide::hue_row(out, wide_shape_, uint32_t(hi), uint32_t(lo), ups, snapper ? colours : nullptr);
            return;
        }
        for (int k = 0; k < size_; ++k) {
            const segment& s = segments_[k];
            const placed p = place(s);
            if (snapper && s.count >= snapper->lookup_minimum()) {
                snapper->lookup(p.at, s.count, s.moving, cell_base(s), p.a, p.d, k);
            } else if (snapper) {
                uint32_t acc[3], step[3] = {0, 0, 0};
                const pixel fixed = fixed_of(s);
                for (int c = 0; c < 3; ++c) acc[c] = (fixed >> (16 - 8 * c) & 0xFFu) << 16;
                acc[s.moving] = p.a;
                step[s.moving] = p.d;
                snapper->snap(p.at, s.count, acc, step);
            } else if (s.count >= 4) {
                emit_one(p.at, s.count, fixed_of(s), p.a, p.d, s.moving, wide);
            } else {
                for (int i = 0; i < s.count; ++i)
                    p.at[i] = fixed_of(s) | (((p.a + uint32_t(i) * p.d) >> 16 & 0xFFu) << (16 - 8 * s.moving));
            }
        }
    }

    // Whether rows go through the 32-byte kernels, which take two at a time.
    static bool wide_rows(const run_snapper* snapper, bool wide) { return snapper ? snapper->wide() : wide; }

    // Two rows at once through the 32-byte kernels.
    void render_pair(const int32_t (&hi)[2], const int32_t (&lo)[2], pixel* const (&out)[2], run_snapper* snapper) const {
        int32_t ups[2][8] = {};
        const pixel* colours[2][6];
        for (int r = 0; r < 2; ++r) {
            for (int i = 0; i < length_count_; ++i) ups[r][i] = (*by_length_[i])(hi[r] - lo[r]);
            if (!snapper) continue;
            // The second row's tables get slots of their own, so that the
            // first row's stay while both are drawn.
            const int hi_level = quant[uint32_t(hi[r]) >> 16 & 0xFFu], lo_level = quant[uint32_t(lo[r]) >> 16 & 0xFFu];
            for (int k = 0; k < size_; ++k) {
                const segment& s = segments_[k];
                colours[r][k] = snapper->level_colours(s.moving, s.cell_base(hi_level, lo_level), 6 * r + k);
            }
        }
        wide::hue_row_pair(out, wide_shape_, {uint32_t(hi[0]), uint32_t(hi[1])}, {uint32_t(lo[0]), uint32_t(lo[1])}, ups[0],
                           ups[1], snapper ? colours[0] : nullptr, snapper ? colours[1] : nullptr);
    }

private:
    struct segment {
        int first = 0, count = 0, skip = 0;  // drawn columns, and the columns of the segment before them
        int length = 0;                      // index of the segment's length in lengths_
        int moving = 0;                      // the channel that ramps
        bool rising = false;
        pixel hi_mask = 0, lo_mask = 0;      // the bytes of the channels held at hi and at lo
        int hi_weights = 0, lo_weights = 0;  // and their weights in a palette cell index
        // The cell index of the two held channels at these levels.
        int cell_base(int hi_level, int lo_level) const { return hi_level * hi_weights + lo_level * lo_weights; }
    };
    segment segments_[6];
    wide::hue_row_shape wide_shape_;  // the same, as the 32-byte kernels take them
    int size_ = 0, begin_;
    int lengths_[6], length_count_ = 0;  // the distinct segment lengths, usually two
    std::optional<count_divider> by_length_[6];
};

// The row strip at row fraction r of a field mode whose rows are hue
// strips, for fields too narrow for the shared segments.
strip_plan narrow_hue_row(int mode, int z, double r, int cols) {
    switch (mode) {
        case MODE_SATURATION: return plan_hsb_hue(cols, z * thousandth, r);
        case MODE_BRIGHTNESS: return plan_hsb_hue(cols, r, z * thousandth);
        case MODE_LIGHTNESS: return plan_hsl_hue(cols, z * thousandth, r);
        default: return plan_hsl_hue(cols, r, z * thousandth);
    }
}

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
    std::optional<run_snapper> snapping;
    if (map) snapping.emplace(*map);
    run_snapper* const snapper = map ? &*snapping : nullptr;
    const bool wide = wide_vectors();

    if (family == family_rgb) {
        colorref corner[4];
        rgb_corners(mode, std::clamp(z, 0, 255), corner);
        int64_t bottom_left[3], bottom_right[3], top_left[3], top_right[3];
        channels_fixed(corner[0], bottom_left);
        channels_fixed(corner[1], bottom_right);
        channels_fixed(corner[2], top_left);
        channels_fixed(corner[3], top_right);
        int64_t left_step[3], right_step[3];
        for (int c = 0; c < 3; ++c) {
            left_step[c] = rows > 1 ? (top_left[c] - bottom_left[c]) / (rows - 1) : 0;
            right_step[c] = rows > 1 ? (top_right[c] - bottom_right[c]) / (rows - 1) : 0;
        }
        // Both ends of a row lie in the channel range, so their difference
        // fits the divider.
        const std::optional<count_divider> by_span = cols > 1 ? std::optional<count_divider>(int(cols - 1)) : std::nullopt;
        repeating_rows repeats;
        // A channel's span across the row rarely changes from one row to
        // the next (never in a square field), nor then its step.
        int32_t last_span[3] = {0, 0, 0}, last_step[3] = {0, 0, 0};
        for (int64_t k = k_first; k <= k_last; ++k) {
            int32_t start[3], step[3];
            for (int c = 0; c < 3; ++c) {
                const int64_t left = bottom_left[c] + k * left_step[c];
                const int32_t span = int32_t(bottom_right[c] + k * right_step[c] - left);
                if (span != last_span[c]) {
                    last_span[c] = span;
                    last_step[c] = by_span ? (*by_span)(span) : 0;
                }
                start[c] = int32_t(left);
                step[c] = last_step[c];
            }
            repeats.render(start, step, row_out(k), begin, end, snapper, wide);
        }
        return;
    }

    // Row fractions accumulate from the bottom, so rows below the view
    // still add theirs.
    const double row_step = 1.0 / double(rows);
    const bool hue_field = mode == MODE_HUE || mode == MODE_HSL_HUE;
    std::optional<saturation_rows> saturation_field;
    if (hue_field) saturation_field.emplace(mode == MODE_HSL_HUE, z * tenth, int(cols));
    std::optional<hue_rows> shared_segments;
    if (!hue_field && cols >= 6) shared_segments.emplace(int(cols), begin, end);
    double r = 0.0;
    int64_t k = 0;
    for (; k < k_first; ++k) r += row_step;
    // Rows come in blocks: first every row's levels or runs, which do not
    // depend on each other, then the pixels.
    constexpr int block = 32;
    struct row_setup {
        double fraction;
        int32_t start[3], step[3];  // a saturation row's run
        int32_t hi, lo;             // a hue row's levels
    };
    row_setup setups[block];
    while (k <= k_last) {
        const int n = int(std::min<int64_t>(block, k_last - k + 1));
        for (int i = 0; i < n; ++i, r += row_step) {
            row_setup& row = setups[i];
            row.fraction = r;
            if (saturation_field)
                saturation_field->row(r, row.start, row.step);
            else if (shared_segments && family == family_hsb)
                hsb_hue_levels(mode == MODE_SATURATION ? z * thousandth : r, mode == MODE_SATURATION ? r : z * thousandth,
                               row.hi, row.lo);
            else if (shared_segments)
                hsl_hue_levels(mode == MODE_LIGHTNESS ? z * thousandth : r, mode == MODE_LIGHTNESS ? r : z * thousandth,
                               row.hi, row.lo);
        }
        if (saturation_field && !snapper && wide) {
            // The whole block in one call of the 32-byte kernels.
            pixel* outs[block];
            uint32_t acc[block][3], steps[block][3];
            for (int i = 0; i < n; ++i) {
                outs[i] = row_out(k + i);
                for (int c = 0; c < 3; ++c) {
                    steps[i][c] = uint32_t(setups[i].step[c]);
                    acc[i][c] = uint32_t(setups[i].start[c]) + uint32_t(begin) * steps[i][c];
                }
            }
            wide::emit_rows(outs, n, end - begin, acc, steps);
            k += n;
            continue;
        }
        for (int i = 0; i < n; ++i, ++k) {
            const row_setup& row = setups[i];
            if (saturation_field) {
                render_one_run(row.start, row.step, row_out(k), begin, end, snapper, wide);
            } else if (shared_segments && i + 1 < n && hue_rows::wide_rows(snapper, wide)) {
                // Two rows a call: their chains overlap.
                shared_segments->render_pair({row.hi, setups[i + 1].hi}, {row.lo, setups[i + 1].lo}, {row_out(k), row_out(k + 1)},
                                             snapper);
                ++i;
                ++k;
            } else if (shared_segments) {
                shared_segments->render(row.hi, row.lo, row_out(k), snapper, wide);
            } else {
                render(narrow_hue_row(mode, z, row.fraction, int(cols)), row_out(k), begin, end, snapper, wide);
            }
        }
    }
}

}  // namespace tessel
