/*
 * Checks the texts shown in the panel's value slots: what they start as, how a text is read as a
 * number, and when refresh_fields rewrites one. A refresh takes a colour, the picker's hue,
 * saturation and brightness, and a code format, and brings the slots and the colour record up to
 * date. The rule behind most rows is that a half-typed text stays as long as it still stands for
 * the current value. The table looks at one slot at a time, and the last test compares whole sets.
 */
#include "panel/core/value_slots.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace corvelle;

TEST(ValueSlots, InitialTexts) {
    const value_slots s;
    // The loop relies on slot_html coming after all the number slots; only the code slot starts
    // with another text.
    for (int i = 0; i < slot_html; ++i) EXPECT_EQ(s[i], L"0") << i;
    EXPECT_EQ(s[slot_html], L"#000000");
}

TEST(TextValue, ReadAsWtoi) {
    struct row { const wchar_t* text; int value; };
    // Reading stops at the first character that is no digit, and a text without a leading number
    // gives 0, which is why an empty slot can stand for 0 in the refresh rows. Numbers out of
    // range stop at the ends of int. The lowest int is written as a subtraction because 2147483648
    // does not fit an int literal.
    const row rows[] = {
        {L"", 0}, {L"0", 0}, {L"07", 7}, {L"007", 7}, {L"255", 255}, {L"359", 359},
        {L"12a", 12}, {L"a12", 0}, {L" 5", 5}, {L"-3", -3}, {L"+4", 4}, {L"-", 0},
        {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1},
    };
    for (const row& w : rows) EXPECT_EQ(text_value(w.text), w.value) << "\"" << w.text << '"';
}

// One refresh seen from a single slot: its text before, the inputs, and its text after. Rows for
// colour slots leave hsb at zeros, since only the hue, saturation and brightness slots take their
// numbers from it.
struct refresh_case {
    const char* what;
    value_slot slot;
    const wchar_t* before;
    colorref color;
    picker_hsb hsb;
    int format;
    bool black_generation;
    const wchar_t* after;
};

TEST(RefreshFields, SlotRules) {
    const colorref red7 = make_colorref(7, 0, 0);
    const colorref f0 = make_colorref(0xF0, 0, 0);
    const colorref ff = make_colorref(0xFF, 0, 0);
    // Formats 0 and 1 write upper case, 2 and 3 lower case; 0 and 2 put '#' in front. A partial
    // code is padded with zeros to the format's full length and kept if that gives the code. "#F0"
    // becomes "#F00000" in format 0 and stays, but in format 1 six places give "#F0000", which is
    // not "F00000", so it is rewritten. Cyan to black compare as text, so "07" goes where red
    // would keep it. Percentages are cut, not rounded: for grey 128, 127 / 255 is 49.8 % and shows
    // as 49.
    const refresh_case rows[] = {
        // Hue, saturation, brightness follow the picker field's numbers
        // only when the slot no longer reads as them.
        {"empty hue kept while 0", slot_hue, L"", 0, {0, 0, 0}, 0, true, L""},
        {"empty hue rewritten for 12", slot_hue, L"", 0, {12, 0, 0}, 0, true, L"12"},
        {"hue 012 kept for 12", slot_hue, L"012", 0, {12, 0, 0}, 0, true, L"012"},
        {"saturation follows", slot_saturation, L"5", 0, {0, 100, 0}, 0, true, L"100"},
        {"brightness follows", slot_brightness, L"100", 0, {0, 0, 40}, 0, true, L"40"},
        // Red, green, blue likewise from the colour.
        {"07 kept in red for 7", slot_red, L"07", red7, {}, 0, true, L"07"},
        {"007 kept in red for 7", slot_red, L"007", red7, {}, 0, true, L"007"},
        {"empty red kept for 0", slot_red, L"", make_colorref(0, 9, 9), {}, 0, true, L""},
        {"red rewritten for 255", slot_red, L"25", ff, {}, 0, true, L"255"},
        {"green", slot_green, L"0", make_colorref(0, 187, 0), {}, 0, true, L"187"},
        {"blue", slot_blue, L"1", make_colorref(0, 0, 10), {}, 0, true, L"10"},
        // HTML: a partial code stays while its padded form is the code.
        {"#F0 kept for #F00000", slot_html, L"#F0", f0, {}, 0, true, L"#F0"},
        {"#F0 rewritten for #FF0000", slot_html, L"#F0", ff, {}, 0, true, L"#FF0000"},
        {"# kept for black", slot_html, L"#", 0, {}, 0, true, L"#"},
        {"empty kept for black", slot_html, L"", 0, {}, 0, true, L""},
        {"FF without # kept (format 0)", slot_html, L"FF", ff, {}, 0, true, L"FF"},
        {"F0 kept in format 1", slot_html, L"F0", f0, {}, 1, true, L"F0"},
        {"#f0 kept in format 2", slot_html, L"#f0", f0, {}, 2, true, L"#f0"},
        {"f0 kept in format 3", slot_html, L"f0", f0, {}, 3, true, L"f0"},
        {"#abc kept for #ABC000 (format 2)", slot_html, L"#abc", make_colorref(0xAB, 0xC0, 0), {}, 2, true, L"#abc"},
        {"full code rewritten", slot_html, L"#000000", make_colorref(10, 187, 255), {}, 0, true, L"#0ABBFF"},
        {"full code, lower format", slot_html, L"#000000", make_colorref(10, 187, 255), {}, 3, true, L"0abbff"},
        // A changed format rewrites the code in the new form.
        {"format 0 to 2", slot_html, L"#FF0000", ff, {}, 2, true, L"#ff0000"},
        {"format 2 to 0", slot_html, L"#ff0000", ff, {}, 0, true, L"#FF0000"},
        {"format 0 to 1", slot_html, L"#FF0000", ff, {}, 1, true, L"FF0000"},
        // A whole code without '#' in a format with one came from a change
        // of format, even where padding it gives the code.
        {"format 1 to 0", slot_html, L"FF0000", ff, {}, 0, true, L"#FF0000"},
        {"format 1 to 0, digits only", slot_html, L"000000", 0, {}, 0, true, L"#000000"},
        {"format 3 to 0", slot_html, L"ff0000", ff, {}, 0, true, L"#FF0000"},
        {"format 3 to 2", slot_html, L"ff0000", ff, {}, 2, true, L"#ff0000"},
        {"a shorter code without # stays (format 0)", slot_html, L"FF00", make_colorref(255, 0, 0), {}, 0, true, L"FF00"},
        {"format 1 to 3", slot_html, L"FF0000", ff, {}, 3, true, L"ff0000"},
        {"#F0 in format 1 pads to #F0000", slot_html, L"#F0", f0, {}, 1, true, L"F00000"},
        // Any other stored number is shown as format 0.
        {"format 7 shows format 0", slot_html, L"#F0", ff, {}, 7, true, L"#FF0000"},
        {"format 4 rewrites a lower-case code", slot_html, L"#ff0000", ff, {}, 4, true, L"#FF0000"},
        {"format -1 rewrites what is not the code", slot_html, L"zz", ff, {}, -1, true, L"#FF0000"},
        {"format INT_MIN, a partial code stays", slot_html, L"#F0", f0, {}, INT_MIN, true, L"#F0"},
        {"format INT_MAX, a code without '#'", slot_html, L"FF0000", ff, {}, INT_MAX, true, L"#FF0000"},
        // Cyan to black: always the number, an empty slot stays for 0.
        {"cyan 07 rewritten to 7", slot_cyan, L"07", make_colorref(237, 255, 255), {}, 0, false, L"7"},
        {"empty cyan kept for 0", slot_cyan, L"", ff, {}, 0, true, L""},
        {"empty magenta rewritten for 100", slot_magenta, L"", ff, {}, 0, true, L"100"},
        {"00 yellow rewritten to 0", slot_yellow, L"00", make_colorref(0, 0, 255), {}, 0, true, L"0"},
        {"black of grey 128", slot_black, L"0", make_colorref(128, 128, 128), {}, 0, true, L"49"},
        {"black of black", slot_black, L"", 0, {}, 0, true, L"100"},
        {"grey 128 plain: cyan 49", slot_cyan, L"0", make_colorref(128, 128, 128), {}, 0, false, L"49"},
    };
    for (const refresh_case& w : rows) {
        // New slots and a new record for each row, so no row depends on the one before; the slots
        // not under test keep their initial texts.
        value_slots s;
        s[w.slot] = w.before;
        color_record r;
        // Black generation is an input that the refresh reads and must leave as it was, while the
        // record's colour is an output; the checks below cover both.
        r.black_generation = w.black_generation;
        refresh_fields(s, r, w.color, w.hsb, w.format);
        EXPECT_EQ(s[w.slot], w.after) << w.what;
        EXPECT_EQ(r.color, w.color) << w.what;
        EXPECT_EQ(r.black_generation, w.black_generation) << w.what;
    }
}

TEST(RefreshFields, AllSlotsFromTheStart) {
    value_slots s;
    color_record r;
    refresh_fields(s, r, make_colorref(10, 187, 255), {200, 96, 100}, 0);
    // The texts stand in slot order: red, green, blue, hue, saturation, brightness, cyan, magenta,
    // yellow, black, code. Blue is 255, so black is 0 and the rest follows from the other
    // channels: cyan is 245 / 255, 96 %, and magenta 68 / 255, 26.7 %, cut to 26. Hue, saturation
    // and brightness are copied from the argument, not worked out from the colour.
    const value_slots expected{{L"10", L"187", L"255", L"200", L"96", L"100", L"96", L"26", L"0", L"0", L"#0ABBFF"}};
    EXPECT_EQ(s.texts, expected.texts);

    // Black: red, green, blue 0; C, M, Y 0; K 100; #000000.
    value_slots b;
    // The record is left at its defaults, so this also pins black generation as on from the start:
    // without it the dark share would go to cyan, magenta and yellow, as in the plain grey 128
    // row.
    color_record rb;
    refresh_fields(b, rb, 0, {0, 0, 0}, 0);
    const value_slots black{{L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"100", L"#000000"}};
    EXPECT_EQ(b.texts, black.texts);

    // White: C, M, Y, K 0.
    refresh_fields(b, rb, make_colorref(255, 255, 255), {0, 0, 100}, 1);
    // The slots and record still hold black from the refresh before, so this shows old texts being
    // replaced: black falls from 100 to 0, and the code loses its '#' because the format is now 1.
    const value_slots white{{L"255", L"255", L"255", L"0", L"0", L"100", L"0", L"0", L"0", L"0", L"FFFFFF"}};
    EXPECT_EQ(b.texts, white.texts);
}

}  // namespace
