// The 140 CSS named colours, in alphabetical order of their names: the
// library's built-in palette, and the names the program gives colours. A
// library of its own with no other dependency, so that the program's
// core links this one table without the rest of the library.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace tessel {

struct named_colour {
    const char* name;     // spelled as the published list spells it, e.g. "DodgerBlue"
    std::uint32_t value;  // COLORREF, 0x00BBGGRR
};
constexpr std::size_t named_colour_count = 140;
const std::array<named_colour, named_colour_count>& named_colours();

}  // namespace tessel
