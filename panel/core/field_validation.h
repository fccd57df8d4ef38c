// Validation of the controls bar's value fields: every change
// of a field's text is tested as a whole; a valid text is stored in the
// field's slot and applied to the colour controls at once, an invalid one
// is undone from the slot with the caret one position back. No window
// system here: the window side reads the field (text, selection), calls
// validate_field and performs what it answers.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "panel/controls_bar_ids.h"
#include "panel/core/color_record.h"
#include "ui/core/edit_selection.h"
#include "panel/core/value_slots.h"

namespace corvelle {

// One row of the field table: field id, its slot, the largest value of a
// number field (-1 for the HTML field) and its tooltip text (nullptr for
// cyan to black and HTML).
struct value_field {
    int id;
    value_slot slot;
    int largest;
    const wchar_t* tooltip;
};

// The row of a field id 8000..8010; nothing for any other id.
std::optional<value_field> find_value_field(int id);
// The field shown from a slot (the inverse of the table).
int field_of_slot(value_slot slot);

// Ids whose EN_UPDATE sets black_generation to true before validating,
// whatever the outcome: hue, saturation, brightness, red, green, blue
// (8000..8005) and HTML (8010).
bool sets_black_generation(int id);

// The copy button's tooltip for `copyaction`: "Copy to Clipboard" (0),
// "... and Hide" (1), "... and Close" (2); none (no tool) otherwise.
const wchar_t* copy_button_tooltip(int copy_action);

// The caret used by validation, from EM_GETSEL: the selection's start when
// start and end are equal, else 0.
int caret_of_selection(int start, int end);

enum class field_outcome {
    unchanged,  // the text equals the slot (after case folding): do nothing at all
    accepted,   // store, apply, set the field from its slot, caret
    rejected,   // set the field from its slot (unchanged), caret
};

// The answer of a validator, before anything is applied.
struct field_check {
    field_outcome outcome;
    // accepted: the text to store in the slot (after the '#' rules and case
    // folding, never padded); rejected and unchanged: the slot as it was.
    // It is also the text to show, except that an accepted field is set
    // from its slot after apply_field, whose refresh may have rewritten it
    // (validate_field answers that final text).
    std::wstring slot_text;
    // accepted HTML only: pad_html_code(slot_text, htmlformat), the text
    // handed to apply_field.
    std::wstring padded;
    // accepted: where the caret goes (EM_SETSEL(caret, caret)); rejected:
    // the caret minus 1, which is -1 for caret 0 and is passed to EM_SETSEL
    // as is (it then only removes a selection). unchanged: the input caret.
    int caret;

    bool accepted() const { return outcome == field_outcome::accepted; }
};

// The number fields 8000..8009: accepted when the text matches
// "^([0-9]){0,3}$" (POSIX extended) and its value (text_value) is not
// greater than `largest`.
field_check validate_number_field(const std::wstring& slot, const std::wstring& text, int caret, int largest);

// The HTML field 8010, with f = shown_html_format(`htmlformat`) (a stored
// number outside 0..3 is typed as format 0): the text is case folded for
// the format (fold_html_case) and compared with the slot; then it must
// match "^(#){0,2}([a-fA-F0-9]){0,6}$". With n the slot's length and m the
// text's: formats 1 and 3 drop every leading '#' (caret one left each);
// formats 0 and 2 drop the first of two leading '#'s whatever n and m
// (caret stays), and only when m > n or n = 7 put '#' in front of a text
// without one (caret one right).
field_check validate_html_field(const std::wstring& slot, const std::wstring& text, int caret, int htmlformat);

// How an accepted value reaches the colour controls.
enum class apply_target {
    picker_hue,         // TSM_SETHUE (1039) to the picker field, lParam `value`
    picker_saturation,  // TSM_SETSATURATION (1041) to the picker field
    picker_brightness,  // TSM_SETBRIGHTNESS (1043) to the picker field
    controller_color,   // TSM_SETCOLOR (1037) to the controller, lParam `color`
};
struct field_apply {
    apply_target target;
    int value;       // the picker targets: the value of the field's slot
    colorref color;  // controller_color: the record's new colour
};

// The colour side of `apply_field` (text, field id) for a field of the
// table: hue, saturation, brightness leave the record alone and say which
// picker message carries text_value(text); red, green, blue call the
// record's setter with text_value(text); cyan, magenta, yellow, black with
// that value as a real number; HTML calls the HTML setter with the text
// (already padded). The last four kinds answer controller_color with the
// record's new colour. `text` is the field's slot, for HTML the padded
// code. Nothing for an id outside the table.
std::optional<field_apply> apply_field(int id, const std::wstring& text, color_record& record);

// What the window side does after one EN_UPDATE has been validated.
struct field_update {
    field_outcome outcome;  // unchanged also for an id outside 8000..8010
    // accepted, rejected: SetWindowTextW(field, text), then
    // EM_SETSEL(anchor, caret). For accepted, `text` is the slot after the
    // value was applied: the refresh that applying causes may have
    // rewritten it ("07" in cyan becomes "7"), and anchor = caret.
    std::wstring text;
    int caret;
    int anchor = caret;
};

// The whole validation of one EN_UPDATE of field `id` while the focus is
// on one of the bar's fields (the window side checks the focus):
//  1. black_generation = true for the ids of sets_black_generation;
//  2. validate `text` (EM_GETLINE of line 0) at `caret` (caret_of_selection)
//     against the field's slot;
//  3. accepted: store the slot text, compute apply_field and hand it to
//     `send`, which sends the message (TSM_SETHUE ... or TSM_SETCOLOR). The
//     controls notify synchronously, so `send` returns after the pane's
//     MSG_FIELDS_REFRESH has run refresh_fields on these same `slots` and
//     `record`, and after the validations that its SetWindowTextW calls
//     caused (validate_field re-entered; each finds its text equal to its
//     slot);
//  4. answer the text and caret to set (step 4 of the order of events).
// The bar does not use whether the text was accepted; it is answered for
// tests.
// An accepted entry holds its model's slots (value_slots::hold) and is
// computed from the other fields as shown: C, M, Y from the shown two
// others; hue, saturation, brightness go to the picker field when it holds
// them (`picker_holds_hsb`, its hue, saturation and brightness modes, where
// it keeps the other two as shown), otherwise the colour of the three as
// shown (colour_of_hsb) goes to the controller.
// A rejected change leaves the field as a standard edit leaves a key it
// refuses: the slot's text with `before`, the selection the field had
// before the change (caret and anchor where they were), when it is known;
// else an empty selection one position before `caret`.
field_update validate_field(int id, const std::wstring& text, int caret, int htmlformat, color_record& record,
                            value_slots& slots, const std::function<void(const field_apply&)>& send,
                            bool picker_holds_hsb = true, const std::optional<edit_selection>& before = std::nullopt);

}  // namespace corvelle
