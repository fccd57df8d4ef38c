// A pasted text read as a colour, when the whole of it (less surrounding
// spaces, tabs and line breaks) is one of the forms the Copy-as menu
// writes. Anything else gives nothing and leaves the paste to the typing
// rules.
#pragma once
#include <optional>
#include <string>

#include "panel/core/color_record.h"

namespace corvelle {

// Read, with letters in any case:
//  - the HTML code: six hexadecimal digits, with or without '#' (no
//    three-digit shorthand); "0x" and six digits;
//  - rgb(r, g, b) with whole or decimal channels 0..255, or all three in
//    percent 0..100%;
//  - hsl(h, s%, l%) and hsb(h, s%, b%) with h 0..360 and percent 0..100;
//    cmyk(c%, m%, y%, k%);
//  - a bare triple "r, g, b" of whole channels 0..255, or of fractions
//    0..1 each written with a decimal point;
//  - any of the 140 colour names.
// Numbers have at most three digits before and three after the point, no
// sign. Inside the parentheses and in a triple the values are parted by
// commas (blanks around them allowed) or by blanks alone, the same way
// throughout. Values that are not whole channels go to the nearest RGB,
// computed exactly, halves up (hsl(120, 100%, 25%) is #008000).
// CIELAB(...) is not read: going back from it is not exact. Anything out
// of range, incomplete or followed by more text gives nothing.
std::optional<colorref> colour_of_pasted_text(const std::wstring& text);

}  // namespace corvelle
