// The strips as plans of linear runs: what the strip generators and the
// field fill share. Internal to the strip renderers.
#pragma once
#include "tessel/core/color_model.h"

#include <cstdint>

namespace tessel::plans {

// A stretch of a strip in which every channel moves linearly: pixel i of
// the run has start + i x step in each 16.16 accumulator (red, green, blue).
struct run {
    int length;
    int32_t start[3];
    int32_t step[3];
};

// Every strip is at most six such runs; run_rendering turns them into
// pixels, so all generators share one inner loop.
struct strip_plan {
    run runs[6];
    int size = 0;
    void add(int length, const int32_t (&start)[3], const int32_t (&step)[3]) {
        if (length <= 0) return;
        runs[size++] = {length, {start[0], start[1], start[2]}, {step[0], step[1], step[2]}};
    }
};

// The strips of the generators, as plans.
strip_plan plan_rgb(int count, colorref from, colorref to);
strip_plan plan_hsb_hue(int count, double s, double v);
strip_plan plan_hsl_hue(int count, double l, double s);
strip_plan plan_saturation(bool hsl, int count, double h, double r);
strip_plan plan_hsb_value(int count, double h, double s);
strip_plan plan_hsl_lightness(int count, double h, double s);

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
    int count_;
    int sector_ = 0;
    double f_ = 0.0;
    ramp ramps_[3] = {};
};

}  // namespace tessel::plans
