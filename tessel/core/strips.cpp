/*
 * Draws the colour strips by pairing each generator with a plan of linear runs and handing that
 * plan to the shared renderer. slider_strip sits on top and picks the generator from a colour
 * mode, converting the integer components to the fractions and degrees the plans take.
 */
#include "tessel/core/strips.h"

#include "tessel/core/run_rendering.h"
#include "tessel/core/strip_plans.h"
#include "tessel/tessel.h"

namespace tessel {

using namespace plans;

namespace {

// For a count of zero or less the plans are empty, and nothing is rendered or written.
void render_all(const strip_plan& plan, pixel* out, int count, const palette_map* map) {
    if (count > 0) render(plan, out, 0, count, map);
}

}  // namespace

// Unlike the other plans, this one divides by count - 1, so the last pixel reaches the end colour;
// the others stop a step short of their final target.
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
// Two runs, black to the full colour and on to white; an odd count gives the second the extra
// pixel, so 5 splits into 2 and 3.
void hsl_lightness_strip(pixel* out, int count, double h, double s, const palette_map* map) {
    render_all(plan_hsl_lightness(count, h, s), out, count, map);
}
void hsl_saturation_strip(pixel* out, int count, double h, double l, const palette_map* map) {
    render_all(plan_saturation(true, count, h, l), out, count, map);
}

bool slider_strip(pixel* out, int count, int mode, int o0, int o1, const palette_map* map) {
    // Only the RGB modes use these low bytes, so 256 wraps to 0 there. The other modes pass the
    // full values on, and the plans wrap hues and clamp fractions.
    const int a = o0 & 0xFF, b = o1 & 0xFF;
    switch (mode) {
        case MODE_RED: rgb_strip(out, count, make_colorref(0, a, b), make_colorref(255, a, b), map); return true;
        case MODE_GREEN: rgb_strip(out, count, make_colorref(a, 0, b), make_colorref(a, 255, b), map); return true;
        case MODE_BLUE: rgb_strip(out, count, make_colorref(a, b, 0), make_colorref(a, b, 255), map); return true;
        case MODE_HUE: hsb_hue_strip(out, count, o0 * thousandth, o1 * thousandth, map); return true;
        case MODE_SATURATION: hsb_saturation_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        case MODE_BRIGHTNESS: hsb_value_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        // The first component is lightness here, but saturation in MODE_HUE.
        case MODE_HSL_HUE: hsl_hue_strip(out, count, o0 * thousandth, o1 * thousandth, map); return true;
        case MODE_LIGHTNESS: hsl_lightness_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        case MODE_HSL_SATURATION: hsl_saturation_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        default: return false;
    }
}

}  // namespace tessel
