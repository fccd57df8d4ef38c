// What the library's controls tell a screen reader, as plain text: the
// slider's and picker's names and values in the units the program's
// fields show (whole degrees, whole percent, channels 0..255), and the
// well's HTML code with the nearest named colour. Texts are built in
// place, without the heap: string code would grow the library by a tenth.
#pragma once
#include "tessel/core/color_model.h"

#include <cstddef>

namespace tessel {

// A short ASCII text; what goes past its capacity is cut.
class short_text {
public:
    static constexpr int capacity = 95;
    short_text& operator<<(const char* text);
    short_text& operator<<(int value);
    const char* c_str() const { return chars_; }
    int size() const { return length_; }

private:
    char chars_[capacity + 1] = {};
    int length_ = 0;
};

// The channel a slider of that mode shows: "Hue", "Saturation",
// "Brightness", "Red", "Green", "Blue", "Lightness"; "Slider" for the
// plain slider and any other mode. MODE_INVERTED is ignored.
const char* slider_channel_name(int mode);

// A slider's value (TSM_GETVALUE) in its mode's units: hue in whole
// degrees, the percentages in whole percent, the channels and the plain
// slider as they are.
short_text slider_value_text(int mode, int value);

// The names of the picker, well and gradient when their windows have no text.
constexpr const char* picker_default_name = "Color field";
constexpr const char* well_default_name = "Color";
constexpr const char* gradient_default_name = "Gradient";

// The two components the picker's field sets, e.g. "Saturation 96,
// brightness 100"; empty for a mode outside 0..8.
short_text picker_value_text(int mode, const components& c);

// "#1E90FF, DodgerBlue" for a named colour, "#1E90FE, about DodgerBlue"
// for any other.
short_text well_value_text(colorref c);

}  // namespace tessel
