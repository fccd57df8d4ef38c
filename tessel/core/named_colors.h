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

// CIE L*a*b* of a COLORREF: sRGB decoded (linear below 0.04045), the sRGB
// to XYZ matrix, D65 white (0.95047, 1, 1.08883), the cube-root curve with
// its linear part below (6/29)^3. In double.
struct cielab {
    double l, a, b;
};
cielab cielab_of(std::uint32_t colour);

// The index in named_colours() of the colour nearest to `colour` by the
// distance in L*a*b* (CIE76), the first in the table's order among equally
// near ones.
std::size_t nearest_named_index(std::uint32_t colour);

}  // namespace tessel
