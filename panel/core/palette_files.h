// The recent colours saved as a palette file, newest first: UTF-8 text
// with CRLF line ends, the codes as "#RRGGBB".
#pragma once
#include <array>
#include <string>
#include <vector>

#include "panel/core/color_record.h"

namespace corvelle {

enum class palette_file_format { gpl, css, txt };

// What the Save dialog offers, in its order.
struct palette_file_kind {
    palette_file_format format;
    const wchar_t* filter_name;  // "GIMP palette (*.gpl)"
    const wchar_t* extension;    // "gpl"
};
const std::array<palette_file_kind, 3>& palette_file_kinds();

// The file's bytes:
//  - gpl: "GIMP Palette", "Name: Corvelle", "Columns: 1", "#", then a line
//    a colour: the channels right-aligned in three places, parted by a
//    space, a tab and the code (" 10 128 255\t#0A80FF");
//  - css: ":root {", "  --color-1: #0A80FF;" and on, "}";
//  - txt: one code a line.
std::string palette_file_text(palette_file_format format, const std::vector<colorref>& colours);

}  // namespace corvelle
