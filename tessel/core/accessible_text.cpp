/*
 * Turns modes, component values and colours into the short texts a screen reader speaks. The value
 * functions convert the library's units to whole degrees or percent, then append names and numbers
 * to a short_text, which holds its characters in place and cuts what does not fit. Slider
 * functions drop the inverted bit from the mode themselves; picker_value_text expects a mode
 * without it.
 */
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
// Rounds to the nearest percent: 964 is 96.4, which gives 96.
int whole_percent(int thousandths) { return int(std::floor(thousandths * thousandth * 100.0 + 0.5)); }

// One component of a picker's field: its name and its shown value.
struct component_text {
    const char* name;
    int shown;
};

// Hue 210 and Saturation 96 become "Hue 210, saturation 96". The second name must start with an
// ASCII capital, as the shift to lower case is plain arithmetic.
short_text pair_text(component_text first, component_text second) {
    // The second name in lower case: its first letter is the only capital.
    const char lower[2] = {char(second.name[0] - 'A' + 'a'), 0};
    short_text t;
    t << first.name << " " << first.shown << ", " << lower << second.name + 1 << " " << second.shown;
    return t;
}

}  // namespace

short_text& short_text::operator<<(const char* text) {
    // A null text adds nothing. The array has one place more than capacity, so the terminator fits
    // even after 95 characters.
    for (; text && *text && length_ < capacity; ++text) chars_[length_++] = *text;
    chars_[length_] = 0;
    return *this;
}

short_text& short_text::operator<<(int value) {
    char digits[12];
    int n = 0;
    // Through unsigned, so that the lowest int has its digits too.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // Digits come out lowest first and are turned round below; -42 is collected as 2, 4, minus.
    // The test stands at the end so that 0 still yields one digit.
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

short_text well_value_text(colorref c) {
    // Without this, anything in the top byte would make the comparison with the named value fail.
    c &= 0xFFFFFF;
    static const char digits[] = "0123456789ABCDEF";
    char code[8] = "#";
    int n = 1;
    // Red is written first although it is the low byte of a COLORREF: 0xFF901E gives #1E90FF. The
    // initialiser has already zeroed the place after the six digits.
    for (int channel : {red_of(c), green_of(c), blue_of(c)}) {
        code[n++] = digits[channel >> 4];
        code[n++] = digits[channel & 0xF];
    }
    // A nearest name is looked up for each colour; only an exact match is spoken without "about".
    const named_colour& named = named_colours()[nearest_named_index(c)];
    short_text t;
    t << code << (named.value == c ? ", " : ", about ") << named.name;
    return t;
}

}  // namespace tessel
