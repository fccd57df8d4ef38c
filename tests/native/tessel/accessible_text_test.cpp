// What the controls tell a screen reader: channel names, values in the
// fields' units, the field's pair of components, the well's code and the
// nearest named colour, which must be the one the program names.
#include "tessel/core/accessible_text.h"

#include "panel/core/color_forms.h"
#include "tessel/core/named_colors.h"
#include "tessel/tessel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tessel {
namespace {

TEST(accessible_text, SliderNamesAndValuesFollowTheModeAndIgnoreInversion) {
    struct row {
        int mode, value;
        const char *name, *text;
    };
    // Tenths and thousandths are both divided by 10 with halves going up: 2094 gives 209, 2096
    // gives 210 and 505 gives 51. The inversion flag changes neither name nor number, so inverted
    // green at 255 still reads 255. A plain or unknown mode passes the number through, even the
    // smallest int, which has no positive counterpart.
    const row rows[] = {
        {MODE_RED, 0, "Red", "0"},
        {MODE_GREEN | MODE_INVERTED, 255, "Green", "255"},
        {MODE_BLUE, 128, "Blue", "128"},
        {MODE_HUE, 0, "Hue", "0"},
        {MODE_HUE, 2096, "Hue", "210"},   // tenths of a degree, half up
        {MODE_HUE, 2094, "Hue", "209"},
        {MODE_HUE, 3594, "Hue", "359"},
        {MODE_HUE, 3599, "Hue", "359"},   // never 360, as the field shows it
        {MODE_HSL_HUE, 1205, "Hue", "121"},
        {MODE_SATURATION, 1000, "Saturation", "100"},  // thousandths to percent
        {MODE_SATURATION, 884, "Saturation", "88"},
        {MODE_BRIGHTNESS | MODE_INVERTED, 5, "Brightness", "1"},
        {MODE_BRIGHTNESS, 4, "Brightness", "0"},
        {MODE_LIGHTNESS, 505, "Lightness", "51"},
        {MODE_HSL_SATURATION, 0, "Saturation", "0"},
        {MODE_PLAIN, 42, "Slider", "42"},
        {MODE_PLAIN, -7, "Slider", "-7"},
        {0x7F, 3, "Slider", "3"},
        {MODE_PLAIN, -2147483647 - 1, "Slider", "-2147483648"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.mode);
        SCOPED_TRACE(r.value);
        EXPECT_STREQ(slider_channel_name(r.mode), r.name);
        EXPECT_STREQ(slider_value_text(r.mode, r.value).c_str(), r.text);
    }
}

TEST(accessible_text, ThePickerTellsTheTwoComponentsItsFieldSets) {
    // The first component belongs to the slider, so 111 must appear in no text. 884 reads 88 both
    // as a hue in tenths of a degree and as thousandths, and 1000 reads 100 in the same way.
    const components c = {111, 884, 1000};
    struct row {
        int mode;
        const char* text;
    };
    const row rows[] = {
        {MODE_RED, "Blue 884, green 1000"},  // channels as they are
        {MODE_GREEN, "Blue 884, red 1000"},
        {MODE_BLUE, "Red 884, green 1000"},
        {MODE_HUE, "Saturation 88, brightness 100"},
        {MODE_SATURATION, "Hue 88, brightness 100"},
        {MODE_BRIGHTNESS, "Hue 88, saturation 100"},
        {MODE_HSL_HUE, "Saturation 88, lightness 100"},
        {MODE_LIGHTNESS, "Hue 88, saturation 100"},
        {MODE_HSL_SATURATION, "Hue 88, lightness 100"},
        {MODE_PLAIN, ""},
        {-1, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.mode);
        EXPECT_STREQ(picker_value_text(r.mode, c).c_str(), r.text);
    }
    // Each pair names what the picture's composition puts there.
    for (int mode = MODE_RED; mode <= MODE_BLUE; ++mode) {
        // Three different values make a swapped pair show: in MODE_RED, 20 must be told as blue
        // and 30 as green.
        const colorref colour = compose(mode, 10, 20, 30);
        // Copied into a std::string, because the returned text is a temporary that ends with this
        // statement.
        const std::string text = picker_value_text(mode, {10, 20, 30}).c_str();
        const int red = red_of(colour), green = green_of(colour), blue = blue_of(colour);
        const std::string expect[] = {"Blue " + std::to_string(blue) + ", green " + std::to_string(green),
                                      "Blue " + std::to_string(blue) + ", red " + std::to_string(red),
                                      "Red " + std::to_string(red) + ", green " + std::to_string(green)};
        // The array is indexed by the mode, so this relies on red, green and blue being 0, 1 and
        // 2.
        EXPECT_EQ(text, expect[mode]);
    }
}

TEST(accessible_text, AShortTextCutsWhatPassesItsCapacity) {
    short_text t;
    std::string whole;
    for (int i = 0; i < 30; ++i) {
        t << "abcd";
        whole += "abcd";
    }
    // By now 120 characters have been offered. These digits are not added to whole, so the test
    // also needs a capacity of at most 120.
    t << 12345;
    EXPECT_EQ(t.size(), short_text::capacity);
    EXPECT_EQ(std::string(t.c_str()), whole.substr(0, short_text::capacity));
}

TEST(accessible_text, TheWellTellsItsCodeAndTheNearestNameAsTheProgramNamesIt) {
    EXPECT_STREQ(well_value_text(0x00FF901E).c_str(), "#1E90FF, DodgerBlue");
    // Blue FE instead of FF is one step off the named colour, which is enough to bring in the word
    // about.
    EXPECT_STREQ(well_value_text(0x00FE901E).c_str(), "#1E90FE, about DodgerBlue");
    EXPECT_STREQ(well_value_text(0xFF000000).c_str(), "#000000, Black");  // the top byte is no colour
    EXPECT_STREQ(well_value_text(0x00FFFFFF).c_str(), "#FFFFFF, White");
    for (const named_colour& named : named_colours())
        EXPECT_EQ(std::string(well_value_text(named.value).c_str()).find("about"), std::string::npos) << named.name;
    // The fixed seed gives the same 4000 colours on each run, so a failure can be repeated.
    std::mt19937 random(31);
    for (int i = 0; i < 4000; ++i) {
        const colorref c = random() & 0xFFFFFF;
        const std::string told = well_value_text(c).c_str();
        // Takes the word after the last space, which drops the code and a possible about; a colour
        // name with a space in it would break the comparison.
        EXPECT_EQ(told.substr(told.rfind(' ') + 1), corvelle::nearest_named_colour(c).name) << c;
    }
}

}  // namespace
}  // namespace tessel
