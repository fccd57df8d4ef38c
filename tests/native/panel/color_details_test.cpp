/*
 * Checks the texts that describe a colour: its name, its contrast on white and on black, and its
 * contrast with one recent colour. The first tests compare whole strings; the later ones take the
 * steps apart, from luminance through the ratio to the rounded figure and its level.
 */
#include "panel/core/color_details.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour_test_support.h"

namespace {

using namespace corvelle;
using colour_test::rgb;

TEST(ColourDetails, TheStatusTextOfTheExample) {
    EXPECT_EQ(status_details_text(rgb(0x0A80FF), {rgb(0xFFCC00)}, html_upper_hash),
              L"\u2248 RoyalBlue  \u00B7  on white 3.8:1 AA large  \u00B7  on black 5.5:1 AA  \u00B7  with #FFCC00 2.5:1 fails");
}

// Entries equal to the colour itself are passed over and the first other one is used: {c, black,
// white} gives black, and {c} alone adds no part.
TEST(ColourDetails, WithTheNewestOtherRecentColourOnly) {
    const std::wstring plain = L"DodgerBlue  \u00B7  on white 3.2:1 AA large  \u00B7  on black 6.5:1 AA";
    const colorref c = rgb(0x1E90FF);
    EXPECT_EQ(status_details_text(c, {}, html_upper_hash), plain);
    EXPECT_EQ(status_details_text(c, {c}, html_upper_hash), plain);
    EXPECT_EQ(status_details_text(c, {c, rgb(0x000000), rgb(0xFFFFFF)}, html_lower),
              plain + L"  \u00B7  with 000000 6.5:1 AA");
    EXPECT_EQ(status_details_text(c, {rgb(0xFFFFFF), c}, 9), plain + L"  \u00B7  with #FFFFFF 3.2:1 AA large");
}

TEST(ColourDetails, LevelsFromTheUnroundedRatio) {
    // 6.999 is written 7.0 yet stays AA, because the limits 7, 4.5 and 3 are applied before
    // rounding.
    struct row { double ratio; const wchar_t* text; };
    const row rows[] = {
        {21, L"21.0:1 AAA"}, {7, L"7.0:1 AAA"}, {6.999, L"7.0:1 AA"}, {4.5, L"4.5:1 AA"},
        {4.47, L"4.5:1 AA large"}, {3, L"3.0:1 AA large"}, {2.96, L"3.0:1 fails"}, {1, L"1.0:1 fails"},
        {2.449, L"2.4:1 fails"},
    };
    for (const row& r : rows) EXPECT_EQ(contrast_text(r.ratio), r.text) << r.ratio;
}

TEST(ColourDetails, LuminanceAndRatioOfTheEdges) {
    EXPECT_EQ(relative_luminance(rgb(0x000000)), 0.0);
    EXPECT_NEAR(relative_luminance(rgb(0xFFFFFF)), 1.0, 1e-12);
    EXPECT_NEAR(contrast_ratio(rgb(0xFFFFFF), rgb(0x000000)), 21.0, 1e-9);
    EXPECT_EQ(contrast_ratio(rgb(0x336699), rgb(0x336699)), 1.0);
    // The lighter colour goes on top whichever argument it is; otherwise one order would give a
    // ratio below 1.
    EXPECT_EQ(contrast_ratio(rgb(0x336699), rgb(0xFFCC00)), contrast_ratio(rgb(0xFFCC00), rgb(0x336699)));
    // Either side of the linear part's end: 10/255 = 0.0392 is below
    // 0.04045, 11/255 = 0.0431 above.
    EXPECT_NEAR(relative_luminance(rgb(0x0A0000)), 0.2126 * (10 / 255.0) / 12.92, 1e-15);
    EXPECT_NEAR(relative_luminance(rgb(0x000B00)), 0.7152 * std::pow((11 / 255.0 + 0.055) / 1.055, 2.4), 1e-15);
    // Grey 119 is 4.48 on white: shown 4.5, judged below AA.
    EXPECT_EQ(contrast_text(contrast_ratio(rgb(0x777777), rgb(0xFFFFFF))), L"4.5:1 AA large");
}

TEST(ColourDetails, CopiedText) { EXPECT_EQ(copied_status_text(L"#0A80FF"), L"Copied: #0A80FF"); }

}  // namespace
