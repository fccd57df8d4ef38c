#include "tessel/core/accessible_text.h"

#include "tessel/core/named_colors.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessel {

namespace {

// As the picker answers TSM_GETHUE, which the fields show: 359.5 and
// above are 359, never 360.
int whole_degrees(int tenths) { return std::min(int(std::floor(tenths * tenth + 0.5)), 359); }
int whole_percent(int thousandths) { return int(std::floor(thousandths * thousandth * 100.0 + 0.5)); }

// One component of a picker's field: its name and its shown value.
struct component_text {
    const char* name;
    int shown;
};

short_text pair_text(component_text first, component_text second) {
    // The second name in lower case: its first letter is the only capital.
    const char lower[2] = {char(second.name[0] - 'A' + 'a'), 0};
    short_text t;
    t << first.name << " " << first.shown << ", " << lower << second.name + 1 << " " << second.shown;
    return t;
}

struct lab { double l, a, b; };

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double lab_curve(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

// CIELAB under D65, the same rule the program's colour forms use.
lab lab_of(colorref c) {
    const double r = linear(red_of(c)), g = linear(green_of(c)), b = linear(blue_of(c));
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = lab_curve(x / 0.95047), fy = lab_curve(y / 1.0), fz = lab_curve(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

}  // namespace

short_text& short_text::operator<<(const char* text) {
    for (; text && *text && length_ < capacity; ++text) chars_[length_++] = *text;
    chars_[length_] = 0;
    return *this;
}

short_text& short_text::operator<<(int value) {
    char digits[12];
    int n = 0;
    // Through unsigned, so that the lowest int has its digits too.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) digits[n++] = '-';
    char text[13];
    for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    text[n] = 0;
    return *this << text;
}

const char* slider_channel_name(int mode) {
    switch (mode & 0x7F) {
        case MODE_RED: return "Red";
        case MODE_GREEN: return "Green";
        case MODE_BLUE: return "Blue";
        case MODE_HUE: case MODE_HSL_HUE: return "Hue";
        case MODE_SATURATION: case MODE_HSL_SATURATION: return "Saturation";
        case MODE_BRIGHTNESS: return "Brightness";
        case MODE_LIGHTNESS: return "Lightness";
        default: return "Slider";
    }
}

short_text slider_value_text(int mode, int value) {
    short_text t;
    switch (mode & 0x7F) {
        case MODE_HUE: case MODE_HSL_HUE: return t << whole_degrees(value);
        case MODE_SATURATION: case MODE_BRIGHTNESS: case MODE_LIGHTNESS: case MODE_HSL_SATURATION:
            return t << whole_percent(value);
        default: return t << value;
    }
}

short_text picker_value_text(int mode, const components& c) {
    switch (mode) {
        // The field's x and y channels: the two the slider does not show.
        case MODE_RED: return pair_text({"Blue", c.x}, {"Green", c.y});
        case MODE_GREEN: return pair_text({"Blue", c.x}, {"Red", c.y});
        case MODE_BLUE: return pair_text({"Red", c.x}, {"Green", c.y});
        case MODE_HUE: return pair_text({"Saturation", whole_percent(c.x)}, {"Brightness", whole_percent(c.y)});
        case MODE_SATURATION: return pair_text({"Hue", whole_degrees(c.x)}, {"Brightness", whole_percent(c.y)});
        case MODE_BRIGHTNESS: return pair_text({"Hue", whole_degrees(c.x)}, {"Saturation", whole_percent(c.y)});
        case MODE_HSL_HUE: return pair_text({"Saturation", whole_percent(c.x)}, {"Lightness", whole_percent(c.y)});
        case MODE_LIGHTNESS: return pair_text({"Hue", whole_degrees(c.x)}, {"Saturation", whole_percent(c.y)});
        case MODE_HSL_SATURATION: return pair_text({"Hue", whole_degrees(c.x)}, {"Lightness", whole_percent(c.y)});
        default: return short_text();
    }
}

std::size_t nearest_named_index(colorref c) {
    static const std::array<lab, named_colour_count> table = [] {
        std::array<lab, named_colour_count> labs{};
        for (std::size_t k = 0; k < labs.size(); ++k) labs[k] = lab_of(named_colours()[k].value);
        return labs;
    }();
    const lab p = lab_of(c);
    std::size_t best = 0;
    double best_distance = 0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const double dl = p.l - table[k].l, da = p.a - table[k].a, db = p.b - table[k].b;
        const double d = dl * dl + da * da + db * db;
        if (k == 0 || d < best_distance) {
            best = k;
            best_distance = d;
        }
    }
    return best;
}

short_text well_value_text(colorref c) {
    c &= 0xFFFFFF;
    static const char digits[] = "0123456789ABCDEF";
    char code[8] = "#";
    int n = 1;
    for (int channel : {red_of(c), green_of(c), blue_of(c)}) {
        code[n++] = digits[channel >> 4];
        code[n++] = digits[channel & 0xF];
    }
    const named_colour& named = named_colours()[nearest_named_index(c)];
    short_text t;
    t << code << (named.value == c ? ", " : ", about ") << named.name;
    return t;
}

}  // namespace tessel
