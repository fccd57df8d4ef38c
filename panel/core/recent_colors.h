// The colours the user took last: at most 16 distinct ones, newest
// first, and their keys in the settings file's own section "recent"
// (color0 to color15, each "#RRGGBB"). The file itself is the window
// side's: it hands the section over as key and value pairs and writes
// back the pairs it is given, replacing the whole section.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "panel/core/color_record.h"

namespace corvelle {

constexpr const wchar_t* recent_section = L"recent";

class recent_colors {
public:
    static constexpr std::size_t capacity = 16;

    // The colour (its low three bytes) to the front; one already in the
    // list moves there, and the oldest drops off past 16.
    void take(colorref colour);
    void clear() { colours_.clear(); }
    const std::vector<colorref>& colours() const { return colours_; }  // newest first

private:
    std::vector<colorref> colours_;
};

using ini_pair = std::pair<std::wstring, std::wstring>;  // key, value

// Leniently, from the section's pairs in file order: keys "color0" to
// "color15" in any letter case (the first of a repeated key counts; a key
// of another spelling, such as "color16" or "color01", is dropped), values
// '#' and six hexadecimal digits in either case, blanks around them
// allowed. The colours come in the order of their key numbers; invalid
// values and colours already taken from a lower number are dropped.
recent_colors recent_from_pairs(const std::vector<ini_pair>& pairs);

// The section as written: "color0" = "#0A80FF" and so on, one key a
// colour in list order, upper case; none for an empty list.
std::vector<ini_pair> recent_pairs(const recent_colors& list);

}  // namespace corvelle
