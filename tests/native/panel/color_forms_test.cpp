/*
 * Checks how a colour is written in the forms the menu offers, and which named colour is nearest
 * to it. copy_as_items puts the HTML codes first, then a separator, the numeric forms, another
 * separator and the name last, and the tests lean on that order. HSL and CIELAB come from the
 * colour alone, while HSB and CMYK also depend on the fields passed in. The CIELAB text and the
 * choice of name are also compared with long double computations from the test support, over
 * colours drawn from fixed seeds.
 */
#include "panel/core/color_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tessel/core/named_colors.h"
#include "colour_test_support.h"

namespace {

using namespace corvelle;
using colour_test::fields_of;
using colour_test::rgb;

// Takes the items before the first separator. The HTML codes form the first group, so a new item
// placed ahead of that separator would show up in the expected lists.
std::vector<std::wstring> html_items(colorref c, int first) {
    std::vector<std::wstring> codes;
    for (const copy_as_item& item : copy_as_items(c, first, fields_of(c))) {
        if (item.separator) break;
        codes.push_back(item.copied);
    }
    return codes;
}

TEST(CopyAs, TheMenuOfRed10Green128Blue255) {
    // An empty string stands for a separator; the loop below expects the separator flag exactly
    // where the text is empty.
    const std::vector<std::wstring> expected = {
        L"#0A80FF", L"0A80FF", L"#0a80ff", L"0a80ff", L"",
        L"rgb(10, 128, 255)", L"hsl(211, 100%, 52%)", L"hsb(211, 96%, 100%)", L"cmyk(96%, 49%, 0%, 0%)",
        L"10, 128, 255", L"0x0A80FF", L"0.039, 0.502, 1.000", L"CIELAB(54.8, 19.0, -70.8)", L"", L"RoyalBlue"};
    const colorref c = rgb(0x0A80FF);
    const auto items = copy_as_items(c, html_upper_hash, fields_of(c));
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        EXPECT_EQ(items[k].copied, expected[k]) << k;
        EXPECT_EQ(items[k].separator, expected[k].empty()) << k;
        EXPECT_EQ(items[k].is_default, k == 0) << k;
        // The last item is left out because it shows more than it copies: the sign for an inexact
        // match and the named colour's code are shown, but only the bare name is copied.
        if (k + 1 < items.size()) {
            EXPECT_EQ(items[k].shown, items[k].copied) << k;
        }
    }
    EXPECT_EQ(items.back().shown, L"\u2248 RoyalBlue (#4169E1)");
}

// The chosen format comes first and the others follow in the order 0 to 3. A code already in the
// list is dropped, so a colour without the digits A to F keeps two items, with and without '#'.
TEST(CopyAs, HtmlItemsStartWithTheChosenFormatAndLeaveOutRepeats) {
    struct row { unsigned colour; int first; std::vector<std::wstring> codes; };
    const row rows[] = {
        {0x0A80FF, html_lower_hash, {L"#0a80ff", L"#0A80FF", L"0A80FF", L"0a80ff"}},
        {0x0A80FF, html_lower, {L"0a80ff", L"#0A80FF", L"0A80FF", L"#0a80ff"}},
        {0x0A80FF, 7, {L"#0A80FF", L"0A80FF", L"#0a80ff", L"0a80ff"}},  // outside 0..3 reads as 0
        {0x123456, html_upper_hash, {L"#123456", L"123456"}},           // digits alone: one case
        {0x000000, html_lower, {L"000000", L"#000000"}},
        {0xFFFFFF, html_upper, {L"FFFFFF", L"#FFFFFF", L"#ffffff", L"ffffff"}},
    };
    for (const row& r : rows) EXPECT_EQ(html_items(rgb(r.colour), r.first), r.codes) << std::hex << r.colour;
}

// 0x840100 has hue 60 x 1 / 132 = 0.45 degrees. Taken directly that gives 0, but in MODE_HUE it is
// first raised to 0.5 and then becomes 1.
TEST(CopyAs, HsbAndCmykAreTheValueFieldsTexts) {
    // The fields' H, S, B follow the picker's mode: in its hue mode the hue
    // is kept in tenths, rounded up, before the whole degree is taken.
    struct row { unsigned colour; int mode; bool black_generation; const wchar_t* hsb; const wchar_t* cmyk; };
    // Grey 128 lacks 1 - 128 / 255 = 49.8% of white, truncated to 49. With black generation this
    // goes to K alone, without it to C, M and Y alike.
    const row rows[] = {
        {0x000000, MODE_RED, true, L"hsb(0, 0%, 0%)", L"cmyk(0%, 0%, 0%, 100%)"},
        {0xFFFFFF, MODE_HUE, true, L"hsb(0, 0%, 100%)", L"cmyk(0%, 0%, 0%, 0%)"},
        {0x808080, MODE_RED, true, L"hsb(0, 0%, 50%)", L"cmyk(0%, 0%, 0%, 49%)"},
        {0x808080, MODE_RED, false, L"hsb(0, 0%, 50%)", L"cmyk(49%, 49%, 49%, 0%)"},
        {0xFF0000, MODE_BLUE, true, L"hsb(0, 100%, 100%)", L"cmyk(0%, 100%, 100%, 0%)"},
        {0x00FF00, MODE_SATURATION, true, L"hsb(120, 100%, 100%)", L"cmyk(100%, 0%, 100%, 0%)"},
        {0x0000FF, MODE_BRIGHTNESS, true, L"hsb(240, 100%, 100%)", L"cmyk(100%, 100%, 0%, 0%)"},
        {0xFF0001, MODE_RED, true, L"hsb(359, 100%, 100%)", L"cmyk(0%, 100%, 99%, 0%)"},
        {0x840100, MODE_RED, true, L"hsb(0, 100%, 52%)", L"cmyk(0%, 99%, 100%, 48%)"},
        {0x840100, MODE_HUE, true, L"hsb(1, 100%, 52%)", L"cmyk(0%, 99%, 100%, 48%)"},
    };
    for (const row& r : rows) {
        const colorref c = rgb(r.colour);
        shown_fields fields = fields_of(c, r.mode);
        // The flag is set after the fields are made, so the CMYK text has to follow the flag as it
        // stands when copy_as_items is called.
        fields.black_generation = r.black_generation;
        std::vector<std::wstring> texts;
        for (const copy_as_item& item : copy_as_items(c, html_upper_hash, fields)) texts.push_back(item.copied);
        // The texts are searched for, not indexed, since the number of HTML codes ahead of them
        // varies: two for 0x000000, four for 0xFF0000.
        EXPECT_NE(std::find(texts.begin(), texts.end(), r.hsb), texts.end()) << std::hex << r.colour << " " << r.hsb;
        EXPECT_NE(std::find(texts.begin(), texts.end(), r.cmyk), texts.end()) << std::hex << r.colour << " " << r.cmyk;
    }
}

// The halves are true ties: 0x001801 has hue 120 + 60 x 1 / 24 = 122.5, and 0x090707 has
// saturation 2 / 16 = 12.5%. A result a hair too low would be written 122 or 12.
TEST(CopyAs, HslIsExactAndRoundsHalvesUp) {
    struct row { unsigned colour; const wchar_t* text; };
    const row rows[] = {
        {0x001801, L"hsl(123, 100%, 5%)"},  // hue 122.5
        {0x000000, L"hsl(0, 0%, 0%)"},
        {0xFFFFFF, L"hsl(0, 0%, 100%)"},
        {0x808080, L"hsl(0, 0%, 50%)"},
        {0xFF0000, L"hsl(0, 100%, 50%)"},
        {0x00FF00, L"hsl(120, 100%, 50%)"},
        {0x0000FF, L"hsl(240, 100%, 50%)"},
        {0xFF0001, L"hsl(0, 100%, 50%)"},    // hue 359.76 rounds to 360, written 0
        {0x008000, L"hsl(120, 100%, 25%)"},
        {0x0A80FF, L"hsl(211, 100%, 52%)"},
        {0x090707, L"hsl(0, 13%, 3%)"},      // saturation 12.5
    };
    for (const row& r : rows) EXPECT_EQ(hsl_form(rgb(r.colour)), r.text) << std::hex << r.colour;
}

TEST(CopyAs, FloatsAndCodesOfTheEdges) {
    struct row { unsigned colour; const wchar_t* floats; const wchar_t* hex; const wchar_t* decimal; };
    // Unequal channels such as AB, 0C and DE expose a swap of red and blue, which is easy to make
    // because a colorref keeps red in its low byte. The small channels check that leading zeros
    // are kept.
    const row rows[] = {
        {0x000000, L"0.000, 0.000, 0.000", L"0x000000", L"0, 0, 0"},
        {0xFFFFFF, L"1.000, 1.000, 1.000", L"0xFFFFFF", L"255, 255, 255"},
        {0x01807F, L"0.004, 0.502, 0.498", L"0x01807F", L"1, 128, 127"},
        {0xAB0CDE, L"0.671, 0.047, 0.871", L"0xAB0CDE", L"171, 12, 222"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(float_form(rgb(r.colour)), r.floats);
        EXPECT_EQ(hex_form(rgb(r.colour)), r.hex);
        EXPECT_EQ(decimal_form(rgb(r.colour)), r.decimal);
        EXPECT_EQ(rgb_form(rgb(r.colour)), L"rgb(" + std::wstring(r.decimal) + L")");
    }
}

TEST(CopyAs, CielabOfTheEdges) {
    struct row { unsigned colour; const wchar_t* text; };
    const row rows[] = {
        {0x0A80FF, L"CIELAB(54.8, 19.0, -70.8)"},
        {0x7F7F7F, L"CIELAB(53.2, 0.0, 0.0)"},
        {0x000000, L"CIELAB(0.0, 0.0, 0.0)"},
        {0xFFFFFF, L"CIELAB(100.0, 0.0, 0.0)"},
    };
    for (const row& r : rows) EXPECT_EQ(cielab_form(rgb(r.colour)), r.text) << std::hex << r.colour;
    // Greys have a* and b* of zero up to the rounding of the matrix: never
    // written "-0.0".
    for (int v = 0; v < 256; ++v) {
        const std::wstring text = cielab_form(corvelle::make_colorref(v, v, v));
        // The expected ending is eleven characters long, so a minus sign before either zero breaks
        // the match.
        EXPECT_EQ(text.substr(text.size() - 11), L", 0.0, 0.0)") << v;
    }
}

// One component written by the code against the long double value: equal
// to it rounded half away from zero, except within a hair of a tie.
void expect_component(const std::wstring& written, long double value, unsigned colour) {
    const long double tenths = value * 10;
    // Near a tie, such as 190.5 tenths, the code's value and the long double one may fall on
    // different sides, so no text can be demanded there.
    if (fabsl(tenths - truncl(tenths)) - 0.5L < 1e-6L && fabsl(tenths - truncl(tenths)) - 0.5L > -1e-6L) return;
    long rounded = lroundl(tenths);
    wchar_t text[32];
    // The sign is written apart from the digits because -3 / 10 is 0 in integers: -0.3 would lose
    // its minus. A value rounded to 0 gets no sign.
    swprintf(text, 32, L"%s%ld.%ld", rounded < 0 ? "-" : "", labs(rounded) / 10, labs(rounded) % 10);
    EXPECT_EQ(written, text) << std::hex << colour << " " << double(value);
}

TEST(CopyAs, CielabAgreesWithAnIndependentComputation) {
    std::mt19937 random(28);
    // The fixed colours cover the corners of the RGB cube and both sides of the linear part's end,
    // at channel values 10 and 11.
    std::vector<colorref> colours = {rgb(0xFF0000), rgb(0x00FF00), rgb(0x0000FF), rgb(0x00FFFF), rgb(0xFF00FF),
                                     rgb(0xFFFF00), rgb(0x010101), rgb(0x0A0A0A), rgb(0x0B0B0B)};
    for (int k = 0; k < 4000; ++k) colours.push_back(random() & 0xFFFFFF);
    for (colorref c : colours) {
        const std::wstring text = cielab_form(c);
        ASSERT_EQ(text.rfind(L"CIELAB(", 0), 0u);
        std::vector<std::wstring> parts;
        // 7 is the length of "CIELAB(". Each turn of the loop stores the text before a comma; the
        // last component has none after it and is cut before the closing parenthesis.
        std::size_t from = 7;
        for (std::size_t comma; (comma = text.find(L", ", from)) != std::wstring::npos; from = comma + 2)
            parts.push_back(text.substr(from, comma - from));
        parts.push_back(text.substr(from, text.size() - 1 - from));
        ASSERT_EQ(parts.size(), 3u) << std::hex << c;
        const colour_test::lab_ld lab = colour_test::lab_long(c);
        expect_component(parts[0], lab.l, c);
        expect_component(parts[1], lab.a, c);
        expect_component(parts[2], lab.b, c);
    }
}

// Aqua and Cyan are the same value, so distance cannot separate them and the earlier table entry
// has to win. 0x01FEFE gets the same name but is not exact.
TEST(NamedColour, NearestByLabDistanceFirstOfEquals) {
    struct row { unsigned colour; const char* name; bool exact; };
    const row rows[] = {
        {0x0A80FF, "RoyalBlue", false}, {0x1E90FF, "DodgerBlue", true}, {0x00FFFF, "Aqua", true},
        {0xFF00FF, "Fuchsia", true},    {0x000000, "Black", true},      {0x010101, "Black", false},
        {0xFEFEFE, "White", false},     {0x01FEFE, "Aqua", false},      {0xFE01FE, "Fuchsia", false},
    };
    for (const row& r : rows) {
        const named_match m = nearest_named_colour(rgb(r.colour));
        EXPECT_STREQ(m.name, r.name) << std::hex << r.colour;
        EXPECT_EQ(m.exact, r.exact) << std::hex << r.colour;
    }
    EXPECT_EQ(nearest_name_text(nearest_named_colour(rgb(0x1E90FF))), L"DodgerBlue");
    EXPECT_EQ(nearest_name_text(nearest_named_colour(rgb(0x0A80FF))), L"\u2248 RoyalBlue");
}

TEST(NamedColour, NoEarlierEntryIsAsNearByTheIndependentDistance) {
    const auto& table = tessel::named_colours();
    std::mt19937 random(140);
    for (int k = 0; k < 3000; ++k) {
        const colorref c = random() & 0xFFFFFF;
        const colour_test::lab_ld p = colour_test::lab_long(c);
        std::vector<long double> d;
        for (const auto& named : table) {
            const colour_test::lab_ld q = colour_test::lab_long(named.value);
            // The distances stay squared, as a square root would not change which is smallest.
            d.push_back((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
        }
        const named_match m = nearest_named_colour(c);
        // Finds the chosen entry's place in the table, which the order check below needs; reaching
        // table.size() means the name is not in it.
        std::size_t chosen = 0;
        while (chosen < table.size() && table[chosen].name != m.name) ++chosen;
        ASSERT_LT(chosen, table.size());
        EXPECT_EQ(m.value, table[chosen].value);
        for (std::size_t e = 0; e < table.size(); ++e) {
            // The small allowance covers rounding differences between the two computations when
            // two entries are almost equally near.
            EXPECT_LE(d[chosen], d[e] + 1e-9L) << std::hex << c << " " << table[e].name;
            if (e < chosen) {
                // Strictly greater, so an earlier entry at the same distance fails the test; a
                // later one may tie.
                EXPECT_GT(d[e], d[chosen]) << std::hex << c << " " << table[e].name;
            }
        }
    }
}

}  // namespace
