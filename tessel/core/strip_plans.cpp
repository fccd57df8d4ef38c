#include "tessel/core/strip_plans.h"

#include "tessel/core/run_emitting.h"
#include "tessel/core/run_snapping.h"
#include "tessel/core/strips.h"
#include "tessel/core/vector_level.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessel::plans {

namespace {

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

}  // namespace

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

saturation_rows::saturation_rows(bool hsl, double h, int count) : hsl_(hsl), by_count_(count) {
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

void render(const strip_plan& plan, pixel* out, int begin, int end, run_snapper* snapper, bool wide) {
    int offset = 0;
    for (int k = 0; k < plan.size && offset < end; ++k) {
        const run& r = plan.runs[k];
        const int lo = std::max(begin, offset), hi = std::min(end, offset + r.length);
        if (lo < hi) render_one_run(r.start, r.step, out + (lo - begin), lo - offset, hi - offset, snapper, wide);
        offset += r.length;
    }
}

bool wide_vectors() { return vector_level_in_use() == vector_level::avx2; }

// Accumulators run in unsigned arithmetic: the same bits as the signed
// sums, without overflow being undefined for extreme inputs.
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

void render_all(const strip_plan& plan, pixel* out, int count, const palette_map* map) {
    if (count <= 0) return;
    if (!map) {
        render(plan, out, 0, count, nullptr, wide_vectors());
        return;
    }
    run_snapper snapper(*map);
    render(plan, out, 0, count, &snapper, false);
}

}  // namespace tessel::plans
