// The strips as plans of linear runs, and their rendering: what the strip
// generators and the field fill share. Internal to the strip renderers.
#pragma once
#include "tessel/core/color_model.h"
#include "tessel/core/count_divider.h"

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

// The two levels of a hue strip, in fixed point.
void hsb_hue_levels(double s, double v, int32_t& hi, int32_t& lo);
void hsl_hue_levels(double l, double s, int32_t& hi, int32_t& lo);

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
