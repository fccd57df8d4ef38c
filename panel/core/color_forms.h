// The Copy-as menu of one colour: the colour in every text form the
// program copies, in menu order, and the nearest of the named colours.
// Each item's shown text is what it copies, except the named colour,
// which shows how near it is and copies the name alone.
#pragma once
#include <string>
#include <vector>

#include "panel/core/color_record.h"
#include "panel/core/value_slots.h"
#include "tessel/core/named_colors.h"

namespace corvelle {

// CIE L*a*b* under D65, as the library computes it for its named colours.
using tessel::cielab;
using tessel::cielab_of;

// The named colour nearest by the distance in L*a*b* (CIE76), the first in
// the table's alphabetical order among equally near ones; an equal colour
// is at distance 0, so exact is then true.
struct named_match {
    const char* name;  // spelled as the table spells it
    colorref value;
    bool exact;
};
named_match nearest_named_colour(colorref colour);

// "DodgerBlue" for a named colour, else "≈ RoyalBlue": the status bar's
// name of a colour.
std::wstring nearest_name_text(const named_match& match);

// What the value fields show for the colour, which items 7 and 8 copy:
// the picker field's answers to TSM_GETHUE, TSM_GETSATURATION and
// TSM_GETBRIGHTNESS (the window side asks it, as the value panel does),
// and the record's black generation rule (true unless the last entry was a
// C, M or Y value).
struct shown_fields {
    picker_hsb hsb;
    bool black_generation = true;
};

struct copy_as_item {
    bool separator = false;
    bool is_default = false;  // the menu's default item (the first)
    std::wstring shown;       // the menu text
    std::wstring copied;      // the clipboard text
};

// The menu for `colour` (its low three bytes): the code in `first_format`
// (the options' `htmlformat`, any number outside 0..3 read as 0; the
// full-screen toolbar passes 0, as its button copies "#RRGGBB") as the
// default item; the other three HTML formats in format order, each left
// out when its text is already above; a separator; rgb(), hsl(), hsb(),
// cmyk(), the decimal triple, the 0x code, the fractions, CIELAB(); a
// separator; the nearest named colour, shown as "Name" when exact, else
// as "≈ Name (code)" with the code in the first item's format.
// Separators have empty texts.
std::vector<copy_as_item> copy_as_items(colorref colour, int first_format, const shown_fields& fields);

// The single forms, as the items above write them (for red 10, green 128,
// blue 255).
std::wstring rgb_form(colorref colour);      // "rgb(10, 128, 255)"
std::wstring hsl_form(colorref colour);      // "hsl(211, 100%, 52%)": exact, each half up, hue 360 as 0
std::wstring decimal_form(colorref colour);  // "10, 128, 255"
std::wstring hex_form(colorref colour);      // "0x0A80FF"
std::wstring float_form(colorref colour);    // "0.039, 0.502, 1.000": exact, half up
std::wstring cielab_form(colorref colour);   // "CIELAB(54.8, 19.0, -70.8)": half away from zero, never "-0.0"

}  // namespace corvelle
