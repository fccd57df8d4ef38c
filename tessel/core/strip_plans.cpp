#include "tessel/core/strip_plans.h"

#include "tessel/core/strips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessel::plans {

namespace {

// floor(x + 0.5) for the non-negative products here, where truncation is
// the same and needs no library call.
int32_t round_half_up(double x) { return int32_t(x + 0.5); }
int32_t to_fixed(double x) { return round_half_up(x * 16711680.0); }

// Out-of-range inputs render as the nearest valid ones, NaN as 0.
double clamp_fraction(double x) { return x >= 0.0 ? (x <= 1.0 ? x : 1.0) : 0.0; }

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

// A hue taken modulo 360, NaN as 0.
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

// The lengths of the six segments of a hue strip of at least 6 pixels.
void segment_lengths(int count, int (&length)[6]) {
    const double seg = count * 0.16666666666666666;
    int from = 0;
    for (int k = 1; k <= 6; ++k) {
        const int to = k < 6 ? std::min(count, int(k * seg)) : count;
        length[k - 1] = to - from;
        from = to;
    }
}

// A hue strip between the levels hi and lo. Truncation toward zero makes
// a falling segment's step the rising one's negated.
strip_plan plan_hue(int count, int32_t hi, int32_t lo) {
    strip_plan plan;
    if (count <= 0) return plan;
    auto segment = [&](int k, int n) {
        const int32_t up = (hi - lo) / n;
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
    int length[6];
    segment_lengths(count, length);
    for (int k = 0; k < 6; ++k) segment(k, length[k]);
    return plan;
}

}  // namespace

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

saturation_rows::saturation_rows(bool hsl, double h, int count) : hsl_(hsl), count_(count) {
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

void saturation_rows::row(double r, int32_t (&start)[3], int32_t (&step)[3]) const {
    r = clamp_fraction(r);
    if (!hsl_) {
        const int32_t value = to_fixed(r);
        // Odd sectors have a q channel, even ones a t channel.
        const int32_t ramp = sector_ & 1 ? int32_t((1.0 - f_) * value - value) / count_ : int32_t(f_ * value - value) / count_;
        const int32_t steps[4] = {0, -(value / count_), ramp, ramp};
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
        step[c] = int32_t(target - grey) / count_;
    }
}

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

}  // namespace tessel::plans
