/*
 * Converts between colours and the whole numbers the controls work with, in RGB, HSB and HSL. A
 * mode makes one component z, the slider's, and the other two x and y, the field's; hues are
 * counted in tenths of a degree, other HSB and HSL parts in thousandths. compose and decompose go
 * between such a triple and a colour, compose_sliders and distribute do the same for three sliders
 * in fixed order, and the setters change one HSB part of a triple. Underneath lie conversions on
 * fractions, which refuse out-of-range input with an empty optional.
 */
#include "tessel/core/color_model.h"

#include "tessel/tessel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessel {

namespace {

bool is_fraction(double x) { return x >= 0.0 && x <= 1.0; }  // false for NaN
bool is_hue(double h) { return h >= 0.0 && h <= 360.0; }

// A double already known to be whole, as an int without overflow; the
// setters take their argument from the host unchecked.
int saturate(double x) {
    // Written as a negated test so that NaN, which fails each comparison, ends here and never
    // reaches the cast.
    if (!(x > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (x >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(x);
}

int round_channel(double x) { return int(std::floor(x * 255.0 + 0.5)); }

// Hue of rgb_to_hsv and rgb_to_hsl: red wins ties, then green.
double hue_of(double r, double g, double b, double max, double d) {
    // Counted in sixths of a turn. d must not be 0. With red on top and blue above green the
    // result is negative, to be raised by the callers: (1, 0, 0.5) gives -0.5, so -30 degrees,
    // which becomes 330.
    double h6;
    if (r == max)
        h6 = (g - b) / d;
    else if (g == max)
        h6 = 2.0 + (b - r) / d;
    else
        h6 = 4.0 + (r - g) / d;
    return h6 * 60.0;
}

// The (r, g, b) of a mode's triple; the mode must be an RGB one.
void rgb_place(int mode, int z, int x, int y, int& r, int& g, int& b) {
    switch (mode) {
        case MODE_RED: r = z; g = y; b = x; break;
        case MODE_GREEN: r = y; g = z; b = x; break;
        default: r = x; g = y; b = z; break;
    }
}

// The inverse of rgb_place, in the order z, x, y: red 200, green 20, blue 10 in MODE_RED gives
// {200, 10, 20}, and rgb_place turns that back.
components rgb_triple(int mode, int r, int g, int b) {
    switch (mode) {
        case MODE_RED: return {r, b, g};
        case MODE_GREEN: return {g, b, r};
        default: return {b, r, g};
    }
}

// HSB values placed as the HSB modes place them.
components hsb_triple(int mode, int h, int s, int v) {
    switch (mode) {
        case MODE_HUE: return {h, s, v};
        case MODE_SATURATION: return {s, h, v};
        default: return {v, h, s};
    }
}

std::optional<hsv_value> hsv_of_rgb_triple(int mode, const components& c) {
    int r, g, b;
    rgb_place(mode, c.z, c.x, c.y, r, g, b);
    return rgb_to_hsv(fraction_of(r), fraction_of(g), fraction_of(b));
}

int whole_percent_of_thousandths(int value) { return int(std::floor(value * thousandth * 100.0 + 0.5)); }
int whole_percent(double fraction) { return int(std::floor(fraction * 100.0 + 0.5)); }

// The new triple of a setter from whole degrees and percent.
components hsb_set(int mode, const components& current, int degrees, int s_percent, int b_percent) {
    const int family = family_of(mode);
    if (family == family_rgb) {
        const auto rgb = hsv_to_rgb(degrees, s_percent * 0.01, b_percent * 0.01);
        // Input that hsv_to_rgb refuses leaves the RGB triple as it was.
        if (!rgb) return current;
        return rgb_triple(mode, round_channel(rgb->r), round_channel(rgb->g), round_channel(rgb->b));
    }
    if (family == family_hsb)
        return hsb_triple(mode, saturate(degrees * 10.0), saturate(s_percent * 10.0), saturate(b_percent * 10.0));
    return {};
}

}  // namespace

std::optional<rgb_fractions> hsv_to_rgb(double h, double s, double v) {
    if (!is_hue(h) || !is_fraction(s) || !is_fraction(v)) return std::nullopt;
    if (s == 0.0) return rgb_fractions{v, v, v};
    // 360 is the same hue as 0; folding it keeps whole within 0 to 5.
    const double h6 = h == 360.0 ? 0.0 : h * sixtieth;
    double whole;
    const double f = std::modf(h6, &whole);
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    // whole picks the sixth of the hue circle and f the place in it: hue 90 at full s and v gives
    // 1.5, so case 1 with q 0.5 and the colour (0.5, 1, 0).
    switch (int(whole)) {
        case 1: return rgb_fractions{q, v, p};
        case 2: return rgb_fractions{p, v, t};
        case 3: return rgb_fractions{p, q, v};
        case 4: return rgb_fractions{t, p, v};
        case 5: return rgb_fractions{v, p, q};
        default: return rgb_fractions{v, t, p};
    }
}

std::optional<hsv_value> rgb_to_hsv(double r, double g, double b) {
    if (!is_fraction(r) || !is_fraction(g) || !is_fraction(b)) return std::nullopt;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    if (!(max > 0.0)) return hsv_value{0.0, 0.0, max};
    const double s = (max - min) / max;
    // Greys leave here, as hue_of would divide by a difference of 0.
    if (s == 0.0) return hsv_value{0.0, 0.0, max};
    double h = hue_of(r, g, b, max, max - min);
    if (h < 0.0) h += 360.0;
    return hsv_value{h, s, max};
}

std::optional<hsl_value> rgb_to_hsl(double r, double g, double b) {
    if (!is_fraction(r) || !is_fraction(g) || !is_fraction(b)) return std::nullopt;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) * 0.5;
    if (max == min) return hsl_value{0.0, l, 0.0};
    const double d = max - min;
    // Divides by the widest spread this lightness allows: (1, 0.5, 0.5) has l 0.75 and d 0.5, so s
    // is 0.5 / 0.5 = 1.
    const double s = l <= 0.5 ? d / (max + min) : d / (2.0 - max - min);
    double h = hue_of(r, g, b, max, d);
    while (h < 0.0) h += 360.0;
    return hsl_value{h, l, s};
}

// One channel of an HSL colour: rises from m1 to m2 over the first 60 degrees, holds m2 to 180,
// falls back by 240 and rests at m1. h comes shifted by up to 120 either way, from -120 to 480, so
// one turn of correction is enough.
double hue_ramp(double m1, double m2, double h) {
    if (h > 360.0) h -= 360.0;
    if (h < 0.0) h += 360.0;
    if (h <= 60.0) return m1 + (m2 - m1) * h * sixtieth;
    if (h <= 180.0) return m2;
    if (h <= 240.0) return m1 + (m2 - m1) * (240.0 - h) * sixtieth;
    return m1;
}

std::optional<rgb_fractions> hsl_to_rgb(double h, double l, double s) {
    if (!is_hue(h) || !is_fraction(l) || !is_fraction(s)) return std::nullopt;
    // m2 is the largest channel and m1 the smallest: l 0.25 with s 1 gives 0.5 and 0.
    const double m2 = l <= 0.5 ? l * (1.0 + s) : (s + l) - l * s;
    if (s == 0.0) return rgb_fractions{l, l, l};
    const double m1 = 2.0 * l - m2;
    return rgb_fractions{hue_ramp(m1, m2, h + 120.0), hue_ramp(m1, m2, h), hue_ramp(m1, m2, h - 120.0)};
}

colorref to_colorref(double r, double g, double b) {
    // Fractions outside 0..1 (or NaN) must not carry into the next channel.
    auto channel = [](double x) { return x >= 0.0 ? (x <= 1.0 ? round_channel(x) : 255) : 0; };
    return make_colorref(channel(r), channel(g), channel(b));
}

colorref to_colorref(const std::optional<rgb_fractions>& c) { return c ? to_colorref(c->r, c->g, c->b) : 0; }

// Highest z, x and y of a mode. Hue stops at 3599 tenths, just short of a full turn, and is z in
// the two hue modes and x in the other HSB and HSL modes.
std::optional<mode_limits> limits_of(int mode) {
    switch (family_of(mode)) {
        case family_rgb: return mode_limits{255, 255, 255};
        case family_hsb:
        case family_hsl:
            if (mode == MODE_HUE || mode == MODE_HSL_HUE) return mode_limits{3599, 1000, 1000};
            return mode_limits{1000, 3599, 1000};
        default: return std::nullopt;
    }
}

// Modes come in threes per family, so 7 gives 2; -1 marks anything outside.
int family_of(int mode) { return mode >= 0 && mode <= MODE_HSL_SATURATION ? mode / 3 : -1; }

colorref compose(int mode, int z, int x, int y) {
    switch (mode) {
        case MODE_RED:
        case MODE_GREEN:
        case MODE_BLUE: {
            int r, g, b;
            rgb_place(mode, z, x, y, r, g, b);
            return make_colorref(r, g, b);
        }
        case MODE_HUE: return to_colorref(hsv_to_rgb(z * tenth, x * thousandth, y * thousandth));
        case MODE_SATURATION: return to_colorref(hsv_to_rgb(x * tenth, z * thousandth, y * thousandth));
        case MODE_BRIGHTNESS: return to_colorref(hsv_to_rgb(x * tenth, y * thousandth, z * thousandth));
        // hsl_to_rgb takes lightness before saturation, and here y is the lightness, so y goes
        // first.
        case MODE_HSL_HUE: return to_colorref(hsl_to_rgb(z * tenth, y * thousandth, x * thousandth));
        case MODE_LIGHTNESS: return to_colorref(hsl_to_rgb(x * tenth, z * thousandth, y * thousandth));
        case MODE_HSL_SATURATION: return to_colorref(hsl_to_rgb(x * tenth, y * thousandth, z * thousandth));
        default: return 0;
    }
}

components decompose(int mode, colorref c) {
    const int r = red_of(c), g = green_of(c), b = blue_of(c);
    // Rounds up, where distribute cuts off: grey 128 has brightness 0.50196, which gives 502 here
    // and 501 there, and both compose back to 128. The highest hue that byte channels can give is
    // about 359.76 degrees, so 3598 tenths, which stays within limits_of.
    auto up = [](double x, double scale) { return int(std::ceil(x * scale)); };
    switch (family_of(mode)) {
        case family_rgb: return rgb_triple(mode, r, g, b);
        case family_hsb: {
            const hsv_value hsv = *rgb_to_hsv(fraction_of(r), fraction_of(g), fraction_of(b));
            return hsb_triple(mode, up(hsv.h, 10.0), up(hsv.s, 1000.0), up(hsv.v, 1000.0));
        }
        case family_hsl: {
            const hsl_value hsl = *rgb_to_hsl(fraction_of(r), fraction_of(g), fraction_of(b));
            const int h = up(hsl.h, 10.0), l = up(hsl.l, 1000.0), s = up(hsl.s, 1000.0);
            switch (mode) {
                case MODE_HSL_HUE: return {h, s, l};
                case MODE_LIGHTNESS: return {l, h, s};
                default: return {s, h, l};
            }
        }
        default: return {};
    }
}

// Slider order is fixed per family, whatever the mode: r, g, b, then h, s, v, and h, l, s with
// lightness second.
colorref compose_sliders(int family, int s0, int s1, int s2) {
    switch (family) {
        case family_rgb: return make_colorref(s0, s1, s2);
        case family_hsb: return to_colorref(hsv_to_rgb(s0 * tenth, s1 * thousandth, s2 * thousandth));
        case family_hsl: return to_colorref(hsl_to_rgb(s0 * tenth, s1 * thousandth, s2 * thousandth));
        default: return 0;
    }
}

std::array<int, 3> distribute(int family, colorref c) {
    const int r = red_of(c), g = green_of(c), b = blue_of(c);
    switch (family) {
        case family_rgb: return {r, g, b};
        case family_hsb: {
            const hsv_value hsv = *rgb_to_hsv(fraction_of(r), fraction_of(g), fraction_of(b));
            return {int(hsv.h * 10.0), int(hsv.s * 1000.0), int(hsv.v * 1000.0)};
        }
        case family_hsl: {
            const hsl_value hsl = *rgb_to_hsl(fraction_of(r), fraction_of(g), fraction_of(b));
            return {int(hsl.h * 10.0), int(hsl.l * 1000.0), int(hsl.s * 1000.0)};
        }
        default: return {0, 0, 0};
    }
}

int hue_degrees(int mode, const components& c) {
    int degrees;
    switch (mode) {
        case MODE_RED:
        case MODE_GREEN:
        case MODE_BLUE: {
            const auto hsv = hsv_of_rgb_triple(mode, c);
            degrees = hsv ? int(std::floor(hsv->h + 0.5)) : 0;
            break;
        }
        case MODE_HUE: degrees = int(std::floor(c.z * tenth + 0.5)); break;
        case MODE_SATURATION:
        case MODE_BRIGHTNESS: degrees = int(std::floor(c.x * tenth + 0.5)); break;
        default: return 0;
    }
    // Rounding lifts 3596 tenths to 360, which is given as 359, so that the answer stays below a
    // full turn.
    return degrees == 360 ? 359 : degrees;
}

int saturation_percent(int mode, const components& c) {
    switch (mode) {
        case MODE_RED:
        case MODE_GREEN:
        case MODE_BLUE: {
            const auto hsv = hsv_of_rgb_triple(mode, c);
            return hsv ? whole_percent(hsv->s) : 0;
        }
        case MODE_HUE: return whole_percent_of_thousandths(c.x);
        case MODE_SATURATION: return whole_percent_of_thousandths(c.z);
        case MODE_BRIGHTNESS: return whole_percent_of_thousandths(c.y);
        default: return 0;
    }
}

int brightness_percent(int mode, const components& c) {
    switch (mode) {
        case MODE_RED:
        case MODE_GREEN:
        case MODE_BLUE: {
            const auto hsv = hsv_of_rgb_triple(mode, c);
            return hsv ? whole_percent(hsv->v) : 0;
        }
        case MODE_HUE:
        case MODE_SATURATION: return whole_percent_of_thousandths(c.y);
        case MODE_BRIGHTNESS: return whole_percent_of_thousandths(c.z);
        default: return 0;
    }
}

// The other two parts are read as whole percent and written back so: in MODE_HUE a saturation of
// 456 comes back as 46 and is stored as 460.
components set_hue(int mode, const components& current, int degrees) {
    return hsb_set(mode, current, degrees, saturation_percent(mode, current), brightness_percent(mode, current));
}

components set_saturation(int mode, const components& current, int percent) {
    return hsb_set(mode, current, hue_degrees(mode, current), percent, brightness_percent(mode, current));
}

components set_brightness(int mode, const components& current, int percent) {
    return hsb_set(mode, current, hue_degrees(mode, current), saturation_percent(mode, current), percent);
}

}  // namespace tessel
