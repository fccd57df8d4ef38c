// The colour record of the value panel: one colour with its RGB,
// CMYK and hexadecimal forms, the setters the value fields call, and the
// HTML colour code in the four text formats. No window system here: the
// arithmetic is in double with fixed constants, so every build gives
// the same bits (the i686 build uses SSE2).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace corvelle {

// A colour as 0x00BBGGRR (red in the low byte), the COLORREF of every
// message to the colour controls.
using colorref = std::uint32_t;

// Each channel is cut to its low byte, as the RGB macro's BYTE casts do.
constexpr colorref make_colorref(int r, int g, int b) {
    return colorref(r & 0xFF) | colorref(g & 0xFF) << 8 | colorref(b & 0xFF) << 16;
}
constexpr int red_of(colorref c) { return int(c & 0xFF); }
constexpr int green_of(colorref c) { return int(c >> 8 & 0xFF); }
constexpr int blue_of(colorref c) { return int(c >> 16 & 0xFF); }

// The values of `htmlformat` that have a code (the settings keep any other
// integer too; see html_code and pad_html_code for what those do).
constexpr int html_upper_hash = 0;  // "#AABBCC"
constexpr int html_upper = 1;       // "AABBCC"
constexpr int html_lower_hash = 2;  // "#aabbcc"
constexpr int html_lower = 3;       // "aabbcc"

// The format the value panel shows, types and copies for a stored
// `htmlformat`: 0 to 3 as they are, any other number as 0. The settings
// keep the number as stored; only the panel reads it this way.
constexpr int shown_html_format(int htmlformat) {
    return htmlformat >= html_upper_hash && htmlformat <= html_lower ? htmlformat : html_upper_hash;
}

struct color_record {
    colorref color = 0;
    // 0 to 255, equal to the colour's bytes after a recompute.
    double red = 0, green = 0, blue = 0;
    // Percent, 0 to 100.
    double cyan = 0, magenta = 0, yellow = 0, black = 0;
    // Six lowercase hexadecimal digits, two per channel, red first. Empty
    // until the first recompute, as at the bar's creation.
    std::wstring hex;
    // true: cyan, magenta and yellow are shown with their common grey moved
    // into black. false: plain CMY, and black keeps the value last set (0
    // after a C, M or Y entry). true at start; the C, M and Y setters make
    // it false, the black setter and the validation of every field other
    // than C, M, Y, K (sets_black_generation, field_validation.h) true.
    bool black_generation = true;

    // Recompute every other field from `color`.
    void recompute();
    // color = c, then recompute.
    void set_color(colorref c);

    // Each setter ends with a recompute. Values outside the fields' ranges
    // (0..255, 0..100) are not expected; a channel that comes out of range
    // is cut to its low byte like the others.
    void set_red(int v);    // red byte = v; green, blue = trunc of the stored values
    void set_green(int v);  // likewise
    void set_blue(int v);   // likewise
    // red = trunc((1 - v*0.01)*255), green and blue from the stored magenta
    // and yellow the same way; black = 0, black_generation = false.
    void set_cyan(double v);
    void set_magenta(double v);  // as cyan, v in the green channel
    void set_yellow(double v);   // as cyan, v in the blue channel
    // Split the stored cyan, magenta, yellow (read as CMY) by the black
    // generation rule into c', m', y'; with k = v*0.01 each becomes
    // (k + (1-k)*c'*0.01)*100 and gives its channel as the C setters do;
    // black_generation = true.
    void set_black(double v);
    // HTML text: skip one leading '#'; the next six characters are three
    // pairs, each read by wcstol in base 16 (hexadecimal digits up to the
    // first other character; none, or a pair past the end of the text,
    // gives 0): red, green, blue.
    void set_html(const std::wstring& text);

private:
    void set_plain_cmy(double c, double m, double y);
};

// The colour of whole hue degrees (0..359) and saturation and brightness
// percent (0..100), each channel rounded to the nearest byte: what the
// picker field makes of such values in its red, green and blue modes.
colorref colour_of_hsb(int degrees, int saturation, int brightness);

// The record's code in format 0 to 3: "#" + hex for 0 and 2, hex alone for
// 1 and 3; upper case for 0 and 1, lower case for 2 and 3. Nothing for any
// other format (the refresh then leaves the HTML slot alone).
std::optional<std::wstring> html_code(const color_record& record, int htmlformat);

// Case folding of a typed HTML text: upper case for formats 0 and 1, lower
// case for 2 and 3, unchanged for other values. ASCII letters only: a text
// that matters holds hexadecimal digits and '#'; other characters never
// match the pattern, whatever their case.
std::wstring fold_html_case(const std::wstring& text, int htmlformat);

// Used before comparing and parsing, never shown. Formats 0 and 2: '#' in
// front when the text does not begin with one, then '0's appended up to 7
// characters. Every other format (1, 3 and values outside 0..3, the way
// validation treats formats without '#'): nothing in front, '0's up to 6
// characters. A longer text is not shortened.
std::wstring pad_html_code(const std::wstring& text, int htmlformat);

}  // namespace corvelle
