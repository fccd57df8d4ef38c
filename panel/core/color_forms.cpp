/*
 * Writes one colour in the text forms that can be copied and assembles them into the menu's item
 * list. The forms are pure functions of the colour, except hsb() and cmyk(), which are taken from
 * value slots filled by refresh_fields so that they match the value panel. Rounding is done in
 * whole numbers where the inputs allow it, so halves do not depend on floating-point error.
 */
#include "panel/core/color_forms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tessel/core/named_colors.h"

namespace corvelle {

namespace {

constexpr wchar_t approx_sign = L'\u2248';  // ≈

// Widens char by char, which is right for ASCII names only.
std::wstring widen(const char* ascii) { return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii)); }

// n / d rounded half up, for n >= 0 and d > 0.
int round_half_up(std::int64_t n, std::int64_t d) { return int((2 * n + d) / (2 * d)); }

// One decimal, half away from zero; a value that rounds to zero is "0.0".
std::wstring one_decimal(double v) {
    // The sign is split off after rounding: -70.84 becomes -708 and "-70.8", while -0.04 becomes 0
    // and loses its minus. Without labs the remainder would be negative and put a second minus
    // after the point.
    const long tenths = std::lround(v * 10);
    const long whole = std::labs(tenths);
    return (tenths < 0 ? L"-" : L"") + std::to_wstring(whole / 10) + L"." + std::to_wstring(whole % 10);
}

// The result of html_code is used without a test, so the format must be one it has a code for.
std::wstring html_of(colorref colour, int format) {
    color_record record;
    record.set_color(colour);
    return *html_code(record, format);
}

copy_as_item text_item(std::wstring text) { return {false, false, text, text}; }

}  // namespace

named_match nearest_named_colour(colorref colour) {
    const tessel::named_colour& named = tessel::named_colours()[tessel::nearest_named_index(colour)];
    return {named.name, colorref(named.value), named.value == (colour & 0xFFFFFF)};
}

std::wstring nearest_name_text(const named_match& match) {
    return match.exact ? widen(match.name) : std::wstring(1, approx_sign) + L" " + widen(match.name);
}

std::wstring rgb_form(colorref colour) { return L"rgb(" + decimal_form(colour) + L")"; }

// For red 10, green 128, blue 255: d is 245 and high + low is 265, so lightness is 26500 / 510,
// rounded to 52, and saturation 24500 / 245 = 100. Blue is highest, so sixths is 980 + 10 - 128 =
// 862 and the hue 51720 / 245, rounded to 211.
std::wstring hsl_form(colorref colour) {
    const int r = red_of(colour), g = green_of(colour), b = blue_of(colour);
    const int high = std::max({r, g, b}), low = std::min({r, g, b}), d = high - low;
    // Lightness (high + low) / 510; saturation d / (255 - |high + low - 255|);
    // hue 60 x (sector + difference / d), all in whole numbers until the end.
    const int lightness = round_half_up(100 * (high + low), 510);
    int hue = 0, saturation = 0;
    // Greys keep hue and saturation 0. The test also guards both divisions: the saturation's
    // divisor is 0 only for black and white, where d is 0 as well.
    if (d > 0) {
        saturation = round_half_up(100 * d, 255 - std::abs(high + low - 255));
        int sixths;  // 60 x hue, over d
        if (high == r) sixths = g - b;
        else if (high == g) sixths = 2 * d + b - r;
        else sixths = 4 * d + r - g;
        // Reds leaning to blue come out negative and are moved up a full turn. Red 255, green 0,
        // blue 1 gives -1, then 1529, which rounds to 360; the remainder below turns that into 0.
        if (sixths < 0) sixths += 6 * d;
        hue = round_half_up(std::int64_t(60) * sixths, d) % 360;
    }
    return L"hsl(" + std::to_wstring(hue) + L", " + std::to_wstring(saturation) + L"%, " + std::to_wstring(lightness) +
           L"%)";
}

std::wstring decimal_form(colorref colour) {
    return std::to_wstring(red_of(colour)) + L", " + std::to_wstring(green_of(colour)) + L", " +
           std::to_wstring(blue_of(colour));
}

std::wstring hex_form(colorref colour) { return L"0x" + html_of(colour, html_upper); }

std::wstring float_form(colorref colour) {
    std::wstring out;
    for (int channel : {red_of(colour), green_of(colour), blue_of(colour)}) {
        // Channel 10 gives 39, padded to "0.039"; 255 gives 1000, which the division splits into
        // "1.000".
        const int thousandths = round_half_up(1000 * channel, 255);
        const std::wstring digits = std::to_wstring(thousandths % 1000);
        if (!out.empty()) out += L", ";
        out += std::to_wstring(thousandths / 1000) + L"." + std::wstring(3 - digits.size(), L'0') + digits;
    }
    return out;
}

std::wstring cielab_form(colorref colour) {
    const cielab lab = cielab_of(colour);
    return L"CIELAB(" + one_decimal(lab.l) + L", " + one_decimal(lab.a) + L", " + one_decimal(lab.b) + L")";
}

std::vector<copy_as_item> copy_as_items(colorref colour, int first_format, const shown_fields& fields) {
    colour &= 0xFFFFFF;
    const int first = shown_html_format(first_format);
    std::vector<copy_as_item> items;
    items.push_back(text_item(html_of(colour, first)));
    items.back().is_default = true;
    // Goes over all the formats, the first one included; the comparison drops that repeat. It also
    // drops a code without letters, such as 112233, whose upper and lower case forms are the same.
    for (int format = html_upper_hash; format <= html_lower; ++format) {
        const std::wstring code = html_of(colour, format);
        bool above = false;
        for (const copy_as_item& item : items) above = above || item.copied == code;
        if (!above) items.push_back(text_item(code));
    }
    items.push_back({true, false, L"", L""});

    // Items 7 and 8 are the value fields' own texts for this colour.
    value_slots slots;
    // A scratch record and scratch slots, so building the menu leaves the panel's own texts alone.
    // The black generation rule must be set before refresh_fields, which works out the cmyk
    // values.
    color_record record;
    record.black_generation = fields.black_generation;
    refresh_fields(slots, record, colour, fields.hsb, first);
    items.push_back(text_item(rgb_form(colour)));
    items.push_back(text_item(hsl_form(colour)));
    items.push_back(text_item(L"hsb(" + slots[slot_hue] + L", " + slots[slot_saturation] + L"%, " +
                              slots[slot_brightness] + L"%)"));
    items.push_back(text_item(L"cmyk(" + slots[slot_cyan] + L"%, " + slots[slot_magenta] + L"%, " +
                              slots[slot_yellow] + L"%, " + slots[slot_black] + L"%)"));
    items.push_back(text_item(decimal_form(colour)));
    items.push_back(text_item(hex_form(colour)));
    items.push_back(text_item(float_form(colour)));
    items.push_back(text_item(cielab_form(colour)));
    items.push_back({true, false, L"", L""});

    const named_match match = nearest_named_colour(colour);
    copy_as_item named = text_item(widen(match.name));
    // Only the shown text changes; the copied one remains the bare name.
    if (!match.exact) named.shown = nearest_name_text(match) + L" (" + html_of(match.value, first) + L")";
    items.push_back(named);
    return items;
}

}  // namespace corvelle
