/*
 * Holds the named colour table and finds the entry that looks closest to a given colour. Colours
 * are compared in L*a*b*, where distance follows perceived difference better than it does in raw
 * RGB: a colour is decoded to linear light, taken to XYZ and then through the cube-root curve. The
 * search converts the whole table once, on its first call, and then scans it from front to back
 * for each query. Its result is a position in the table, so reordering the list changes what an
 * index means.
 */
#include "tessel/core/named_colors.h"

#include <cmath>

namespace tessel {

namespace {

// #RRGGBB as the published list writes it, to a COLORREF (red low).
constexpr std::uint32_t hex(std::uint32_t rrggbb) {
    // Red and blue swap ends while green stays in the middle byte: DodgerBlue, 0x1E90FF, becomes
    // 0xFF901E.
    return (rrggbb >> 16 & 0xFF) | (rrggbb & 0xFF00) | (rrggbb & 0xFF) << 16;
}

double linear(std::uint32_t channel) {
    // Channels 0 to 10 take the straight part, since 10 / 255 is 0.0392, and 11 is the first to
    // take the power curve.
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double lab_curve(double t) {
    constexpr double delta = 6.0 / 29.0;
    // Both branches give 6/29 at the threshold (6/29)^3, so the curve has no jump there. At t = 0
    // the linear part gives 4/29, which makes L exactly the 0 expected of black, as 116 x 4/29 =
    // 16.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

// The square root is left out because only the order of distances matters to the search, and
// squaring keeps that order.
double squared_distance(const cielab& p, const cielab& q) {
    const double dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

}  // namespace

cielab cielab_of(std::uint32_t colour) {
    // A COLORREF has red in its low byte, so the shifts run red, green, blue upwards. The masks
    // drop the top byte, which has no effect on the result.
    const double r = linear(colour & 0xFF), g = linear(colour >> 8 & 0xFF), b = linear(colour >> 16 & 0xFF);
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    // Dividing by the white point makes the three ratios equal for greys. The matrix rows sum to
    // these same divisors, so white gives ratios of 1 and comes out as L = 100 with a and b
    // practically 0. Changing the matrix or the white point alone would tint every grey.
    const double fx = lab_curve(x / 0.95047), fy = lab_curve(y / 1.0), fz = lab_curve(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

std::size_t nearest_named_index(std::uint32_t colour) {
    // A local static is initialised on the first call, and the language makes concurrent first
    // calls wait for it. Later calls only read the table, so each query costs one conversion and
    // 140 distances.
    static const std::array<cielab, named_colour_count> table = [] {
        std::array<cielab, named_colour_count> labs{};
        for (std::size_t k = 0; k < labs.size(); ++k) labs[k] = cielab_of(named_colours()[k].value);
        return labs;
    }();
    const cielab lab = cielab_of(colour);
    std::size_t best = 0;
    // Starting from entry 0 means there is a valid index to return whatever the colour, with no
    // need for a sentinel distance.
    double best_distance = squared_distance(lab, table[0]);
    for (std::size_t k = 1; k < table.size(); ++k) {
        const double d = squared_distance(lab, table[k]);
        // The strict comparison keeps the earlier of equal entries. Aqua and Cyan share the value
        // 0x00FFFF, so that colour gives index 2, Aqua, and never Cyan; Fuchsia likewise wins over
        // Magenta.
        if (d < best_distance) {
            best = k;
            best_distance = d;
        }
    }
    return best;
}

const std::array<named_colour, named_colour_count>& named_colours() {
    // The list is a compile-time constant with static storage, so the returned reference stays
    // valid for the whole run. Its length must match named_colour_count: an extra row does not
    // compile, but a missing one would compile and leave a null name with value 0 at the end.
    static constexpr std::array<named_colour, named_colour_count> list = {{
        {"AliceBlue", hex(0xF0F8FF)},
        {"AntiqueWhite", hex(0xFAEBD7)},
        {"Aqua", hex(0x00FFFF)},
        {"Aquamarine", hex(0x7FFFD4)},
        {"Azure", hex(0xF0FFFF)},
        {"Beige", hex(0xF5F5DC)},
        {"Bisque", hex(0xFFE4C4)},
        {"Black", hex(0x000000)},
        {"BlanchedAlmond", hex(0xFFEBCD)},
        {"Blue", hex(0x0000FF)},
        {"BlueViolet", hex(0x8A2BE2)},
        {"Brown", hex(0xA52A2A)},
        {"BurlyWood", hex(0xDEB887)},
        {"CadetBlue", hex(0x5F9EA0)},
        {"Chartreuse", hex(0x7FFF00)},
        {"Chocolate", hex(0xD2691E)},
        {"Coral", hex(0xFF7F50)},
        {"CornflowerBlue", hex(0x6495ED)},
        {"Cornsilk", hex(0xFFF8DC)},
        {"Crimson", hex(0xDC143C)},
        {"Cyan", hex(0x00FFFF)},
        {"DarkBlue", hex(0x00008B)},
        {"DarkCyan", hex(0x008B8B)},
        {"DarkGoldenRod", hex(0xB8860B)},
        {"DarkGray", hex(0xA9A9A9)},
        {"DarkGreen", hex(0x006400)},
        {"DarkKhaki", hex(0xBDB76B)},
        {"DarkMagenta", hex(0x8B008B)},
        {"DarkOliveGreen", hex(0x556B2F)},
        {"DarkOrange", hex(0xFF8C00)},
        {"DarkOrchid", hex(0x9932CC)},
        {"DarkRed", hex(0x8B0000)},
        {"DarkSalmon", hex(0xE9967A)},
        {"DarkSeaGreen", hex(0x8FBC8F)},
        {"DarkSlateBlue", hex(0x483D8B)},
        {"DarkSlateGray", hex(0x2F4F4F)},
        {"DarkTurquoise", hex(0x00CED1)},
        {"DarkViolet", hex(0x9400D3)},
        {"DeepPink", hex(0xFF1493)},
        {"DeepSkyBlue", hex(0x00BFFF)},
        {"DimGray", hex(0x696969)},
        {"DodgerBlue", hex(0x1E90FF)},
        {"FireBrick", hex(0xB22222)},
        {"FloralWhite", hex(0xFFFAF0)},
        {"ForestGreen", hex(0x228B22)},
        {"Fuchsia", hex(0xFF00FF)},
        {"Gainsboro", hex(0xDCDCDC)},
        {"GhostWhite", hex(0xF8F8FF)},
        {"Gold", hex(0xFFD700)},
        {"GoldenRod", hex(0xDAA520)},
        {"Gray", hex(0x808080)},
        {"Green", hex(0x008000)},
        {"GreenYellow", hex(0xADFF2F)},
        {"HoneyDew", hex(0xF0FFF0)},
        {"HotPink", hex(0xFF69B4)},
        {"IndianRed", hex(0xCD5C5C)},
        {"Indigo", hex(0x4B0082)},
        {"Ivory", hex(0xFFFFF0)},
        {"Khaki", hex(0xF0E68C)},
        {"Lavender", hex(0xE6E6FA)},
        {"LavenderBlush", hex(0xFFF0F5)},
        {"LawnGreen", hex(0x7CFC00)},
        {"LemonChiffon", hex(0xFFFACD)},
        {"LightBlue", hex(0xADD8E6)},
        {"LightCoral", hex(0xF08080)},
        {"LightCyan", hex(0xE0FFFF)},
        {"LightGoldenRodYellow", hex(0xFAFAD2)},
        {"LightGray", hex(0xD3D3D3)},
        {"LightGreen", hex(0x90EE90)},
        {"LightPink", hex(0xFFB6C1)},
        {"LightSalmon", hex(0xFFA07A)},
        {"LightSeaGreen", hex(0x20B2AA)},
        {"LightSkyBlue", hex(0x87CEFA)},
        {"LightSlateGray", hex(0x778899)},
        {"LightSteelBlue", hex(0xB0C4DE)},
        {"LightYellow", hex(0xFFFFE0)},
        {"Lime", hex(0x00FF00)},
        {"LimeGreen", hex(0x32CD32)},
        {"Linen", hex(0xFAF0E6)},
        {"Magenta", hex(0xFF00FF)},
        {"Maroon", hex(0x800000)},
        {"MediumAquaMarine", hex(0x66CDAA)},
        {"MediumBlue", hex(0x0000CD)},
        {"MediumOrchid", hex(0xBA55D3)},
        {"MediumPurple", hex(0x9370DB)},
        {"MediumSeaGreen", hex(0x3CB371)},
        {"MediumSlateBlue", hex(0x7B68EE)},
        {"MediumSpringGreen", hex(0x00FA9A)},
        {"MediumTurquoise", hex(0x48D1CC)},
        {"MediumVioletRed", hex(0xC71585)},
        {"MidnightBlue", hex(0x191970)},
        {"MintCream", hex(0xF5FFFA)},
        {"MistyRose", hex(0xFFE4E1)},
        {"Moccasin", hex(0xFFE4B5)},
        {"NavajoWhite", hex(0xFFDEAD)},
        {"Navy", hex(0x000080)},
        {"OldLace", hex(0xFDF5E6)},
        {"Olive", hex(0x808000)},
        {"OliveDrab", hex(0x6B8E23)},
        {"Orange", hex(0xFFA500)},
        {"OrangeRed", hex(0xFF4500)},
        {"Orchid", hex(0xDA70D6)},
        {"PaleGoldenRod", hex(0xEEE8AA)},
        {"PaleGreen", hex(0x98FB98)},
        {"PaleTurquoise", hex(0xAFEEEE)},
        {"PaleVioletRed", hex(0xDB7093)},
        {"PapayaWhip", hex(0xFFEFD5)},
        {"PeachPuff", hex(0xFFDAB9)},
        {"Peru", hex(0xCD853F)},
        {"Pink", hex(0xFFC0CB)},
        {"Plum", hex(0xDDA0DD)},
        {"PowderBlue", hex(0xB0E0E6)},
        {"Purple", hex(0x800080)},
        {"Red", hex(0xFF0000)},
        {"RosyBrown", hex(0xBC8F8F)},
        {"RoyalBlue", hex(0x4169E1)},
        {"SaddleBrown", hex(0x8B4513)},
        {"Salmon", hex(0xFA8072)},
        {"SandyBrown", hex(0xF4A460)},
        {"SeaGreen", hex(0x2E8B57)},
        {"SeaShell", hex(0xFFF5EE)},
        {"Sienna", hex(0xA0522D)},
        {"Silver", hex(0xC0C0C0)},
        {"SkyBlue", hex(0x87CEEB)},
        {"SlateBlue", hex(0x6A5ACD)},
        {"SlateGray", hex(0x708090)},
        {"Snow", hex(0xFFFAFA)},
        {"SpringGreen", hex(0x00FF7F)},
        {"SteelBlue", hex(0x4682B4)},
        {"Tan", hex(0xD2B48C)},
        {"Teal", hex(0x008080)},
        {"Thistle", hex(0xD8BFD8)},
        {"Tomato", hex(0xFF6347)},
        {"Turquoise", hex(0x40E0D0)},
        {"Violet", hex(0xEE82EE)},
        {"Wheat", hex(0xF5DEB3)},
        {"White", hex(0xFFFFFF)},
        {"WhiteSmoke", hex(0xF5F5F5)},
        {"Yellow", hex(0xFFFF00)},
        {"YellowGreen", hex(0x9ACD32)},
    }};
    return list;
}

}  // namespace tessel
