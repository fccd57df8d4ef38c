// GCC 12's <regex> trips -Wmaybe-uninitialized inside its own automaton (a
// known false positive); the test compiles the patterns to compare with.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "panel/core/field_patterns.h"
#include "panel/core/field_validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <map>
#include <regex>
#include <vector>

namespace {

using namespace corvelle;

// ---------------------------------------------------------------------------
// The two patterns: whole-text answers only.

TEST(FieldPatterns, WholeText) {
    struct row { const wchar_t* text; bool number, html; };
    const row rows[] = {
        {L"", true, true},
        {L"0", true, true},
        {L"999", true, true},
        {L"1234", false, true},
        {L"-1", false, false},
        {L" 1", false, false},
        {L"1\n", false, false},
        {L"#", false, true},
        {L"##", false, true},
        {L"###", false, false},
        {L"#aBcDeF", false, true},
        {L"##aBcDeF", false, true},
        {L"aBcDeF", false, true},
        {L"#aBcDeF0", false, false},
        {L"a#b", false, false},
        {L"#g", false, false},
        {L"\u00e4", false, false},   // not an ASCII hexadecimal digit
        {L"\uff21", false, false},   // fullwidth A
        {L"\u0661", false, false},   // Arabic-Indic digit one
    };
    for (const row& w : rows) {
        EXPECT_EQ(matches_number_pattern(w.text), w.number) << "\"" << w.text << '"';
        EXPECT_EQ(matches_html_pattern(w.text), w.html) << "\"" << w.text << '"';
    }
}

// The matchers agree with the patterns as POSIX extended expressions on
// every text of up to five characters drawn from digits, hexadecimal and
// other letters of both cases, '#', blanks, line ends, a NUL and non-ASCII
// digits and letters.
TEST(FieldPatterns, AgreeWithTheRegularExpressionsOnEveryShortText) {
    const std::wregex number(L"^([0-9]){0,3}$", std::regex::extended);
    const std::wregex html(L"^(#){0,2}([a-fA-F0-9]){0,6}$", std::regex::extended);
    const std::wstring alphabet = {L'0', L'9', L'a', L'f', L'g', L'A', L'F', L'G', L'#', L' ', L'\n', L'\0', L'\u0661', L'\uff21'};
    std::wstring text;
    int mismatches = 0;
    auto visit = [&](auto&& self, size_t length) -> void {
        if (mismatches > 10) return;
        if (matches_number_pattern(text) != std::regex_search(text, number) ||
            matches_html_pattern(text) != std::regex_search(text, html)) {
            ++mismatches;
            ADD_FAILURE() << "text of " << text.size() << " characters, first " << int(text.empty() ? 0 : text[0]);
        }
        if (length == 5) return;
        for (wchar_t c : alphabet) {
            text.push_back(c);
            self(self, length + 1);
            text.pop_back();
        }
    };
    visit(visit, 0);
    // Longer texts at the limits: six hexadecimal digits after two '#', seven after none.
    for (const wchar_t* t : {L"##abcdef", L"##abcdef0", L"abcdef0", L"#ABC123", L"1234"}) {
        EXPECT_EQ(matches_html_pattern(t), std::regex_search(std::wstring(t), html)) << "html";
        EXPECT_EQ(matches_number_pattern(t), std::regex_search(std::wstring(t), number)) << "number";
    }
}

// ---------------------------------------------------------------------------
// The validators on their own.

struct number_case {
    const char* what;
    const wchar_t* slot;
    const wchar_t* text;  // the field's text after the keystroke
    int caret;
    int largest;
    field_outcome outcome;
    const wchar_t* slot_after;
    int caret_after;
};

TEST(ValidateNumberField, Table) {
    const auto A = field_outcome::accepted, R = field_outcome::rejected, U = field_outcome::unchanged;
    const number_case rows[] = {
        {"own SetWindowTextW", L"25", L"25", 0, 255, U, L"25", 0},
        {"emptying red", L"128", L"", 0, 255, A, L"", 0},
        {"2 into empty", L"", L"2", 1, 255, A, L"2", 1},
        {"25", L"2", L"25", 2, 255, A, L"25", 2},
        {"255", L"25", L"255", 3, 255, A, L"255", 3},
        {"256 above red's largest", L"25", L"256", 3, 255, R, L"25", 2},
        {"leading zero", L"7", L"07", 1, 255, A, L"07", 1},
        {"hue 359", L"35", L"359", 3, 359, A, L"359", 3},
        {"hue 360", L"36", L"360", 3, 359, R, L"36", 2},
        {"saturation 100", L"10", L"100", 3, 100, A, L"100", 3},
        {"saturation 101", L"10", L"101", 3, 100, R, L"10", 2},
        {"letter at the end", L"12", L"12a", 3, 255, R, L"12", 2},
        {"letter in front", L"12", L"a12", 1, 255, R, L"12", 0},
        {"minus sign", L"12", L"-12", 1, 255, R, L"12", 0},
        {"blank", L"12", L"1 2", 2, 255, R, L"12", 1},
        {"fourth digit", L"255", L"2555", 4, 255, R, L"255", 3},
        {"fourth digit, 0s", L"000", L"0000", 2, 255, R, L"000", 1},
        {"caret 0 gives -1", L"12", L"x12", 0, 255, R, L"12", -1},
        {"digit typed in the middle", L"15", L"125", 2, 255, A, L"125", 2},
        {"over a selection", L"200", L"9", 1, 255, A, L"9", 1},
    };
    for (const number_case& w : rows) {
        const field_check c = validate_number_field(w.slot, w.text, w.caret, w.largest);
        EXPECT_EQ(c.outcome, w.outcome) << w.what;
        EXPECT_EQ(c.slot_text, w.slot_after) << w.what;
        EXPECT_EQ(c.caret, w.caret_after) << w.what;
        EXPECT_EQ(c.accepted(), w.outcome == A) << w.what;
        EXPECT_EQ(c.padded, L"") << w.what;
    }
}

struct html_case {
    const char* what;
    int format;
    const wchar_t* slot;
    const wchar_t* text;
    int caret;
    field_outcome outcome;
    const wchar_t* slot_after;
    int caret_after;
    const wchar_t* padded;  // accepted only
};

TEST(ValidateHtmlField, Table) {
    const auto A = field_outcome::accepted, R = field_outcome::rejected, U = field_outcome::unchanged;
    const html_case rows[] = {
        {"own SetWindowTextW", 0, L"#FF0000", L"#FF0000", 0, U, L"#FF0000", 0, L""},
        // Case folded before the comparison: a lower-case letter typed over
        // the same letter leaves the field as it is (nothing is done).
        {"folds to the slot", 0, L"#FF0000", L"#fF0000", 2, U, L"#FF0000", 2, L""},
        // Format 0: f, f typed into "#".
        {"#f", 0, L"#", L"#f", 2, A, L"#F", 2, L"#F00000"},
        {"#Ff", 0, L"#F", L"#Ff", 3, A, L"#FF", 3, L"#FF0000"},
        // Deleting the '#' of a complete code (n = 7) puts it back.
        {"'#' of 7 deleted", 0, L"#FF0000", L"FF0000", 0, A, L"#FF0000", 1, L"#FF0000"},
        {"everything deleted (n = 7)", 0, L"#FF0000", L"", 0, A, L"#", 1, L"#000000"},
        // Of a shorter code: accepted without '#' (m < n, n != 7).
        {"'#' of #FF deleted", 0, L"#FF", L"FF", 0, A, L"FF", 0, L"#FF0000"},
        {"digit typed after FF (m > n)", 0, L"FF", L"FF0", 3, A, L"#FF0", 4, L"#FF0000"},
        {"digit deleted from a short code", 0, L"#FF0", L"#FF", 3, A, L"#FF", 3, L"#FF0000"},
        // A short code without '#' edited at its own length (m = n, n != 7) gets none back.
        {"digit replaced in a short code without '#'", 0, L"FF00", L"FF0A", 4, A, L"FF0A", 4, L"#FF0A00"},
        {"'#'-less code, format 2", 2, L"ff00", L"fa00", 2, A, L"fa00", 2, L"#fa0000"},
        {"'#'-less code, a selected digit replaced, format 2", 2, L"ab", L"Cb", 1, A, L"cb", 1, L"#cb0000"},
        // A second '#' next to the first is removed; the caret keeps its index.
        {"'#' typed before '#'", 0, L"#FF0000", L"##FF0000", 1, A, L"#FF0000", 1, L"#FF0000"},
        {"'#' typed after '#'", 0, L"#FF0000", L"##FF0000", 2, A, L"#FF0000", 2, L"#FF0000"},
        {"'#' typed after '#' in a short code", 0, L"#F", L"##F", 2, A, L"#F", 2, L"#F00000"},
        // A second '#' goes whatever n and m, as over a selected digit.
        {"'#' over a digit, same length", 0, L"#FF00", L"##F00", 2, A, L"#F00", 2, L"#F00000"},
        {"'#' inside", 0, L"#FF0000", L"#FF#0000", 4, R, L"#FF0000", 3, L""},
        {"three '#'", 0, L"##", L"###", 3, R, L"##", 2, L""},
        {"seventh digit", 0, L"#FF0000", L"#FF00000", 8, R, L"#FF0000", 7, L""},
        {"not hex", 0, L"#FF", L"#FFG", 4, R, L"#FF", 3, L""},
        // Format 1: no '#'.
        {"format 1: '#' in front", 1, L"FF0000", L"#FF0000", 1, A, L"FF0000", 0, L"FF0000"},
        {"format 1: '#' inside", 1, L"FF0000", L"FF#0000", 3, R, L"FF0000", 2, L""},
        {"format 1: lower case folded", 1, L"FF", L"FFa", 3, A, L"FFA", 3, L"FFA000"},
        {"format 1: two '#', both go", 1, L"F", L"##F", 2, A, L"F", 0, L"F00000"},
        // Format 2: "ABC" typed over the selected code.
        {"format 2: A over all", 2, L"#ff0000", L"A", 1, A, L"#a", 2, L"#a00000"},
        {"format 2: B", 2, L"#a", L"#aB", 3, A, L"#ab", 3, L"#ab0000"},
        {"format 2: C", 2, L"#ab", L"#abC", 4, A, L"#abc", 4, L"#abc000"},
        // Format 3.
        {"format 3: '#' in front", 3, L"abc", L"#abc", 1, A, L"abc", 0, L"abc000"},
        {"format 3: upper folded", 3, L"ab", L"abC", 3, A, L"abc", 3, L"abc000"},
        // Other stored numbers are typed as format 0.
        {"format 7: folded as format 0", 7, L"#AB", L"#ABc", 4, A, L"#ABC", 4, L"#ABC000"},
        {"format 7: '#' put back as format 0", 7, L"#ABCDEF", L"ABCDEF", 0, A, L"#ABCDEF", 1, L"#ABCDEF"},
        {"format -1: second '#' goes", -1, L"#AB", L"##AB", 1, A, L"#AB", 1, L"#AB0000"},
        {"empty, format 1", 1, L"F", L"", 0, A, L"", 0, L"000000"},
        {"caret 0 rejected gives -1", 0, L"#FF", L"x#FF", 0, R, L"#FF", -1, L""},
    };
    for (const html_case& w : rows) {
        const field_check c = validate_html_field(w.slot, w.text, w.caret, w.format);
        EXPECT_EQ(c.outcome, w.outcome) << w.what;
        EXPECT_EQ(c.slot_text, w.slot_after) << w.what;
        EXPECT_EQ(c.caret, w.caret_after) << w.what;
        EXPECT_EQ(c.padded, w.padded) << w.what;
    }
}

// A second leading '#' is never kept, whatever the caret, the selection it
// was typed over or the paste it came from, in every format with a '#'
// (and every stored number shown as format 0): the HTML setter skips one
// '#' only, so "##F" would read as black.
TEST(ValidateHtmlField, SecondLeadingHashNeverStays) {
    struct row {
        const char* what;
        const wchar_t* slot;
        const wchar_t* text;  // the field after the keystroke or paste
        int caret;
        const wchar_t* slot_after;  // format 0; format 2 folds it to lower case
    };
    const row rows[] = {
        {"'#' over the selected FF of #FFF", L"#FFF", L"##F", 2, L"#F"},
        {"'#' over the selected F of #FF", L"#FF", L"##F", 2, L"#F"},
        {"'#' over one selected digit of a whole code", L"#FF0000", L"##F0000", 2, L"#F0000"},
        {"'#' typed before '#' of a short code", L"#FF", L"##FF", 1, L"#FF"},
        {"'#' typed after '#' of a short code", L"#FF", L"##FF", 2, L"#FF"},
        {"'##F' pasted over everything", L"#FFF", L"##F", 3, L"#F"},
        {"'##' pasted over everything", L"#F", L"##", 2, L"#"},
        {"'#' typed into '#'", L"#", L"##", 1, L"#"},
        {"'##AB' pasted into an empty field", L"", L"##AB", 4, L"#AB"},
    };
    for (const int format : {0, 2, 4, 7, -1, INT_MIN, INT_MAX}) {
        const int shown = format == 2 ? 2 : 0;
        for (const row& w : rows) {
            const std::wstring want = fold_html_case(w.slot_after, shown);
            const field_check c = validate_html_field(fold_html_case(w.slot, shown), w.text, w.caret, format);
            EXPECT_EQ(c.outcome, field_outcome::accepted) << w.what << ", format " << format;
            EXPECT_EQ(c.slot_text, want) << w.what << ", format " << format;
            EXPECT_EQ(c.caret, w.caret) << w.what << ", format " << format;
            EXPECT_EQ(c.padded, pad_html_code(want, shown)) << w.what << ", format " << format;
        }
    }
    // The colour is what the code says, not black.
    color_record r;
    value_slots s;
    s[slot_html] = L"#FFF";
    const field_update u = validate_field(8010, L"##F", 2, 0, r, s, nullptr);
    EXPECT_EQ(u.text, L"#F");
    EXPECT_EQ(r.color, make_colorref(0xF0, 0, 0));
}

// ---------------------------------------------------------------------------
// Tables and helpers.

TEST(ValueFields, Table) {
    struct row { int id; value_slot slot; int largest; };
    const row rows[] = {
        {8000, slot_hue, 359}, {8001, slot_saturation, 100}, {8002, slot_brightness, 100},
        {8003, slot_red, 255}, {8004, slot_green, 255}, {8005, slot_blue, 255},
        {8006, slot_cyan, 100}, {8007, slot_magenta, 100}, {8008, slot_yellow, 100},
        {8009, slot_black, 100},
    };
    for (const row& w : rows) {
        const auto f = find_value_field(w.id);
        ASSERT_TRUE(f) << w.id;
        EXPECT_EQ(f->id, w.id);
        EXPECT_EQ(f->slot, w.slot) << w.id;
        EXPECT_EQ(f->largest, w.largest) << w.id;
        EXPECT_EQ(field_of_slot(w.slot), w.id);
    }
    ASSERT_TRUE(find_value_field(8010));
    EXPECT_EQ(find_value_field(8010)->slot, slot_html);
    EXPECT_EQ(field_of_slot(slot_html), 8010);
    EXPECT_FALSE(find_value_field(7999));
    EXPECT_FALSE(find_value_field(8011));
    EXPECT_FALSE(find_value_field(8500));
    EXPECT_FALSE(find_value_field(9000));

    EXPECT_STREQ(find_value_field(8000)->tooltip, L"Hue");
    EXPECT_STREQ(find_value_field(8001)->tooltip, L"Saturation");
    EXPECT_STREQ(find_value_field(8002)->tooltip, L"Brightness");
    EXPECT_STREQ(find_value_field(8003)->tooltip, L"Red");
    EXPECT_STREQ(find_value_field(8004)->tooltip, L"Green");
    EXPECT_STREQ(find_value_field(8005)->tooltip, L"Blue");
    for (int id = 8006; id <= 8010; ++id) EXPECT_EQ(find_value_field(id)->tooltip, nullptr) << id;
}

TEST(ValueFields, BlackGenerationIds) {
    for (int id = 7990; id < 8020; ++id) {
        const bool expected = (id >= 8000 && id <= 8005) || id == 8010;
        EXPECT_EQ(sets_black_generation(id), expected) << id;
    }
}

TEST(ValueFields, CopyButtonTooltip) {
    EXPECT_STREQ(copy_button_tooltip(0), L"Copy to Clipboard");
    EXPECT_STREQ(copy_button_tooltip(1), L"Copy to Clipboard and Hide");
    EXPECT_STREQ(copy_button_tooltip(2), L"Copy to Clipboard and Close");
    EXPECT_EQ(copy_button_tooltip(3), nullptr);
    EXPECT_EQ(copy_button_tooltip(-1), nullptr);
}

TEST(ValueFields, CaretOfSelection) {
    EXPECT_EQ(caret_of_selection(3, 3), 3);
    EXPECT_EQ(caret_of_selection(0, 0), 0);
    EXPECT_EQ(caret_of_selection(1, 4), 0);
}

TEST(ApplyField, ColourSide) {
    color_record r;
    r.set_color(make_colorref(10, 20, 30));

    struct row { int id; const wchar_t* text; apply_target target; int value; colorref color; };
    const row pickers[] = {
        {8000, L"120", apply_target::picker_hue, 120, 0},
        {8001, L"", apply_target::picker_saturation, 0, 0},
        {8002, L"07", apply_target::picker_brightness, 7, 0},
    };
    for (const row& w : pickers) {
        const auto a = apply_field(w.id, w.text, r);
        ASSERT_TRUE(a) << w.id;
        EXPECT_EQ(a->target, w.target) << w.id;
        EXPECT_EQ(a->value, w.value) << w.id;
        EXPECT_EQ(r.color, make_colorref(10, 20, 30)) << "the record is left alone";
    }

    auto a = apply_field(8003, L"200", r);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->target, apply_target::controller_color);
    EXPECT_EQ(a->color, make_colorref(200, 20, 30));
    EXPECT_EQ(apply_field(8004, L"", r)->color, make_colorref(200, 0, 30));
    EXPECT_EQ(apply_field(8005, L"255", r)->color, make_colorref(200, 0, 255));

    r.set_color(make_colorref(255, 255, 255));
    a = apply_field(8006, L"07", r);
    EXPECT_EQ(a->color, make_colorref(237, 255, 255));
    EXPECT_FALSE(r.black_generation);
    EXPECT_EQ(apply_field(8007, L"100", r)->color, make_colorref(237, 0, 255));
    EXPECT_EQ(apply_field(8008, L"100", r)->color, make_colorref(237, 0, 0));
    EXPECT_EQ(apply_field(8009, L"100", r)->color, make_colorref(0, 0, 0));
    EXPECT_TRUE(r.black_generation);

    a = apply_field(8010, L"#abc000", r);
    EXPECT_EQ(a->target, apply_target::controller_color);
    EXPECT_EQ(a->color, 0x0000C0ABu);

    EXPECT_FALSE(apply_field(8011, L"1", r));
    EXPECT_FALSE(apply_field(9000, L"1", r));
}

// ---------------------------------------------------------------------------
// The whole keystroke, with a model of the window side: fields that send
// EN_UPDATE on every text change, a controller and a picker field that
// notify at once, and the pane's refresh inside the set message.

struct bar_model {
    value_slots slots;
    color_record record;
    colorref controller = 0;  // the controls' current colour
    picker_hsb hsb;
    int htmlformat = 0;
    std::map<int, std::wstring> field;  // the edit controls' texts
    std::vector<field_apply> sent;
    int refreshes = 0;

    explicit bar_model(colorref start, int format = 0) : controller(start), htmlformat(format) { refresh(); }

    // MSG_FIELDS_REFRESH: steps 1 to 6, then step 7 (texts in slot order).
    void refresh() {
        ++refreshes;
        refresh_fields(slots, record, controller, hsb, htmlformat);
        for (int s = 0; s < slot_count; ++s) set_text(field_of_slot(value_slot(s)), slots[s]);
    }
    // SetWindowTextW: the field sends EN_UPDATE at once (the focus is in a field).
    void set_text(int id, const std::wstring& text) {
        field[id] = text;
        const field_update u = en_update(id, 0);
        EXPECT_EQ(u.outcome, field_outcome::unchanged) << "own text of field " << id;
    }
    field_update en_update(int id, int caret) {
        return validate_field(id, field[id], caret, htmlformat, record, slots,
                              [this](const field_apply& a) { send(a); });
    }
    void send(const field_apply& a) {
        sent.push_back(a);
        switch (a.target) {
        case apply_target::controller_color: controller = a.color; break;
        case apply_target::picker_hue: hsb.hue = a.value; break;
        case apply_target::picker_saturation: hsb.saturation = a.value; break;
        case apply_target::picker_brightness: hsb.brightness = a.value; break;
        }
        refresh();  // the controls notify the pane synchronously
    }
    // The user changes field `id` to `text`, leaving the caret at `caret`.
    // Answers the validator's outcome; the field then shows field[id] and
    // `caret_now` holds the EM_SETSEL position.
    int caret_now = 0;
    field_outcome type(int id, const std::wstring& text, int caret) {
        field[id] = text;
        const field_update u = en_update(id, caret);
        caret_now = caret;
        if (u.outcome != field_outcome::unchanged) {
            set_text(id, u.text);
            caret_now = u.caret;
        }
        return u.outcome;
    }
};

TEST(ValidateField, EmptyingRedThenTyping255) {
    bar_model bar(make_colorref(128, 64, 32));
    EXPECT_EQ(bar.field[8003], L"128");
    EXPECT_EQ(bar.type(8003, L"", 0), field_outcome::accepted);
    EXPECT_EQ(bar.field[8003], L"");
    EXPECT_EQ(bar.controller, make_colorref(0, 64, 32));
    EXPECT_EQ(bar.field[8010], L"#004020");

    EXPECT_EQ(bar.type(8003, L"2", 1), field_outcome::accepted);
    EXPECT_EQ(bar.type(8003, L"25", 2), field_outcome::accepted);
    EXPECT_EQ(bar.type(8003, L"256", 3), field_outcome::rejected);
    EXPECT_EQ(bar.field[8003], L"25");
    EXPECT_EQ(bar.caret_now, 2);
    EXPECT_EQ(bar.controller, make_colorref(25, 64, 32));
    EXPECT_EQ(bar.type(8003, L"255", 3), field_outcome::accepted);
    EXPECT_EQ(bar.field[8003], L"255");
    EXPECT_EQ(bar.caret_now, 3);
    EXPECT_EQ(bar.controller, make_colorref(255, 64, 32));
}

TEST(ValidateField, RejectionsSendNothing) {
    bar_model bar(make_colorref(1, 2, 3));
    bar.slots[slot_hue] = bar.field[8000] = L"36";
    bar.slots[slot_saturation] = bar.field[8001] = L"10";
    EXPECT_EQ(bar.type(8000, L"360", 3), field_outcome::rejected);
    EXPECT_EQ(bar.field[8000], L"36");
    EXPECT_EQ(bar.caret_now, 2);
    EXPECT_EQ(bar.type(8001, L"101", 3), field_outcome::rejected);
    EXPECT_EQ(bar.field[8001], L"10");
    EXPECT_EQ(bar.type(8004, L"2x", 2), field_outcome::rejected);
    EXPECT_EQ(bar.field[8004], L"2");
    EXPECT_EQ(bar.caret_now, 1);
    EXPECT_EQ(bar.type(8005, L"3333", 4), field_outcome::rejected);
    EXPECT_EQ(bar.field[8005], L"3");
    EXPECT_TRUE(bar.sent.empty());
    EXPECT_EQ(bar.controller, make_colorref(1, 2, 3));
}

TEST(ValidateField, HueGoesToThePickerField) {
    bar_model bar(make_colorref(255, 0, 0));
    EXPECT_EQ(bar.type(8000, L"", 0), field_outcome::accepted);
    ASSERT_EQ(bar.sent.size(), 1u);
    EXPECT_EQ(bar.sent[0].target, apply_target::picker_hue);
    EXPECT_EQ(bar.sent[0].value, 0);
    EXPECT_EQ(bar.field[8000], L"");  // empty hue stays while the hue is 0
    EXPECT_EQ(bar.type(8000, L"9", 1), field_outcome::accepted);
    EXPECT_EQ(bar.sent.back().value, 9);
    EXPECT_EQ(bar.field[8000], L"9");
}

TEST(ValidateField, CyanZeroSevenShowsSeven) {
    bar_model bar(make_colorref(255, 255, 255));
    EXPECT_EQ(bar.field[8006], L"0");
    EXPECT_EQ(bar.type(8006, L"07", 2), field_outcome::accepted);
    EXPECT_EQ(bar.controller, make_colorref(237, 255, 255));
    EXPECT_EQ(bar.field[8006], L"7");  // rewritten by the refresh
    EXPECT_EQ(bar.caret_now, 2);       // EM_SETSEL(2, 2): the end of "7"
    EXPECT_EQ(bar.field[8009], L"0");
    EXPECT_EQ(bar.field[8003], L"237");
    // The refresh's own texts of the red ... HTML fields ran their
    // validations, which put black generation back on.
    EXPECT_TRUE(bar.record.black_generation);
}

TEST(ValidateField, CmyEntryIsPlainThenOtherFieldsBringBlackBack) {
    bar_model bar(make_colorref(100, 150, 200));
    EXPECT_EQ(bar.field[8006], L"50");
    EXPECT_EQ(bar.field[8007], L"24");  // 24.999999999999996
    EXPECT_EQ(bar.field[8008], L"0");
    EXPECT_EQ(bar.field[8009], L"21");
    EXPECT_EQ(bar.type(8007, L"30", 2), field_outcome::accepted);
    EXPECT_EQ(bar.controller, make_colorref(127, 178, 255));
    EXPECT_EQ(bar.field[8006], L"50");
    EXPECT_EQ(bar.field[8007], L"30");
    EXPECT_EQ(bar.field[8008], L"0");
    EXPECT_EQ(bar.field[8009], L"0");
    // Blue 255 -> 25: the CMYK display is black generated again.
    EXPECT_EQ(bar.type(8005, L"25", 2), field_outcome::accepted);
    EXPECT_EQ(bar.controller, make_colorref(127, 178, 25));
    EXPECT_EQ(bar.field[8006], L"28");
    EXPECT_EQ(bar.field[8007], L"0");
    EXPECT_EQ(bar.field[8008], L"85");
    EXPECT_EQ(bar.field[8009], L"30");
}

TEST(ValidateField, Format0TypingFF) {
    bar_model bar(make_colorref(0, 0, 0), 0);
    EXPECT_EQ(bar.field[8010], L"#000000");
    EXPECT_EQ(bar.type(8010, L"", 0), field_outcome::accepted);  // all deleted: n = 7
    EXPECT_EQ(bar.field[8010], L"#");
    EXPECT_EQ(bar.caret_now, 1);
    EXPECT_EQ(bar.type(8010, L"#f", 2), field_outcome::accepted);
    EXPECT_EQ(bar.field[8010], L"#F");
    EXPECT_EQ(bar.controller, make_colorref(0xF0, 0, 0));
    EXPECT_EQ(bar.type(8010, L"#Ff", 3), field_outcome::accepted);
    EXPECT_EQ(bar.field[8010], L"#FF");
    EXPECT_EQ(bar.caret_now, 3);
    EXPECT_EQ(bar.controller, make_colorref(255, 0, 0));
    EXPECT_EQ(bar.sent.back().color, 0x000000FFu);
    EXPECT_EQ(bar.field[8003], L"255");
    // The partial code is what the copy button copies: the HTML slot.
    EXPECT_EQ(bar.slots[slot_html], L"#FF");
}

TEST(ValidateField, Format0PartialCodeStaysThroughARefresh) {
    bar_model bar(make_colorref(0, 0, 0), 0);
    bar.type(8010, L"", 0);
    bar.type(8010, L"#F", 2);
    bar.type(8010, L"#F0", 3);
    EXPECT_EQ(bar.field[8010], L"#F0");
    bar.refresh();  // e.g. MSG_PICKER_REFRESH
    EXPECT_EQ(bar.field[8010], L"#F0");
    bar.controller = make_colorref(0xF0, 0x01, 0);
    bar.refresh();
    EXPECT_EQ(bar.field[8010], L"#F00100");
}

TEST(ValidateField, Format0HashRules) {
    bar_model bar(make_colorref(255, 0, 0), 0);
    EXPECT_EQ(bar.type(8010, L"FF0000", 0), field_outcome::accepted);  // '#' of 7 deleted
    EXPECT_EQ(bar.field[8010], L"#FF0000");
    EXPECT_EQ(bar.caret_now, 1);

    EXPECT_EQ(bar.type(8010, L"##FF0000", 1), field_outcome::accepted);  // second '#'
    EXPECT_EQ(bar.field[8010], L"#FF0000");
    EXPECT_EQ(bar.caret_now, 1);

    bar.type(8010, L"#FF000", 6);
    bar.type(8010, L"#FF00", 5);
    bar.type(8010, L"#FF0", 4);
    bar.type(8010, L"#FF", 3);
    EXPECT_EQ(bar.field[8010], L"#FF");
    EXPECT_EQ(bar.type(8010, L"FF", 0), field_outcome::accepted);  // '#' of a short code
    EXPECT_EQ(bar.field[8010], L"FF");
    EXPECT_EQ(bar.caret_now, 0);
    EXPECT_EQ(bar.controller, make_colorref(255, 0, 0));
}

TEST(ValidateField, Format1Hash) {
    bar_model bar(make_colorref(255, 0, 0), 1);
    EXPECT_EQ(bar.field[8010], L"FF0000");
    EXPECT_EQ(bar.type(8010, L"#FF0000", 1), field_outcome::accepted);
    EXPECT_EQ(bar.field[8010], L"FF0000");
    EXPECT_EQ(bar.caret_now, 0);
    EXPECT_EQ(bar.type(8010, L"FF#0000", 3), field_outcome::rejected);
    EXPECT_EQ(bar.field[8010], L"FF0000");
    EXPECT_EQ(bar.caret_now, 2);
}

TEST(ValidateField, Format2AbcOverTheSelection) {
    bar_model bar(make_colorref(255, 0, 0), 2);
    EXPECT_EQ(bar.field[8010], L"#ff0000");
    // EM_GETSEL right after typing over the whole selection: the caret.
    EXPECT_EQ(bar.type(8010, L"A", caret_of_selection(1, 1)), field_outcome::accepted);
    EXPECT_EQ(bar.field[8010], L"#a");
    EXPECT_EQ(bar.caret_now, 2);
    EXPECT_EQ(bar.type(8010, L"#aB", 3), field_outcome::accepted);
    EXPECT_EQ(bar.type(8010, L"#abC", 4), field_outcome::accepted);
    EXPECT_EQ(bar.field[8010], L"#abc");
    EXPECT_EQ(bar.caret_now, 4);
    EXPECT_EQ(bar.controller, 0x0000C0ABu);  // #ABC000
    EXPECT_EQ(bar.field[8003], L"171");
    EXPECT_EQ(bar.field[8004], L"192");
    EXPECT_EQ(bar.field[8005], L"0");
}

// A refused key or paste leaves the field as a standard edit leaves a key
// it refuses: the text, the selection and the caret's side of it as they
// were ("0" selected, q refused, then 9 must give 9, not 90).
TEST(ValidateField, RefusedChangeLeavesTextAndSelectionAsTheyWere) {
    struct kind {
        int id;
        const wchar_t* shown;
    };
    const kind kinds[] = {{8000, L"123"}, {8001, L"100"}, {8002, L"50"},  {8003, L"0"},   {8004, L"255"}, {8005, L"12"},
                          {8006, L"100"}, {8007, L"7"},   {8008, L"10"},  {8009, L"100"}, {8010, L"#A0B1C2"}, {8010, L"#F0"}};
    // What a standard edit makes of `typed` put over the selection.
    const auto put = [](const std::wstring& text, edit_selection sel, const std::wstring& typed) {
        const size_t lo = size_t(std::min(sel.anchor, sel.caret)), hi = size_t(std::max(sel.anchor, sel.caret));
        return std::make_pair(text.substr(0, lo) + typed + text.substr(hi), int(lo + typed.size()));
    };
    for (const kind& k : kinds) {
        const int n = int(std::wstring(k.shown).size());
        const edit_selection selections[] = {
            {0, 1}, {1, 0}, {n / 2, n / 2 + 1 > n ? n : n / 2 + 1}, {n - 1, n}, {n, n - 1},
            {0, n}, {n, 0}, {0, 0}, {n / 2, n / 2}, {n, n},
        };
        for (const edit_selection& before : selections)
            for (const wchar_t* refused : {L"q", L"9q", L"-"}) {
                value_slots slots;
                color_record record;
                slots[find_value_field(k.id)->slot] = k.shown;
                const auto [text, caret] = put(k.shown, before, refused);
                int sent = 0;
                const field_update u = validate_field(k.id, text, caret, 0, record, slots,
                                                      [&](const field_apply&) { ++sent; }, true, before);
                const std::string what = std::to_string(k.id) + " \"" + std::string(text.begin(), text.end()) +
                                         "\" from selection " + std::to_string(before.anchor) + "," +
                                         std::to_string(before.caret);
                EXPECT_EQ(u.outcome, field_outcome::rejected) << what;
                EXPECT_EQ(u.text, k.shown) << what;
                EXPECT_EQ((edit_selection{u.anchor, u.caret}), before) << what;
                EXPECT_EQ(sent, 0) << what;
            }
    }
    // Accepted changes still put an empty selection where the caret was.
    value_slots slots;
    color_record record;
    slots[slot_green] = L"0";
    const field_update u = validate_field(8004, L"9", 1, 0, record, slots, nullptr, true, edit_selection{0, 1});
    EXPECT_EQ(u.outcome, field_outcome::accepted);
    EXPECT_EQ(u.text, L"9");
    EXPECT_EQ(u.anchor, 1);
    EXPECT_EQ(u.caret, 1);
}

TEST(ValidateField, OtherIdsAreIgnored) {
    bar_model bar(make_colorref(1, 2, 3));
    bar.record.black_generation = false;
    const field_update u = validate_field(9000, L"x", 1, 0, bar.record, bar.slots, nullptr);
    EXPECT_EQ(u.outcome, field_outcome::unchanged);
    EXPECT_FALSE(bar.record.black_generation);
    // A CMYK field's EN_UPDATE leaves black generation as it is ...
    validate_field(8006, bar.slots[slot_cyan], 0, 0, bar.record, bar.slots, nullptr);
    EXPECT_FALSE(bar.record.black_generation);
    // ... any other field's sets it, even when nothing changed.
    validate_field(8010, bar.slots[slot_html], 0, 0, bar.record, bar.slots, nullptr);
    EXPECT_TRUE(bar.record.black_generation);
}

}  // namespace
