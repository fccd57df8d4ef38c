#include "tessel/core/strips.h"

#include "tessel/core/count_divider.h"
#include "tessel/core/palette.h"
#include "tessel/core/run_emitting.h"
#include "tessel/core/run_snapping.h"
#include "tessel/core/vector_level.h"
#include "tessel/core/wide_kernels.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace tessel {

namespace {

// A stretch of a strip in which every channel moves linearly: pixel i of
// the run has start + i x step in each 16.16 accumulator (red, green, blue).
struct run {
    int length;
    int32_t start[3];
    int32_t step[3];
};

// Every strip is at most six such runs; the renderer below turns them into
// pixels, so all generators share one inner loop.
struct strip_plan {
    run runs[6];
    int size = 0;
    void add(int length, const int32_t (&start)[3], const int32_t (&step)[3]) {
        if (length <= 0) return;
        runs[size++] = {length, {start[0], start[1], start[2]}, {step[0], step[1], step[2]}};
    }
};

// floor(x + 0.5) for the non-negative products here, where truncation is
// the same and needs no library call.
int32_t round_half_up(double x) { return int32_t(x + 0.5); }
int32_t to_fixed(double x) { return round_half_up(x * 16711680.0); }

// Out-of-range inputs render as the nearest valid ones, NaN as 0.
double clamp_fraction(double x) { return x >= 0.0 ? (x <= 1.0 ? x : 1.0) : 0.0; }
double wrap_hue(double h) {
    if (h >= 0.0 && h < 360.0) return h;
    h = std::fmod(h, 360.0);
    if (h < 0.0) h += 360.0;
    return h >= 0.0 && h < 360.0 ? h : 0.0;
}

// Sector and fractional part of a hue, as hsv_to_rgb takes them.
void hue_sector(double h, int& sector, double& f) {
    double whole;
    f = std::modf(h * sixtieth, &whole);
    sector = int(whole);
    if (sector > 5) {  // a hue a hair below 360 rounding up to 6 sectors
        sector = 0;
        f = 0.0;
    }
}

// The roles of red, green and blue in each sector, as hsv_to_rgb has them.
enum role { role_v, role_p, role_q, role_t };
constexpr role sector_roles[6][3] = {
    {role_v, role_t, role_p}, {role_q, role_v, role_p}, {role_p, role_v, role_t},
    {role_p, role_q, role_v}, {role_t, role_p, role_v}, {role_v, role_p, role_q},
};

// Channel shapes of the six hue segments.
enum shape { at_hi, at_lo, rising, falling };
constexpr shape hue_segments[6][3] = {
    {at_hi, rising, at_lo}, {falling, at_hi, at_lo}, {at_lo, at_hi, rising},
    {at_lo, falling, at_hi}, {rising, at_lo, at_hi}, {at_hi, at_lo, falling},
};

// The six segments of a hue strip of at least 6 pixels: their first
// pixels and lengths depend on the count only, so the rows of a field
// share them.
struct hue_layout {
    int from[6], length[6];
};

hue_layout layout_of(int count) {
    hue_layout layout;
    const double seg = count * 0.16666666666666666;
    int from = 0;
    for (int k = 1; k <= 6; ++k) {
        const int to = k < 6 ? std::min(count, int(k * seg)) : count;
        layout.from[k - 1] = from;
        layout.length[k - 1] = to - from;
        from = to;
    }
    return layout;
}

// The ramp step of a segment: (hi - lo) / n. Segments come in at most two
// lengths, so a strip divides once per length. Truncation toward zero
// makes the falling step the rising one negated.
struct segment_steps {
    int32_t span;
    int lengths[2] = {0, 0};
    int32_t ups[2] = {0, 0};
    explicit segment_steps(int32_t hi, int32_t lo) : span(hi - lo) {}
    int32_t up(int n) {
        if (n == lengths[0]) return ups[0];
        if (n == lengths[1]) return ups[1];
        lengths[1] = lengths[0];
        ups[1] = ups[0];
        lengths[0] = n;
        ups[0] = span / n;
        return ups[0];
    }
};

strip_plan plan_hue(int count, int32_t hi, int32_t lo) {
    strip_plan plan;
    if (count <= 0) return plan;
    segment_steps steps(hi, lo);
    auto segment = [&](int k, int n) {
        const int32_t up = steps.up(n);
        int32_t start[3], step[3];
        for (int c = 0; c < 3; ++c) {
            const shape s = hue_segments[k][c];
            start[c] = s == at_hi || s == falling ? hi : lo;
            step[c] = s == rising ? up : s == falling ? -up : 0;
        }
        plan.add(n, start, step);
    };
    if (count < 6) {
        for (int i = 0; i < count; ++i) segment(i * 6 / count, 1);
        return plan;
    }
    const hue_layout layout = layout_of(count);
    for (int k = 0; k < 6; ++k) segment(k, layout.length[k]);
    return plan;
}

strip_plan plan_rgb(int count, colorref from, colorref to) {
    strip_plan plan;
    if (count <= 0) return plan;
    const int32_t start[3] = {red_of(from) * 65536, green_of(from) * 65536, blue_of(from) * 65536};
    const int32_t end[3] = {red_of(to) * 65536, green_of(to) * 65536, blue_of(to) * 65536};
    int32_t step[3] = {0, 0, 0};
    if (count >= 2)
        for (int c = 0; c < 3; ++c) {
            step[c] = (end[c] - start[c]) / (count - 1);
            if (step[c] > 0) ++step[c];  // lets the last pixel reach `to` despite truncation
        }
    plan.add(count, start, step);
    return plan;
}

// The two levels of a hue strip, in fixed point.
void hsb_hue_levels(double s, double v, int32_t& hi, int32_t& lo) {
    s = clamp_fraction(s);
    v = clamp_fraction(v);
    hi = to_fixed(v);
    lo = round_half_up((1.0 - s) * hi);
}
void hsl_hue_levels(double l, double s, int32_t& hi, int32_t& lo) {
    l = clamp_fraction(l);
    s = clamp_fraction(s);
    const double m2 = l <= 0.5 ? l * (1.0 + s) : (s + l) - l * s;
    hi = to_fixed(m2);
    lo = to_fixed(2.0 * l - m2);
}

strip_plan plan_hsb_hue(int count, double s, double v) {
    int32_t hi, lo;
    hsb_hue_levels(s, v, hi, lo);
    return plan_hue(count, hi, lo);
}

strip_plan plan_hsl_hue(int count, double l, double s) {
    int32_t hi, lo;
    hsl_hue_levels(l, s, hi, lo);
    return plan_hue(count, hi, lo);
}

// The rows of a hue field (HSB or HSL): saturation strips at one hue,
// one per row fraction. The hue's share of the work is done once.
class saturation_rows {
public:
    saturation_rows(bool hsl, double h, int count) : hsl_(hsl), by_count_(count) {
        h = wrap_hue(h);
        if (!hsl_) {
            hue_sector(h, sector_, f_);
            return;
        }
        // hue_ramp of each channel's hue, its branch decided here.
        const double hues[3] = {h + 120.0, h, h - 120.0};
        for (int c = 0; c < 3; ++c) {
            double x = hues[c];
            if (x > 360.0) x -= 360.0;
            if (x < 0.0) x += 360.0;
            ramps_[c] = x <= 60.0 ? ramp{ramp::rising, x}
                      : x <= 180.0 ? ramp{ramp::top, 0.0}
                      : x <= 240.0 ? ramp{ramp::rising, 240.0 - x}
                                   : ramp{ramp::bottom, 0.0};
        }
    }

    // The strip at row fraction r (the value, or the lightness).
    void row(double r, int32_t (&start)[3], int32_t (&step)[3]) const {
        r = clamp_fraction(r);
        if (!hsl_) {
            const int32_t value = to_fixed(r);
            // Odd sectors have a q channel, even ones a t channel.
            const int32_t ramp = sector_ & 1 ? by_count_(int32_t((1.0 - f_) * value - value)) : by_count_(int32_t(f_ * value - value));
            const int32_t steps[4] = {0, -by_count_(value), ramp, ramp};
            for (int c = 0; c < 3; ++c) {
                start[c] = value;
                step[c] = steps[sector_roles[sector_][c]];
            }
            return;
        }
        const int32_t grey = to_fixed(r);
        int32_t m1, m2;
        if (r <= 0.5) {
            m1 = 0;
            m2 = round_half_up(r * 33423360.0);
        } else {
            m1 = to_fixed(2.0 * r - 1.0);
            m2 = full_scale;
        }
        for (int c = 0; c < 3; ++c) {
            const ramp& p = ramps_[c];
            const double target = p.kind == ramp::top ? double(m2)
                                : p.kind == ramp::bottom ? double(m1)
                                                         : m1 + (double(m2) - m1) * p.x * sixtieth;
            start[c] = grey;
            step[c] = by_count_(int32_t(target - grey));
        }
    }

private:
    struct ramp {
        enum { rising, top, bottom } kind;
        double x;
    };
    bool hsl_;
    count_divider by_count_;
    int sector_ = 0;
    double f_ = 0.0;
    ramp ramps_[3] = {};
};

strip_plan plan_saturation(bool hsl, int count, double h, double r) {
    strip_plan plan;
    if (count <= 0) return plan;
    int32_t start[3], step[3];
    saturation_rows(hsl, h, count).row(r, start, step);
    plan.add(count, start, step);
    return plan;
}

strip_plan plan_hsb_value(int count, double h, double s) {
    strip_plan plan;
    if (count <= 0) return plan;
    s = clamp_fraction(s);
    int sector;
    double f;
    hue_sector(wrap_hue(h), sector, f);
    const int32_t steps[4] = {
        full_scale / count,
        int32_t((1.0 - s) * 16711680.0) / count,
        int32_t((1.0 - s * f) * 16711680.0) / count,
        int32_t((1.0 - s * (1.0 - f)) * 16711680.0) / count,
    };
    const int32_t start[3] = {0, 0, 0};
    int32_t step[3];
    for (int c = 0; c < 3; ++c) step[c] = steps[sector_roles[sector][c]];
    plan.add(count, start, step);
    return plan;
}

// The three channel targets of a hue between m1 and m2, in fixed point.
void hue_targets(double h, double m1, double m2, double (&target)[3]) {
    target[0] = hue_ramp(m1, m2, h + 120.0);
    target[1] = hue_ramp(m1, m2, h);
    target[2] = hue_ramp(m1, m2, h - 120.0);
}

strip_plan plan_hsl_lightness(int count, double h, double s) {
    strip_plan plan;
    if (count <= 0) return plan;
    h = wrap_hue(h);
    s = clamp_fraction(s);
    const int32_t m1 = to_fixed(0.5 - s * 0.5), m2 = to_fixed(s * 0.5 + 0.5);
    double target[3];
    hue_targets(h, m1, m2, target);
    // Black up to the full colour, then on to white; the second half starts
    // where the first one's accumulators ended.
    const int len1 = count / 2, len2 = count - len1;
    int32_t acc[3] = {0, 0, 0}, step[3];
    if (len1 > 0) {
        for (int c = 0; c < 3; ++c) step[c] = int32_t(target[c] - acc[c]) / len1;
        plan.add(len1, acc, step);
        for (int c = 0; c < 3; ++c) acc[c] += len1 * step[c];
    }
    for (int c = 0; c < 3; ++c) step[c] = int32_t(full_scale - acc[c]) / len2;
    plan.add(len2, acc, step);
    return plan;
}

// Writes pixels begin..end-1 of the planned strip to out[0..end-begin-1],
// snapped when a snapper is given. Accumulators run in unsigned
// arithmetic: the same bits as the signed sums, without overflow being
// undefined for extreme inputs.
void render(const strip_plan& plan, pixel* out, int begin, int end, run_snapper* snapper, bool wide) {
    int offset = 0;
    for (int k = 0; k < plan.size && offset < end; ++k) {
        const run& r = plan.runs[k];
        const int lo = std::max(begin, offset), hi = std::min(end, offset + r.length);
        if (lo < hi) {
            const uint32_t skip = uint32_t(lo - offset);
            uint32_t acc[3], step[3];
            for (int c = 0; c < 3; ++c) {
                step[c] = uint32_t(r.step[c]);
                acc[c] = uint32_t(r.start[c]) + skip * step[c];
            }
            pixel* at = out + (lo - begin);
            if (snapper)
                snapper->snap(at, hi - lo, acc, step);
            else
                emit(at, hi - lo, acc, step, wide);
        }
        offset += r.length;
    }
}

bool wide_vectors() { return vector_level_in_use() == vector_level::avx2; }

// Pixels begin..end-1 of a strip that is one run, as render gives them:
// a field's row, without the plan.
void render_one_run(const int32_t (&start)[3], const int32_t (&step)[3], pixel* out, int begin, int end,
                    run_snapper* snapper, bool wide) {
    uint32_t acc[3], steps[3];
    for (int c = 0; c < 3; ++c) {
        steps[c] = uint32_t(step[c]);
        acc[c] = uint32_t(start[c]) + uint32_t(begin) * steps[c];
    }
    if (snapper)
        snapper->snap(out, end - begin, acc, steps);
    else
        emit(out, end - begin, acc, steps, wide);
}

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

void render_all(const strip_plan& plan, pixel* out, int count, const palette_map* map) {
    if (count <= 0) return;
    if (!map) {
        render(plan, out, 0, count, nullptr, wide_vectors());
        return;
    }
    run_snapper snapper(*map);
    render(plan, out, 0, count, &snapper, false);
}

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

void rgb_strip(pixel* out, int count, colorref from, colorref to, const palette_map* map) {
    render_all(plan_rgb(count, from, to), out, count, map);
}
void hsb_hue_strip(pixel* out, int count, double s, double v, const palette_map* map) {
    render_all(plan_hsb_hue(count, s, v), out, count, map);
}
void hsb_saturation_strip(pixel* out, int count, double h, double v, const palette_map* map) {
    render_all(plan_saturation(false, count, h, v), out, count, map);
}
void hsb_value_strip(pixel* out, int count, double h, double s, const palette_map* map) {
    render_all(plan_hsb_value(count, h, s), out, count, map);
}
void hsl_hue_strip(pixel* out, int count, double l, double s, const palette_map* map) {
    render_all(plan_hsl_hue(count, l, s), out, count, map);
}
void hsl_lightness_strip(pixel* out, int count, double h, double s, const palette_map* map) {
    render_all(plan_hsl_lightness(count, h, s), out, count, map);
}
void hsl_saturation_strip(pixel* out, int count, double h, double l, const palette_map* map) {
    render_all(plan_saturation(true, count, h, l), out, count, map);
}

bool slider_strip(pixel* out, int count, int mode, int o0, int o1, const palette_map* map) {
    const int a = o0 & 0xFF, b = o1 & 0xFF;
    switch (mode) {
        case MODE_RED: rgb_strip(out, count, make_colorref(0, a, b), make_colorref(255, a, b), map); return true;
        case MODE_GREEN: rgb_strip(out, count, make_colorref(a, 0, b), make_colorref(a, 255, b), map); return true;
        case MODE_BLUE: rgb_strip(out, count, make_colorref(a, b, 0), make_colorref(a, b, 255), map); return true;
        case MODE_HUE: hsb_hue_strip(out, count, o0 * thousandth, o1 * thousandth, map); return true;
        case MODE_SATURATION: hsb_saturation_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        case MODE_BRIGHTNESS: hsb_value_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        case MODE_HSL_HUE: hsl_hue_strip(out, count, o0 * thousandth, o1 * thousandth, map); return true;
        case MODE_LIGHTNESS: hsl_lightness_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        case MODE_HSL_SATURATION: hsl_saturation_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        default: return false;
    }
}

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
