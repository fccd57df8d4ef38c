// The value slots of the controls bar and the rules by which a
// refresh rewrites them. For each field a slot holds the text last
// accepted from the user or written by a refresh; the fields are always set
// from their slots, and validation (field_validation.h) compares new input
// with them.
#pragma once
#include <array>
#include <string>

#include "panel/core/color_record.h"

namespace corvelle {

// Slot indexes. This is also the order in which the window side sets the
// eleven field texts after a refresh (step 7 of refresh_fields).
enum value_slot : int {
    slot_red = 0,
    slot_green = 1,
    slot_blue = 2,
    slot_hue = 3,
    slot_saturation = 4,
    slot_brightness = 5,
    slot_cyan = 6,
    slot_magenta = 7,
    slot_yellow = 8,
    slot_black = 9,
    slot_html = 10,
};
constexpr int slot_count = 11;

// Fixed buffers would hold 5 (numbers) and 10 (HTML) wide characters
// with the terminator. Validation never stores more than three digits or
// '#' and six hexadecimal digits, and a refresh writes at most three
// digits for values in range; the strings here are not cut.
// The fields a typed entry keeps as they were shown: those of the typed
// field's model (a C, M or Y entry leaves black to its plain-CMY rule).
enum class value_model { none, hsb, rgb, cmy };
value_model model_of_slot(int slot);

struct value_slots {
    std::array<std::wstring, slot_count> texts{
        L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"#000000"};
    // After an entry the slots of its model are held: a refresh leaves them
    // as typed and shown while the colour is the one the entry gave (the
    // first refresh after the entry tells which), so that rounding through
    // RGB never moves a value the user did not type.
    value_model held = value_model::none;
    bool held_colour_known = false;
    colorref held_colour = 0;

    void hold(value_model model) {
        held = model;
        held_colour_known = false;
    }

    // A control the user moved shows what the controls hold: on a grey, on
    // black or on white it can move hue or saturation without changing the
    // colour, so the colour alone cannot tell.
    void end_hold() { hold(value_model::none); }

    std::wstring& operator[](int slot) { return texts[size_t(slot)]; }
    const std::wstring& operator[](int slot) const { return texts[size_t(slot)]; }
};

// The value of a text the way wtoi reads it: leading blanks, one optional
// sign, then decimal digits up to the first other character; no digits
// (an empty text among them) gives 0. Saturates at the int range.
int text_value(const std::wstring& text);

// What the picker field answers to TSM_GETHUE, TSM_GETSATURATION and
// TSM_GETBRIGHTNESS: whole degrees and percent.
struct picker_hsb {
    int hue = 0;
    int saturation = 0;
    int brightness = 0;
};

// Steps 1 to 6 of `refresh_fields`. `current` is the controller's
// TSM_GETCOLOR answer, which the window side also stores in `currentcolor`;
// the record takes it and is recomputed (step 1's recompute from the old
// `currentcolor` leaves no trace, so it is not asked for). Then:
//  - hue, saturation, brightness (from `hsb`) and red, green, blue (trunc of
//    the record's values): a slot is rewritten in decimal only when the
//    number differs from its value (text_value), so "" stays for 0 and
//    "07" for 7;
//  - HTML, in shown_html_format(htmlformat) (any number outside 0..3 as
//    format 0): the slot, padded when its length is not the format's (7
//    with '#', 6 without), is compared with html_code; only a difference
//    rewrites it, so "#F0" stays for #F00000;
//  - cyan, magenta, yellow, black: always rewritten to trunc of the value,
//    except that an empty slot stays empty while that number is 0.
// A held model (value_slots::hold) keeps its slots through the refreshes
// of the colour its entry gave; C, M, Y slots are still written as plain
// numbers ("07" becomes "7"). Any other colour ends the hold, and so does
// a control the user moved (end_hold, before that move's refresh).
// Step 7 (SetWindowTextW of the fields from the slots, in slot order) is
// the window side's.
void refresh_fields(value_slots& slots, color_record& record, colorref current, picker_hsb hsb, int htmlformat);

}  // namespace corvelle
