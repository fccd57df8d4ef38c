// Typing into one field of a model (H, S, B; R, G, B; C, M, Y) leaves the
// other fields of that model as they were shown, keystroke after
// keystroke. The colour controls are played by the library's arithmetic
// in the picker field's mode, with the colour the panes keep, so rounding
// through RGB shows as it does in the program.
#include "tessel/core/color_model.h"
#include "tessel/tessel.h"
#include "panel/core/field_validation.h"
#include "panel/core/kept_colour.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace corvelle;

// A bar on a linked set: the picker field in one mode, the controller's
// kept colour, and the pane's refresh inside every set message.
struct linked_bar {
    int mode;
    tessel::components picker{};
    kept_colour kept;
    value_slots slots;
    color_record record;

    linked_bar(int m, colorref start) : mode(m) {
        give(start);
        refresh();
    }
    colorref answer() const { return tessel::compose(mode, picker); }
    void give(colorref c) {
        kept.giving(c);
        picker = tessel::decompose(mode, c);
        refresh();
        kept.given(answer());
    }
    void refresh() {
        const colorref current = kept.current(answer());
        const picker_hsb hsb = {tessel::hue_degrees(mode, picker), tessel::saturation_percent(mode, picker),
                                tessel::brightness_percent(mode, picker)};
        refresh_fields(slots, record, current, hsb, 0);
    }
    void send(const field_apply& a) {
        switch (a.target) {
            case apply_target::controller_color: give(a.color); return;
            case apply_target::picker_hue: picker = tessel::set_hue(mode, picker, a.value); break;
            case apply_target::picker_saturation: picker = tessel::set_saturation(mode, picker, a.value); break;
            case apply_target::picker_brightness: picker = tessel::set_brightness(mode, picker, a.value); break;
        }
        refresh();
    }
    // The user moves a control (drag, click or key in the picker field or
    // the slider): the controller notifies outside any set of the program's.
    void user_moves(const tessel::components& moved) {
        picker = moved;
        slots.end_hold();
        refresh();
    }
    void type(int id, const std::wstring& text) {
        const bool hsb_modes = mode == MODE_HUE || mode == MODE_SATURATION || mode == MODE_BRIGHTNESS;
        validate_field(id, text, int(text.size()), 0, record, slots, [this](const field_apply& a) { send(a); }, hsb_modes);
    }
};

TEST(TypedEntry, OtherFieldsOfTheModelStayAsShown) {
    const int H = 8000, S = 8001, B = 8002, R = 8003, G = 8004, Bl = 8005, C = 8006, M = 8007, Y = 8008;
    struct row {
        const char* what;
        int mode;
        colorref start;
        int id;
        std::vector<std::wstring> keystrokes;  // the field's text after each
        std::vector<int> others;               // the fields that must not move
    };
    const row rows[] = {
        {"S typed in red mode on #3B6980", MODE_RED, 0x80693B, S, {L"", L"5", L"50"}, {H, B}},
        {"S typed to 1 and up in green mode", MODE_GREEN, 0x80693B, S, {L"", L"1", L"10", L"100"}, {H, B}},
        {"H typed in blue mode on a pale colour", MODE_BLUE, 0xE0D8D0, H, {L"", L"3", L"30", L"300"}, {S, B}},
        {"B typed in red mode", MODE_RED, 0x80693B, B, {L"", L"9", L"90"}, {H, S}},
        {"S typed in hue mode", MODE_HUE, 0x80693B, S, {L"", L"5", L"50"}, {H, B}},
        {"B typed in saturation mode", MODE_SATURATION, 0x206040, B, {L"", L"7", L"70"}, {H, S}},
        {"blue typed in hue mode on #00C9C8", MODE_HUE, 0xC8C900, Bl, {L"", L"2", L"20", L"200"}, {R, G}},
        {"red typed in brightness mode", MODE_BRIGHTNESS, 0xC8C900, R, {L"", L"1", L"17"}, {G, Bl}},
        {"cyan typed beside magenta 50", MODE_RED, 0x4B7D80, C, {L"", L"3", L"30"}, {M, Y}},
        {"yellow typed in hue mode", MODE_HUE, 0x30A0C8, Y, {L"", L"6", L"60"}, {C, M}},
    };
    for (const row& w : rows) {
        linked_bar bar(w.mode, w.start);
        std::map<int, std::wstring> before;
        for (int id : w.others) before[id] = bar.slots[find_value_field(id)->slot];
        for (const std::wstring& text : w.keystrokes) {
            bar.type(w.id, text);
            EXPECT_EQ(bar.slots[find_value_field(w.id)->slot], text) << w.what << ": the typed field";
            for (int id : w.others)
                EXPECT_EQ(bar.slots[find_value_field(id)->slot], before[id])
                    << w.what << ": field " << id << " after \"" << std::string(text.begin(), text.end()) << '"';
        }
    }
}

TEST(TypedEntry, SaturationInRedModeIsTheColourOfTheShownHueAndBrightness) {
    linked_bar bar(MODE_RED, 0x80693B);  // #3B6980
    ASSERT_EQ(bar.slots[slot_hue], L"200");
    const int brightness = text_value(bar.slots[slot_brightness]);
    for (const wchar_t* text : {L"", L"5", L"50"}) bar.type(8001, text);
    EXPECT_EQ(bar.kept.current(bar.answer()), colour_of_hsb(200, 50, brightness));
    // The hold ends with the next colour from elsewhere: a drag shows the truth.
    bar.picker.z = 0;
    bar.refresh();
    EXPECT_EQ(bar.slots[slot_red], L"0");
}

// Where a move changes H, S or B without changing the colour (greys, black,
// white in the hue, saturation and brightness modes), the fields typed
// before follow the controls again; so they do after a move that changes
// the colour.
TEST(TypedEntry, AControlTheUserMovesEndsTheHold) {
    const int H = 8000, S = 8001, B = 8002;
    enum component { hue, saturation, brightness };
    struct row {
        const char* what;
        int mode;
        colorref start;
        component moved;
        int to;
    };
    const row rows[] = {
        {"hue slider on grey", MODE_HUE, 0x808080, hue, 113},
        {"hue across the field on grey", MODE_SATURATION, 0x808080, hue, 250},
        {"hue across the field on grey, brightness mode", MODE_BRIGHTNESS, 0x808080, hue, 40},
        {"hue slider on black", MODE_HUE, 0x000000, hue, 200},
        {"saturation slider on black", MODE_SATURATION, 0x000000, saturation, 60},
        {"hue across the field on black", MODE_BRIGHTNESS, 0x000000, hue, 300},
        {"saturation across the field on black", MODE_BRIGHTNESS, 0x000000, saturation, 75},
        {"saturation across the field on black, hue mode", MODE_HUE, 0x000000, saturation, 30},
        {"hue slider on white", MODE_HUE, 0xFFFFFF, hue, 90},
        {"hue across the field on white", MODE_SATURATION, 0xFFFFFF, hue, 180},
        {"a move that changes the colour", MODE_HUE, 0x80693B, hue, 10},
    };
    for (const row& w : rows)
        for (const int typed : {H, S, B}) {
            linked_bar bar(w.mode, w.start);
            const std::wstring shown = bar.slots[find_value_field(typed)->slot];
            bar.type(typed, L"");
            bar.type(typed, shown);
            const tessel::components moved = w.moved == hue          ? tessel::set_hue(w.mode, bar.picker, w.to)
                                             : w.moved == saturation ? tessel::set_saturation(w.mode, bar.picker, w.to)
                                                                     : tessel::set_brightness(w.mode, bar.picker, w.to);
            bar.user_moves(moved);
            const int want[] = {tessel::hue_degrees(w.mode, moved), tessel::saturation_percent(w.mode, moved),
                                tessel::brightness_percent(w.mode, moved)};
            ASSERT_EQ(want[w.moved], w.to) << w.what;
            const value_slot hsb[] = {slot_hue, slot_saturation, slot_brightness};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(bar.slots[hsb[i]], std::to_wstring(want[i])) << w.what << ", typed " << typed << ", slot " << hsb[i];
        }
}

// What the program computes for whole H, S, B is what the picker field
// makes of them in its RGB modes.
TEST(TypedEntry, ColourOfHsbIsThePickersInEveryWholeValue) {
    int differences = 0;
    for (int h = 0; h < 360; ++h)
        for (int s = 0; s <= 100; ++s)
            for (int b = 0; b <= 100; ++b)
                if (colour_of_hsb(h, s, b) != tessel::to_colorref(tessel::hsv_to_rgb(h, s * 0.01, b * 0.01))) ++differences;
    EXPECT_EQ(differences, 0);
}

}  // namespace
