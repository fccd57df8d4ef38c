// The strips as plans of linear runs, and their rendering: what the strip
// generators and the field fill share. Internal to the strip renderers.
#pragma once
#include "tessel/core/color_model.h"
#include "tessel/core/count_divider.h"
#include "tessel/core/strips.h"

#include <cstdint>

namespace tessel {

struct palette_map;
class run_snapper;

namespace plans {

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

hue_layout layout_of(int count);

// The strips of the generators, as plans.
strip_plan plan_rgb(int count, colorref from, colorref to);
strip_plan plan_hsb_hue(int count, double s, double v);
strip_plan plan_hsl_hue(int count, double l, double s);
strip_plan plan_saturation(bool hsl, int count, double h, double r);
strip_plan plan_hsb_value(int count, double h, double s);
strip_plan plan_hsl_lightness(int count, double h, double s);

// floor(x + 0.5) for the non-negative products here, where truncation is
// the same and needs no library call.
inline int32_t round_half_up(double x) { return int32_t(x + 0.5); }
inline int32_t to_fixed(double x) { return round_half_up(x * 16711680.0); }

// Out-of-range inputs render as the nearest valid ones, NaN as 0.
inline double clamp_fraction(double x) { return x >= 0.0 ? (x <= 1.0 ? x : 1.0) : 0.0; }

// The two levels of a hue strip, in fixed point.
inline void hsb_hue_levels(double s, double v, int32_t& hi, int32_t& lo) {
    s = clamp_fraction(s);
    v = clamp_fraction(v);
    hi = to_fixed(v);
    lo = round_half_up((1.0 - s) * hi);
}
inline void hsl_hue_levels(double l, double s, int32_t& hi, int32_t& lo) {
    l = clamp_fraction(l);
    s = clamp_fraction(s);
    const double m2 = l <= 0.5 ? l * (1.0 + s) : (s + l) - l * s;
    hi = to_fixed(m2);
    lo = to_fixed(2.0 * l - m2);
}

// The roles of red, green and blue in each sector, as hsv_to_rgb has them.
enum role { role_v, role_p, role_q, role_t };
inline constexpr role sector_roles[6][3] = {
    {role_v, role_t, role_p}, {role_q, role_v, role_p}, {role_p, role_v, role_t},
    {role_p, role_q, role_v}, {role_t, role_p, role_v}, {role_v, role_p, role_q},
};

// The rows of a hue field (HSB or HSL): saturation strips at one hue,
// one per row fraction. The hue's share of the work is done once.
class saturation_rows {
public:
    saturation_rows(bool hsl, double h, int count);
    // The strip at row fraction r (the value, or the lightness).
    void row(double r, int32_t (&start)[3], int32_t (&step)[3]) const;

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

inline void saturation_rows::row(double r, int32_t (&start)[3], int32_t (&step)[3]) const {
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

// Writes pixels begin..end-1 of the planned strip to out[0..end-begin-1],
// snapped when a snapper is given.
void render(const strip_plan& plan, pixel* out, int begin, int end, run_snapper* snapper, bool wide);
// Pixels begin..end-1 of a strip that is one run, as render gives them:
// a field's row, without the plan.
void render_one_run(const int32_t (&start)[3], const int32_t (&step)[3], pixel* out, int begin, int end,
                    run_snapper* snapper, bool wide);
// The whole strip, snapped through map when one is given.
void render_all(const strip_plan& plan, pixel* out, int count, const palette_map* map);
// Whether the 32-byte kernels are in use.
bool wide_vectors();

}  // namespace plans
}  // namespace tessel
