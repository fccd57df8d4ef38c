/*
 * Turns a list of colours into the text of a palette file in one of three formats.
 * palette_file_text writes any heading the format has, then a line for each colour in the order
 * given, then any closing line. It touches no file; the caller saves the returned bytes.
 */
#include "panel/core/palette_files.h"

namespace corvelle {

namespace {

std::string code_of(colorref colour) {
    static const char digits[] = "0123456789ABCDEF";
    std::string code = "#";
    for (int channel : {red_of(colour), green_of(colour), blue_of(colour)}) {
        // High four bits first: 0x0A gives "0", then "A".
        code += digits[channel >> 4];
        code += digits[channel & 0xF];
    }
    return code;
}

std::string three_places(int v) {
    const std::string digits = std::to_string(v);
    // Needs at most three digits, since 3 - size is unsigned and would wrap; a channel's 0 to 255
    // fits. 10 becomes " 10".
    return std::string(3 - digits.size(), ' ') + digits;
}

}  // namespace

const std::array<palette_file_kind, 3>& palette_file_kinds() {
    static const std::array<palette_file_kind, 3> kinds = {{
        {palette_file_format::gpl, L"GIMP palette (*.gpl)", L"gpl"},
        {palette_file_format::css, L"CSS custom properties (*.css)", L"css"},
        {palette_file_format::txt, L"Text, one code a line (*.txt)", L"txt"},
    }};
    return kinds;
}

std::string palette_file_text(palette_file_format format, const std::vector<colorref>& colours) {
    const std::string crlf = "\r\n";
    std::string text;
    if (format == palette_file_format::gpl) text = "GIMP Palette" + crlf + "Name: Corvelle" + crlf + "Columns: 1" + crlf + "#" + crlf;
    if (format == palette_file_format::css) text = ":root {" + crlf;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        const colorref c = colours[k] & 0xFFFFFF;
        switch (format) {
            case palette_file_format::gpl:
                text += three_places(red_of(c)) + " " + three_places(green_of(c)) + " " + three_places(blue_of(c)) + "\t" +
                        code_of(c) + crlf;
                break;
            // Names count from 1, so index 0 becomes --color-1.
            case palette_file_format::css: text += "  --color-" + std::to_string(k + 1) + ": " + code_of(c) + ";" + crlf; break;
            case palette_file_format::txt: text += code_of(c) + crlf; break;
        }
    }
    if (format == palette_file_format::css) text += "}" + crlf;
    return text;
}

}  // namespace corvelle
