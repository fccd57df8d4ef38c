#include "panel/core/color_record.h"

#include <gtest/gtest.h>

namespace {

using corvelle::color_record;
using corvelle::colorref;
using corvelle::make_colorref;

color_record record_of(colorref c, bool black_generation = true) {
    color_record r;
    r.black_generation = black_generation;
    r.set_color(c);
    return r;
}

// What the fields show: trunc of each value.
struct shown { int r, g, b, c, m, y, k; };
shown shown_of(const color_record& r) {
    return {int(r.red), int(r.green), int(r.blue), int(r.cyan), int(r.magenta), int(r.yellow), int(r.black)};
}
void expect_shown(const color_record& r, shown e, const char* what) {
    const shown s = shown_of(r);
    EXPECT_EQ(s.r, e.r) << what;
    EXPECT_EQ(s.g, e.g) << what;
    EXPECT_EQ(s.b, e.b) << what;
    EXPECT_EQ(s.c, e.c) << what;
    EXPECT_EQ(s.m, e.m) << what;
    EXPECT_EQ(s.y, e.y) << what;
    EXPECT_EQ(s.k, e.k) << what;
}

TEST(ColorRecord, StartsAsTheBarCreatesIt) {
    const color_record r;
    EXPECT_EQ(r.color, 0u);
    EXPECT_TRUE(r.black_generation);
    EXPECT_EQ(r.hex, L"");
}

TEST(ColorRecord, RecomputeTable) {
    struct row { const char* what; colorref color; bool black_generation; shown e; const wchar_t* hex; };
    const row rows[] = {
        {"black", make_colorref(0, 0, 0), true, {0, 0, 0, 0, 0, 0, 100}, L"000000"},
        {"white", make_colorref(255, 255, 255), true, {255, 255, 255, 0, 0, 0, 0}, L"ffffff"},
        {"grey 128, 49.8 truncated", make_colorref(128, 128, 128), true, {128, 128, 128, 0, 0, 0, 49}, L"808080"},
        {"pure red", make_colorref(255, 0, 0), true, {255, 0, 0, 0, 100, 100, 0}, L"ff0000"},
        {"single digits get a 0", make_colorref(10, 187, 255), true, {10, 187, 255, 96, 26, 0, 0}, L"0abbff"},
        // The arithmetic to the last bit: black 19.999999999999996
        // and magenta 24.999999999999996 are shown as 19 and 24.
        {"170 187 204", make_colorref(170, 187, 204), true, {170, 187, 204, 16, 8, 0, 19}, L"aabbcc"},
        {"100 150 200", make_colorref(100, 150, 200), true, {100, 150, 200, 50, 24, 0, 21}, L"6496c8"},
        // Without black generation: plain CMY, black untouched (0 here).
        {"grey 128 plain", make_colorref(128, 128, 128), false, {128, 128, 128, 49, 49, 49, 0}, L"808080"},
        {"black plain", make_colorref(0, 0, 0), false, {0, 0, 0, 100, 100, 100, 0}, L"000000"},
    };
    for (const row& w : rows) {
        const color_record r = record_of(w.color, w.black_generation);
        expect_shown(r, w.e, w.what);
        EXPECT_EQ(r.hex, w.hex) << w.what;
        EXPECT_EQ(r.color, w.color) << w.what;
    }
}

TEST(ColorRecord, PlainCmyKeepsTheBlackLastSet) {
    color_record r = record_of(make_colorref(128, 128, 128));  // black 49.8
    r.black_generation = false;
    r.set_color(make_colorref(0, 0, 255));
    EXPECT_EQ(int(r.black), 49);
    EXPECT_EQ(int(r.cyan), 100);
}

TEST(ColorRecord, HtmlCodeInTheFourFormats) {
    struct row { colorref color; int format; const wchar_t* code; };
    const row rows[] = {
        {make_colorref(255, 0, 0), 0, L"#FF0000"},
        {make_colorref(255, 0, 0), 1, L"FF0000"},
        {make_colorref(255, 0, 0), 2, L"#ff0000"},
        {make_colorref(255, 0, 0), 3, L"ff0000"},
        {make_colorref(0, 0, 0), 0, L"#000000"},
        {make_colorref(10, 187, 255), 0, L"#0ABBFF"},
        {make_colorref(10, 187, 255), 3, L"0abbff"},
        {make_colorref(170, 187, 204), 0, L"#AABBCC"},
        {make_colorref(170, 187, 204), 1, L"AABBCC"},
        {make_colorref(170, 187, 204), 2, L"#aabbcc"},
        {make_colorref(170, 187, 204), 3, L"aabbcc"},
    };
    for (const row& w : rows) {
        const auto code = corvelle::html_code(record_of(w.color), w.format);
        ASSERT_TRUE(code.has_value()) << w.format;
        EXPECT_EQ(*code, w.code) << "format " << w.format;
    }
    // Settings may hold any integer (7, 9): no code for those.
    EXPECT_FALSE(corvelle::html_code(record_of(0), 7).has_value());
    EXPECT_FALSE(corvelle::html_code(record_of(0), -1).has_value());
    EXPECT_FALSE(corvelle::html_code(record_of(0), 4).has_value());
}

TEST(ColorRecord, RgbSettersKeepTheOtherChannels) {
    color_record r = record_of(make_colorref(10, 20, 30));
    r.set_red(200);
    EXPECT_EQ(r.color, make_colorref(200, 20, 30));
    r.set_green(0);
    EXPECT_EQ(r.color, make_colorref(200, 0, 30));
    r.set_blue(255);
    EXPECT_EQ(r.color, make_colorref(200, 0, 255));
    EXPECT_EQ(r.hex, L"c800ff");
    EXPECT_TRUE(r.black_generation);
}

TEST(ColorRecord, CmySettersGivePlainCmyWithBlackZero) {
    struct row {
        const char* what;
        colorref start;
        char channel;  // 'c', 'm', 'y'
        double v;
        colorref color;
        shown e;
    };
    const row rows[] = {
        // (1 - 0.07) * 255 = 237.15.
        {"cyan 7 on white", make_colorref(255, 255, 255), 'c', 7, make_colorref(237, 255, 255), {237, 255, 255, 7, 0, 0, 0}},
        // Grey with black generation shows C, M, Y 0: the grey is gone.
        {"cyan 7 on grey", make_colorref(128, 128, 128), 'c', 7, make_colorref(237, 255, 255), {237, 255, 255, 7, 0, 0, 0}},
        // Stored C 50.000000000000014, M 24.99..., Y 0 (K 21): red
        // trunc(127.49999999999997), green trunc(0.7 * 255), blue 255.
        {"magenta 30", make_colorref(100, 150, 200), 'm', 30, make_colorref(127, 178, 255), {127, 178, 255, 50, 30, 0, 0}},
        {"yellow 100 on red", make_colorref(255, 0, 0), 'y', 100, make_colorref(255, 0, 0), {255, 0, 0, 0, 100, 100, 0}},
        {"cyan 100 on white", make_colorref(255, 255, 255), 'c', 100, make_colorref(0, 255, 255), {0, 255, 255, 100, 0, 0, 0}},
        // The arithmetic exactly: 0.8 * 255 gives red 204, whose cyan
        // is 19.999999999999996, shown as 19.
        {"cyan 20 shows 19", make_colorref(255, 255, 255), 'c', 20, make_colorref(204, 255, 255), {204, 255, 255, 19, 0, 0, 0}},
    };
    for (const row& w : rows) {
        color_record r = record_of(w.start);
        if (w.channel == 'c') r.set_cyan(w.v);
        if (w.channel == 'm') r.set_magenta(w.v);
        if (w.channel == 'y') r.set_yellow(w.v);
        EXPECT_EQ(r.color, w.color) << w.what;
        EXPECT_FALSE(r.black_generation) << w.what;
        EXPECT_EQ(r.black, 0.0) << w.what;
        expect_shown(r, w.e, w.what);
    }
}

TEST(ColorRecord, PlainCmyChannelsCanDropByOne) {
    // Green 11 gives magenta 95.686274509803923; (1 - 0.95686274509803923)
    // * 255 is just below 11, so a cyan entry moves green to 10. This is
    // the arithmetic as defined, not a rounding of ours.
    color_record r = record_of(make_colorref(255, 11, 255), false);
    r.set_cyan(0);
    EXPECT_EQ(r.color, make_colorref(255, 10, 255));
}

TEST(ColorRecord, BlackSetter) {
    // Pure red: C 0, M 100, Y 100 split with k 0; k = 0.5 gives cyan 50,
    // magenta and yellow 100, red trunc(127.5).
    color_record r = record_of(make_colorref(255, 0, 0));
    r.black_generation = false;
    r.set_black(50);
    EXPECT_TRUE(r.black_generation);
    EXPECT_EQ(r.color, make_colorref(127, 0, 0));
    expect_shown(r, {127, 0, 0, 0, 100, 100, 50}, "red, black 50");

    // Grey 128: C, M, Y 0 (K 49.8); black 49 gives 0.51 * 255 = 130.05.
    r = record_of(make_colorref(128, 128, 128));
    r.set_black(49);
    EXPECT_EQ(r.color, make_colorref(130, 130, 130));
    EXPECT_EQ(int(r.black), 49);

    // Black 100 and back to 0: the split of pure black is (0, 0, 0).
    r = record_of(make_colorref(255, 255, 255));
    r.set_black(100);
    EXPECT_EQ(r.color, make_colorref(0, 0, 0));
    r.set_black(0);
    EXPECT_EQ(r.color, make_colorref(255, 255, 255));

    // Plain CMY (20, 60, 100) has grey 20: split to (0, 50, 100); black 0
    // then gives red 255, green trunc(0.5 * 255) = 127, blue 0.
    r = record_of(make_colorref(204, 102, 0), false);
    r.set_black(0);
    EXPECT_EQ(r.color, make_colorref(255, 127, 0));
}

TEST(ColorRecord, HtmlSetterReadsPairsAsWcstol) {
    struct row { const wchar_t* text; colorref color; };
    const row rows[] = {
        {L"#FF0000", make_colorref(255, 0, 0)},
        {L"FF0000", make_colorref(255, 0, 0)},
        {L"#abc000", make_colorref(0xAB, 0xC0, 0x00)},
        {L"#0ABBFF", make_colorref(10, 187, 255)},
        {L"#F00000", make_colorref(0xF0, 0, 0)},
        {L"#FF000", make_colorref(255, 0, 0)},      // third pair "0"
        {L"#F", make_colorref(0x0F, 0, 0)},         // pair "F"; missing pairs 0
        {L"", make_colorref(0, 0, 0)},
        {L"##F0000", make_colorref(0, 0, 0)},       // one '#' skipped; "#F" reads no digit
        {L"#A#B0C0", make_colorref(0x0A, 0xB0, 0xC0)},  // pair "A#": digits up to the first other character
        {L"#112233FF", make_colorref(0x11, 0x22, 0x33)},  // beyond six characters ignored
    };
    for (const row& w : rows) {
        color_record r;
        r.set_html(w.text);
        EXPECT_EQ(r.color, w.color) << "text: \"" << w.text << '"';
    }
    color_record r;
    r.set_html(L"#abc000");
    EXPECT_EQ(r.color, 0x0000C0ABu);
}

TEST(PadHtmlCode, Table) {
    struct row { const wchar_t* text; int format; const wchar_t* padded; };
    const row rows[] = {
        {L"", 0, L"#000000"},
        {L"#", 0, L"#000000"},
        {L"#F0", 0, L"#F00000"},
        {L"FF", 0, L"#FF0000"},
        {L"#abc", 2, L"#abc000"},
        {L"abc", 2, L"#abc000"},
        {L"F0", 1, L"F00000"},
        {L"", 3, L"000000"},
        {L"#F0", 1, L"#F0000"},     // formats without '#' keep a '#' they are given
        {L"##F00", 0, L"##F0000"},
        {L"#FF00000", 0, L"#FF00000"},  // never shortened
        {L"FF00000", 1, L"FF00000"},
        {L"F0", 7, L"F00000"},      // other formats: as formats without '#'
        {L"F0", -1, L"F00000"},
    };
    for (const row& w : rows)
        EXPECT_EQ(corvelle::pad_html_code(w.text, w.format), w.padded) << "\"" << w.text << "\" format " << w.format;
}

TEST(FoldHtmlCase, ByFormat) {
    EXPECT_EQ(corvelle::fold_html_case(L"#aBc9", 0), L"#ABC9");
    EXPECT_EQ(corvelle::fold_html_case(L"#aBc9", 1), L"#ABC9");
    EXPECT_EQ(corvelle::fold_html_case(L"#aBc9", 2), L"#abc9");
    EXPECT_EQ(corvelle::fold_html_case(L"#aBc9", 3), L"#abc9");
    EXPECT_EQ(corvelle::fold_html_case(L"#aBc9", 9), L"#aBc9");
    EXPECT_EQ(corvelle::fold_html_case(L"xyz", 0), L"XYZ");
}

}  // namespace
