/*
 * Keeps one colour in several forms that must agree. The packed colour is the source: each setter
 * works out a new one from its argument and, where needed, the stored channels, and then goes
 * through set_color, whose recompute rewrites the derived fields. Whether the common grey is moved
 * into black depends on a flag that recompute reads, so a setter has to change that flag before it
 * calls set_color. The free functions turn hue, saturation and brightness into a colour and the
 * hexadecimal digits into the text of a format.
 */
#include "panel/core/color_record.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>

namespace corvelle {

namespace {

constexpr double channel_fraction = 0.00392156862745098;  // 1/255
constexpr double percent = 0.01;

// Conversion toward zero; saturated at the int range (and NaN is 0) so that
// an out-of-contract value never becomes undefined behaviour.
int trunc_int(double x) {
    // Must come first: NaN fails both comparisons below and would reach the cast.
    if (std::isnan(x)) return 0;
    if (x <= double(INT_MIN)) return INT_MIN;
    if (x >= double(INT_MAX)) return INT_MAX;
    return int(x);
}

// The channel that a CMY percentage gives: trunc((1 - v*0.01)*255).
int channel_of_percent(double v) { return trunc_int((1 - v * percent) * 255); }

struct cmy { double c, m, y; };

// Step 4 of the recompute on percentages: the common grey k (a fraction)
// taken out, the rest in percent; k = 1 gives 0, 0, 0.
cmy split_black(double cyan, double magenta, double yellow, double& k) {
    const double c = cyan * percent, m = magenta * percent, y = yellow * percent;
    // The 1.0 in the list caps the grey at full black when all three inks are above 100.
    k = std::min({1.0, c, m, y});
    // Also keeps the divisions below from dividing by zero. With less grey, 100, 50, 50 has k =
    // 0.5 and becomes 100, 0, 0.
    if (k >= 1) return {0, 0, 0};
    return {(c - k) / (1 - k) * 100, (m - k) / (1 - k) * 100, (y - k) / (1 - k) * 100};
}

// Both halves are masked, so the index stays inside the sixteen digits for any `v`.
void append_hex_pair(std::wstring& out, int v) {
    static const wchar_t digits[] = L"0123456789abcdef";
    out += digits[v >> 4 & 0xF];
    out += digits[v & 0xF];
}

// One pair of the HTML text from `pos`, read as wcstol reads it.
int read_pair(const std::wstring& text, size_t pos) {
    // Needed before substr, which throws for a position beyond the end. A pair cut short to one
    // digit is read as that digit alone: "a" is 10, not 160.
    if (pos >= text.size()) return 0;
    const std::wstring pair = text.substr(pos, 2);
    return int(std::wcstol(pair.c_str(), nullptr, 16));
}

}  // namespace

void color_record::recompute() {
    const int r = red_of(color), g = green_of(color), b = blue_of(color);
    red = r;
    green = g;
    blue = b;
    // The pairs are appended, so the old digits have to go first.
    hex.clear();
    append_hex_pair(hex, r);
    append_hex_pair(hex, g);
    append_hex_pair(hex, b);
    cyan = (1 - red * channel_fraction) * 100;
    magenta = (1 - green * channel_fraction) * 100;
    yellow = (1 - blue * channel_fraction) * 100;
    // With the flag off, `black` is left alone; the plain CMY setters clear it themselves.
    if (black_generation) {
        double k;
        const cmy s = split_black(cyan, magenta, yellow, k);
        cyan = s.c;
        magenta = s.m;
        yellow = s.y;
        black = k * 100;
    }
}

void color_record::set_color(colorref c) {
    color = c;
    recompute();
}

// The two stored channels are whole numbers after a recompute, so truncating them loses nothing.
void color_record::set_red(int v) { set_color(make_colorref(v, trunc_int(green), trunc_int(blue))); }
void color_record::set_green(int v) { set_color(make_colorref(trunc_int(red), v, trunc_int(blue))); }
void color_record::set_blue(int v) { set_color(make_colorref(trunc_int(red), trunc_int(green), v)); }

// A C, M or Y entry: the colour of plain CMY, with black cleared.
void color_record::set_plain_cmy(double c, double m, double y) {
    const colorref next = make_colorref(channel_of_percent(c), channel_of_percent(m), channel_of_percent(y));
    black = 0;
    // Has to precede set_color, or recompute would move the common grey of the new colour back
    // into black.
    black_generation = false;
    set_color(next);
}

// The entry itself is not kept: 50 becomes the byte 127, from which recompute stores about 50.2.
void color_record::set_cyan(double v) { set_plain_cmy(v, magenta, yellow); }
void color_record::set_magenta(double v) { set_plain_cmy(cyan, v, yellow); }
void color_record::set_yellow(double v) { set_plain_cmy(cyan, magenta, v); }

void color_record::set_black(double v) {
    double ignored;
    // If the grey was already taken out, the smallest ink is 0 and the split changes nothing. The
    // old black is dropped, since `v` replaces it.
    const cmy s = split_black(cyan, magenta, yellow, ignored);
    const double k = v * percent;
    cyan = (k + (1 - k) * s.c * percent) * 100;
    magenta = (k + (1 - k) * s.m * percent) * 100;
    yellow = (k + (1 - k) * s.y * percent) * 100;
    black_generation = true;
    set_color(make_colorref(channel_of_percent(cyan), channel_of_percent(magenta), channel_of_percent(yellow)));
}

void color_record::set_html(const std::wstring& text) {
    const size_t start = !text.empty() && text[0] == L'#' ? 1 : 0;
    // A second '#' is not skipped: it makes the first pair read as 0.
    set_color(make_colorref(read_pair(text, start), read_pair(text, start + 2), read_pair(text, start + 4)));
}

colorref colour_of_hsb(int degrees, int saturation, int brightness) {
    const double s = std::clamp(saturation, 0, 100) * percent, v = std::clamp(brightness, 0, 100) * percent;
    const auto byte = [](double x) { return int(std::floor(x * 255.0 + 0.5)); };
    // Without saturation the colour is grey and the hue has no effect.
    if (s == 0.0) return make_colorref(byte(v), byte(v), byte(v));
    // Hue 90 gives 1.5, that is sector 1 and half way through it. The clamp to 359 keeps the whole
    // part at 5 or less.
    const double sector = std::clamp(degrees, 0, 359) * 0.016666666666666666;  // nearest double to 1/60
    double whole;
    const double f = std::modf(sector, &whole);
    // `w` is the largest channel and `p` the smallest; `q` falls and `t` rises between them across
    // the sector.
    const int p = byte(v * (1.0 - s)), q = byte(v * (1.0 - s * f)), t = byte(v * (1.0 - s * (1.0 - f))), w = byte(v);
    switch (int(whole)) {
        case 1: return make_colorref(q, w, p);
        case 2: return make_colorref(p, w, t);
        case 3: return make_colorref(p, q, w);
        case 4: return make_colorref(t, p, w);
        case 5: return make_colorref(w, p, q);
        default: return make_colorref(w, t, p);
    }
}

std::optional<std::wstring> html_code(const color_record& record, int htmlformat) {
    switch (htmlformat) {
    case html_upper_hash: return fold_html_case(L"#" + record.hex, htmlformat);
    case html_upper: return fold_html_case(record.hex, htmlformat);
    // recompute writes lower case digits, so no folding is needed.
    case html_lower_hash: return L"#" + record.hex;
    case html_lower: return record.hex;
    default: return std::nullopt;
    }
}

std::wstring fold_html_case(const std::wstring& text, int htmlformat) {
    std::wstring out = text;
    if (htmlformat == html_upper_hash || htmlformat == html_upper) {
        for (wchar_t& ch : out)
            if (ch >= L'a' && ch <= L'z') ch = wchar_t(ch - L'a' + L'A');
    } else if (htmlformat == html_lower_hash || htmlformat == html_lower) {
        for (wchar_t& ch : out)
            if (ch >= L'A' && ch <= L'Z') ch = wchar_t(ch - L'A' + L'a');
    }
    return out;
}

std::wstring pad_html_code(const std::wstring& text, int htmlformat) {
    const bool with_hash = htmlformat == html_upper_hash || htmlformat == html_lower_hash;
    std::wstring out = text;
    if (with_hash && (out.empty() || out[0] != L'#')) out.insert(0, 1, L'#');
    const size_t length = with_hash ? 7 : 6;
    // The '#' is already in place and counts towards the length: "ab" becomes "#ab0000" in format
    // 0 and "ab0000" in format 1.
    if (out.size() < length) out.append(length - out.size(), L'0');
    return out;
}

}  // namespace corvelle
