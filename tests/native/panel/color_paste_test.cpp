#include "panel/core/color_paste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "colour_test_support.h"

namespace {

using namespace corvelle;
using colour_test::rgb;

TEST(ColourPaste, EachFormSetsItsColour) {
    struct row { const wchar_t* text; unsigned colour; };
    const row rows[] = {
        {L"#0A80FF", 0x0A80FF}, {L"0A80FF", 0x0A80FF}, {L"#0a80ff", 0x0A80FF}, {L"0a80Ff", 0x0A80FF},
        {L"0x0A80FF", 0x0A80FF}, {L"0X0a80ff", 0x0A80FF},
        {L"rgb(10, 128, 255)", 0x0A80FF}, {L"rgb(10,128,255)", 0x0A80FF}, {L"RGB( 10 ,\t128 , 255 )", 0x0A80FF},
        {L"rgb(10 128 255)", 0x0A80FF}, {L"rgb(100%, 50%, 0%)", 0xFF8000}, {L"rgb(10.5, 0.49, 254.5)", 0x0B00FF},
        {L"hsl(211, 100%, 52%)", 0x0A81FF}, {L"hsl(120, 100%, 25%)", 0x008000}, {L"hsl(0, 0%, 50%)", 0x808080},
        {L"hsl(360, 100%, 50%)", 0xFF0000}, {L"HSL(240, 100%, 50%)", 0x0000FF}, {L"hsl(60.5, 100%, 50%)", 0xFDFF00},
        {L"hsb(211, 96%, 100%)", 0x0A81FF}, {L"hsb(0, 0%, 50%)", 0x808080}, {L"hsb(120, 100%, 100%)", 0x00FF00},
        {L"hsb(300, 50%, 100%)", 0xFF80FF},
        {L"cmyk(96%, 49%, 0%, 0%)", 0x0A82FF}, {L"cmyk(0%, 0%, 0%, 100%)", 0x000000}, {L"cmyk(0%, 0%, 0%, 50%)", 0x808080},
        {L"10, 128, 255", 0x0A80FF}, {L"10,128,255", 0x0A80FF}, {L"10 128 255", 0x0A80FF}, {L"0, 0, 0", 0x000000},
        {L"0.039, 0.502, 1.000", 0x0A80FF}, {L"0.5, 0.0, 1.0", 0x8000FF},
        {L"DodgerBlue", 0x1E90FF}, {L"dodgerblue", 0x1E90FF}, {L"LIGHTGOLDENRODYELLOW", 0xFAFAD2}, {L"cyan", 0x00FFFF},
        {L" \t#0A80FF\r\n", 0x0A80FF}, {L"\n rgb(10, 128, 255) \n", 0x0A80FF}, {L"\r\nRoyalBlue\t", 0x4169E1},
    };
    for (const row& r : rows) {
        const auto c = colour_of_pasted_text(r.text);
        ASSERT_TRUE(c.has_value()) << r.text;
        EXPECT_EQ(*c, rgb(r.colour)) << r.text;
    }
}

TEST(ColourPaste, AnythingElseIsNothing) {
    const wchar_t* texts[] = {
        L"", L" \r\n", L"FF", L"#ABC", L"abc", L"#0A80FF0", L"#0A80FG", L"##0A80FF", L"0x0A80F", L"0x0A80FFF",
        L"#0A80FF x", L"rgb(10, 128)", L"rgb(10, 128, 255, 1)", L"rgb(256, 0, 0)", L"rgb(10, 128, 255",
        L"rgb (10, 128, 255)", L"rgb(10, 128, 255))", L"rgb(10, 128 255)", L"rgb(10,, 128, 255)", L"rgb(10, 128, 255,)",
        L"rgb(-1, 0, 0)", L"rgb(+1, 0, 0)", L"rgb(50%, 0, 0)", L"rgb(101%, 0%, 0%)", L"rgb(1.2345, 0, 0)",
        L"rgb(1., 0, 0)", L"rgb(.5, 0, 0)", L"rgba(10, 128, 255)", L"hsl(361, 100%, 50%)", L"hsl(0, 101%, 50%)",
        L"hsl(0, 100, 50)", L"hsl(0%, 100%, 50%)", L"hsv(0, 100%, 50%)", L"hsb(0, 100%)", L"cmyk(0%, 0%, 0%)",
        L"cmyk(0, 0, 0, 0)", L"cmyk(0%, 0%, 0%, 101%)", L"10, 128", L"10, 128, 256", L"0.5, 128, 0", L"1.001, 0.0, 0.0",
        L"0.5, 0.5, 0.5x", L"0001, 0, 0", L"CIELAB(54.8, 19.0, -70.8)", L"\u2248 RoyalBlue (#4169E1)", L"Royal Blue",
        L"DodgerBlue2", L"Grey", L"\u0661\u0662, 0, 0",
    };
    for (const wchar_t* text : texts) EXPECT_FALSE(colour_of_pasted_text(text).has_value()) << text;
}

int max_channel_error(colorref a, colorref b) {
    return std::max({std::abs(red_of(a) - red_of(b)), std::abs(green_of(a) - green_of(b)), std::abs(blue_of(a) - blue_of(b))});
}

// Every Copy-as item read back: the exact forms give the colour, the name
// its named colour, CIELAB nothing, and the lossy forms come within these
// bounds, in channel steps (each the sum of the moves below and half a step
// of the final rounding, rounded down):
//  - hsl: h, s and l each off by at most 0.5 unit; a channel is
//    255 (l + c (part - 1/2)) with c = (1 - |2l - 1|) s and the part moving
//    1/60 a degree, so 255 (2 x 0.005 + 0.005 / 2 + 0.5 / 60) = 5.3: 5;
//  - hsb as the fields show it: s and b off by at most 0.6% (tenths rounded
//    up, then whole), h by 0.6 degrees and by 1 where 360 is shown as 359;
//    a channel is 255 b (1 - s part): 255 (0.006 + 0.006 + 1 / 60) = 7.3: 7;
//  - cmyk: C, M, Y and K truncated, each less than 1% low; a channel is
//    255 (1 - c)(1 - k): below 255 x 0.02 = 5.1: 5.
// Over every third colour the largest errors were 5 (hsl), 4 (hsb), 5 (cmyk).
TEST(ColourPaste, EveryCopyAsItemReadsBack) {
    struct bound { const wchar_t* prefix; int largest; };
    const bound lossy[] = {{L"hsl(", 5}, {L"hsb(", 7}, {L"cmyk(", 5}};
    std::mt19937 random(2028);
    std::vector<colorref> colours = {rgb(0), rgb(0xFFFFFF), rgb(0x808080), rgb(0xFF0000), rgb(0x00FF00), rgb(0x0000FF),
                                     rgb(0x123456), rgb(0xFF0001)};
    for (int k = 0; k < 3000; ++k) colours.push_back(random() & 0xFFFFFF);
    for (std::size_t n = 0; n < colours.size(); ++n) {
        const colorref c = colours[n];
        const int mode = int(n % 6);
        const auto items = copy_as_items(c, int(n % 4), colour_test::fields_of(c, mode));
        for (std::size_t k = 0; k < items.size(); ++k) {
            const copy_as_item& item = items[k];
            if (item.separator) continue;
            const auto back = colour_of_pasted_text(item.copied);
            if (item.copied.rfind(L"CIELAB(", 0) == 0) {
                EXPECT_FALSE(back.has_value()) << item.copied;
                continue;
            }
            ASSERT_TRUE(back.has_value()) << item.copied;
            if (k + 1 == items.size()) {  // the name gives the named colour
                EXPECT_EQ(*back, nearest_named_colour(c).value) << item.copied;
                continue;
            }
            int largest = 0;
            for (const bound& b : lossy)
                if (item.copied.rfind(b.prefix, 0) == 0) largest = b.largest;
            EXPECT_LE(max_channel_error(*back, c), largest) << std::hex << c << " " << item.copied;
        }
    }
}

}  // namespace
