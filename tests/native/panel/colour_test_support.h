// What the colour tests share: colours written as #RRGGBB, the value
// fields' H, S, B of a colour as the library's picker answers them in one
// of its modes, and an independent CIE L*a*b* in long double.
#pragma once
#include <cmath>
#include <string>

#include "tessel/core/color_model.h"
#include "tessel/tessel.h"
#include "panel/core/color_forms.h"

namespace colour_test {

constexpr corvelle::colorref rgb(unsigned rrggbb) {
    return corvelle::make_colorref(int(rrggbb >> 16 & 0xFF), int(rrggbb >> 8 & 0xFF), int(rrggbb & 0xFF));
}

// The picker given the colour in `mode` (0..5), asked TSM_GETHUE and the
// others: the fields' H, S and B.
inline corvelle::shown_fields fields_of(corvelle::colorref c, int mode = MODE_RED) {
    const tessel::components t = tessel::decompose(mode, c);
    return {{tessel::hue_degrees(mode, t), tessel::saturation_percent(mode, t), tessel::brightness_percent(mode, t)}};
}

// L*a*b* written out again from the published formulas in long double:
// the decoding by powl, the white point divided in first, the cube root by
// powl.
struct lab_ld {
    long double l, a, b;
};
inline lab_ld lab_long(corvelle::colorref c) {
    long double lin[3];
    const int ch[3] = {corvelle::red_of(c), corvelle::green_of(c), corvelle::blue_of(c)};
    for (int k = 0; k < 3; ++k) {
        const long double v = ch[k] / 255.0L;
        lin[k] = v > 0.04045L ? powl((v + 0.055L) / 1.055L, 2.4L) : v / 12.92L;
    }
    static const long double m[3][3] = {{0.4124564L, 0.3575761L, 0.1804375L},
                                        {0.2126729L, 0.7151522L, 0.0721750L},
                                        {0.0193339L, 0.1191920L, 0.9503041L}};
    static const long double white[3] = {0.95047L, 1.0L, 1.08883L};
    long double f[3];
    for (int row = 0; row < 3; ++row) {
        long double t = 0;
        for (int k = 0; k < 3; ++k) t += m[row][k] / white[row] * lin[k];
        const long double e = 6.0L / 29.0L;
        f[row] = t > e * e * e ? powl(t, 1.0L / 3.0L) : t * (841.0L / 108.0L) + 4.0L / 29.0L;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

}  // namespace colour_test
