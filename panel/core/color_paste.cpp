/*
 * Reads a whole pasted text as one colour, in integer arithmetic only, so that rounding never
 * depends on floating point. The trimmed text is tried as a hexadecimal code, then as a colour
 * name, then as a bare triple if it starts with a digit, and last as a name with parentheses. The
 * last two share one number parser, which hands on values in thousandths with a note of how each
 * was written. The readers of that list check count, notation and range before computing, since
 * the colour formulas rely on bounded values that are not negative.
 */
#include "panel/core/color_paste.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "tessel/core/named_colors.h"

namespace corvelle {

namespace {

using i64 = std::int64_t;

// Values are read in thousandths: a percent of 100 is 100000.
constexpr i64 unit = 1000;
constexpr i64 full_percent = 100 * unit;

bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool line_space(wchar_t c) { return blank(c) || c == L'\r' || c == L'\n'; }
bool digit(wchar_t c) { return c >= L'0' && c <= L'9'; }
wchar_t lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

// Anything but a hexadecimal digit gives -1, which six_digits recognises by its sign.
int hex_digit(wchar_t c) {
    if (digit(c)) return c - L'0';
    c = lower(c);
    return c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
}

// n / d rounded half up, for n >= 0 and d > 0.
int round_half_up(i64 n, i64 d) { return int((2 * n + d) / (2 * d)); }

// The lengths are compared first, so the loop cannot index past the end of `ascii`. Only A to Z
// are folded, whatever the locale.
bool equal_ignoring_case(const std::wstring& text, const char* ascii) {
    if (text.size() != std::strlen(ascii)) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != lower(wchar_t(ascii[i]))) return false;
    return true;
}

// Exactly six hexadecimal digits, red first.
std::optional<colorref> six_digits(const std::wstring& text) {
    if (text.size() != 6) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hex_digit(text[i])) < 0) return std::nullopt;
    // The first digit of a pair counts sixteen: "80" gives 8 * 16 + 0 = 128.
    return make_colorref(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

struct value {
    i64 thousandths;
    bool percent;
    bool point;
};

// A list of values parted by commas or by blanks alone; nothing for any
// other text.
std::optional<std::vector<value>> values_of(const std::wstring& text) {
    std::vector<value> values;
    // Stays unknown until the first separator has been read; from then on each later separator
    // must be of the same kind.
    enum class parting { unknown, comma, blanks } parted = parting::unknown;
    std::size_t i = 0;
    // The answer tells whether a blank was passed, which is what lets the loop accept "10% 20%"
    // and refuse "10%20%".
    const auto skip_blanks = [&] {
        const std::size_t from = i;
        while (i < text.size() && blank(text[i])) ++i;
        return i > from;
    };
    skip_blanks();
    for (;;) {
        value v{0, false, false};
        int whole = 0, fraction = 0;
        for (; i < text.size() && digit(text[i]); ++i, ++whole) v.thousandths = v.thousandths * 10 + (text[i] - L'0');
        // At least one digit must stand before the point, so ".5" and "-1" end here. So does a
        // trailing comma, after which the next value has no digits.
        if (whole == 0 || whole > 3) return std::nullopt;
        v.thousandths *= unit;
        if (i < text.size() && text[i] == L'.') {
            v.point = true;
            // The first digit after the point is worth 100 thousandths, the next 10, then 1:
            // ".375" adds 300 + 70 + 5. A fourth digit is refused before the scale, by then 0,
            // could be used.
            i64 scale = 100;
            for (++i; i < text.size() && digit(text[i]); ++i, ++fraction, scale /= 10) {
                if (fraction == 3) return std::nullopt;
                v.thousandths += (text[i] - L'0') * scale;
            }
            if (fraction == 0) return std::nullopt;
        }
        if (i < text.size() && text[i] == L'%') {
            v.percent = true;
            ++i;
        }
        values.push_back(v);
        // Kept for the test below, since blanks may come before a comma, act as the separator
        // themselves or merely end the text.
        const bool blanks = skip_blanks();
        // The only successful way out, reached after a push, so a returned list holds at least one
        // value.
        if (i == text.size()) return values;
        parting here = parting::blanks;
        if (text[i] == L',') {
            here = parting::comma;
            ++i;
            skip_blanks();
        } else if (!blanks) {
            return std::nullopt;
        }
        // "1, 2 3" fails here: the first separator was a comma, the second is blanks alone.
        if (parted != parting::unknown && parted != here) return std::nullopt;
        parted = here;
    }
}

// Only the upper bound needs a test, as the parser reads no sign. An empty list would pass, so the
// callers check the count themselves.
bool all(const std::vector<value>& values, bool percent, i64 largest) {
    for (const value& v : values)
        if (v.percent != percent || v.thousandths > largest) return false;
    return true;
}

std::optional<colorref> rgb_of(const std::vector<value>& v) {
    if (v.size() != 3) return std::nullopt;
    int c[3];
    // Either every value is a percent or none is; a mixture fails both tests. 50% gives 255 *
    // 50000 / 100000 = 127.5, which rounds to 128.
    if (all(v, true, full_percent)) {
        for (int k = 0; k < 3; ++k) c[k] = round_half_up(255 * v[k].thousandths, full_percent);
    } else if (all(v, false, 255 * unit)) {
        for (int k = 0; k < 3; ++k) c[k] = round_half_up(v[k].thousandths, unit);
    } else {
        return std::nullopt;
    }
    return make_colorref(c[0], c[1], c[2]);
}

// Hue in thousandths of a degree, the other two in thousandths of a
// percent; nothing when any is out of range or written otherwise.
bool hue_and_percents(const std::vector<value>& v) {
    return v.size() == 3 && !v[0].percent && v[0].thousandths <= 360 * unit &&
           all({v[1], v[2]}, true, full_percent);
}

// The sector of a hue (0..5, 360 as 0) and its place in it (0..59999).
void sector_of(i64 hue, int& sector, i64& within) {
    hue %= 360 * unit;
    // Hue 200 is 200000 thousandths: sector 3, with 20000 left over as the place in it.
    sector = int(hue / (60 * unit));
    within = hue % (60 * unit);
}

// Channels of a sector from the largest, the smallest, the rising and the
// falling part, as hsv and hsl both place them.
colorref by_sector(int sector, int high, int low, int rising, int falling) {
    // Neighbouring sectors share the colour at their border: the rising part starts at the
    // smallest and the falling part at the largest. The default is sector 5, as sector_of gives
    // nothing above it.
    switch (sector) {
        case 0: return make_colorref(high, rising, low);
        case 1: return make_colorref(falling, high, low);
        case 2: return make_colorref(low, high, rising);
        case 3: return make_colorref(low, falling, high);
        case 4: return make_colorref(rising, low, high);
        default: return make_colorref(high, low, falling);
    }
}

std::optional<colorref> hsb_of(const std::vector<value>& v) {
    if (!hue_and_percents(v)) return std::nullopt;
    int sector;
    i64 f;
    sector_of(v[0].thousandths, sector, f);
    const i64 s = v[1].thousandths, b = v[2].thousandths, sixty = 60 * unit;
    // Each channel is 255 x b x (1 - s x part), over 100% x 100% x 60 degrees.
    const i64 den = full_percent * full_percent * sixty;
    // `taken` is the share of the saturation removed from the channel, 0 for the largest and
    // `sixty` for the smallest. The numerator is at most 255 * 6e14, about 1.5e17, so it still
    // fits 64 bits when round_half_up doubles it.
    const auto channel = [&](i64 taken) { return round_half_up(255 * b * (full_percent * sixty - s * taken), den); };
    return by_sector(sector, channel(0), channel(sixty), channel(sixty - f), channel(f));
}

std::optional<colorref> hsl_of(const std::vector<value>& v) {
    if (!hue_and_percents(v)) return std::nullopt;
    int sector;
    i64 f;
    sector_of(v[0].thousandths, sector, f);
    const i64 s = v[1].thousandths, l = v[2].thousandths, sixty = 60 * unit;
    // Twice the lightness less 100%, so its distance from 0 tells how far the lightness is from
    // the middle, where the chroma can be greatest.
    const i64 two_l = 2 * l - full_percent;
    // Chroma (1 - |2l - 1|) x s over 100% x 100%; everything below is over
    // den = that x 60 degrees x 2, so the half chroma is whole too.
    const i64 chroma = (full_percent - (two_l < 0 ? -two_l : two_l)) * s;
    const i64 den = full_percent * full_percent * sixty * 2;
    // Cannot fall below zero, because half the chroma never exceeds the lightness. For hsl(120,
    // 100%, 25%) the chroma is 5e9 and both terms are 3e14, so the base is 0.
    const i64 base = l * full_percent * sixty * 2 - chroma * sixty;  // l - chroma / 2
    // In the same example the largest channel is 255 * 6e14 / 1.2e15 = 127.5, which rounds to 128.
    const auto channel = [&](i64 part) { return round_half_up(255 * (base + chroma * part * 2), den); };
    // part of the chroma in sixtieths: all, none, rising f, falling 60 - f.
    return by_sector(sector, channel(sixty), channel(0), channel(f), channel(sixty - f));
}

std::optional<colorref> cmyk_of(const std::vector<value>& v) {
    if (v.size() != 4 || !all(v, true, full_percent)) return std::nullopt;
    // `k` is the light that black lets through, and it scales all three channels alike. With no
    // other ink, 50% black gives 255 * 0.5 = 127.5, so 128 in each.
    const i64 k = full_percent - v[3].thousandths, den = full_percent * full_percent;
    const auto channel = [&](const value& c) { return round_half_up(255 * (full_percent - c.thousandths) * k, den); };
    return make_colorref(channel(v[0]), channel(v[1]), channel(v[2]));
}

// "r, g, b" whole, or fractions each with a point.
std::optional<colorref> triple_of(const std::vector<value>& v) {
    if (v.size() != 3 || !all(v, false, 255 * unit)) return std::nullopt;
    // The first value decides for all three: "1 0 0" is a nearly black red of 1, "1.0 0.0 0.0" is
    // full red, and "1.0 0 0" is refused.
    const bool fractions = v[0].point;
    for (const value& x : v)
        if (x.point != fractions) return std::nullopt;
    int c[3];
    for (int k = 0; k < 3; ++k) {
        // The check above lets values up to 255 through, so a fraction such as 1.5 has to be
        // stopped here.
        if (fractions && v[k].thousandths > unit) return std::nullopt;
        c[k] = fractions ? round_half_up(255 * v[k].thousandths, unit) : int(v[k].thousandths / unit);
    }
    return make_colorref(c[0], c[1], c[2]);
}

std::optional<colorref> function_form(const std::wstring& text) {
    const std::size_t open = text.find(L'(');
    if (open == std::wstring::npos || text.back() != L')') return std::nullopt;
    // The last character is ')' and so lies after `open`, which keeps the length from wrapping
    // below zero. The name is not trimmed: "rgb (1, 2, 3)" is refused for the blank in it.
    const std::wstring name = text.substr(0, open), inside = text.substr(open + 1, text.size() - open - 2);
    const auto values = values_of(inside);
    if (!values) return std::nullopt;
    if (equal_ignoring_case(name, "rgb")) return rgb_of(*values);
    if (equal_ignoring_case(name, "hsl")) return hsl_of(*values);
    if (equal_ignoring_case(name, "hsb")) return hsb_of(*values);
    if (equal_ignoring_case(name, "cmyk")) return cmyk_of(*values);
    return std::nullopt;
}

}  // namespace

std::optional<colorref> colour_of_pasted_text(const std::wstring& pasted) {
    std::size_t first = 0, end = pasted.size();
    while (first < end && line_space(pasted[first])) ++first;
    while (end > first && line_space(pasted[end - 1])) --end;
    const std::wstring text = pasted.substr(first, end - first);
    if (text.empty()) return std::nullopt;

    // Comes before the number forms, so that six decimal digits such as "102030" are read as a
    // code. A failure is not final here, since the text may still be a name.
    if (const auto code = six_digits(text[0] == L'#' ? text.substr(1) : text)) return code;
    if (text.size() == 8 && text[0] == L'0' && lower(text[1]) == L'x') return six_digits(text.substr(2));
    for (const tessel::named_colour& named : tessel::named_colours())
        if (equal_ignoring_case(text, named.name)) return colorref(named.value);
    // No function name starts with a digit, so the triple's answer is final.
    if (digit(text[0])) {
        const auto values = values_of(text);
        return values ? triple_of(*values) : std::nullopt;
    }
    return function_form(text);
}

}  // namespace corvelle
