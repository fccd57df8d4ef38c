/*
 * Decides what one change in a value field does. A validator compares the text with the field's
 * slot and answers unchanged, accepted or rejected without touching anything. For an accepted text
 * validate_field then stores the slot, holds the slots of its model, computes the effect on the
 * record or the picker and hands it to the callback. That order matters, because the callback may
 * come back into validate_field and rewrite the slots before it returns. For this reason the final
 * text is read from the slot only at the end.
 */
#include "panel/core/field_validation.h"

#include <array>

#include "panel/core/field_patterns.h"

namespace corvelle {

namespace {

constexpr int no_largest = -1;

// The rows must stay in the order of the ids, without gaps, because find_value_field uses the
// distance from the first id as the index. The HTML row's largest value is never compared, as that
// field has its own validator.
constexpr std::array<value_field, slot_count> fields{{
    {IDC_FIELD_HUE, slot_hue, 359, L"Hue"},
    {IDC_FIELD_SATURATION, slot_saturation, 100, L"Saturation"},
    {IDC_FIELD_BRIGHTNESS, slot_brightness, 100, L"Brightness"},
    {IDC_FIELD_RED, slot_red, 255, L"Red"},
    {IDC_FIELD_GREEN, slot_green, 255, L"Green"},
    {IDC_FIELD_BLUE, slot_blue, 255, L"Blue"},
    {IDC_FIELD_CYAN, slot_cyan, 100, nullptr},
    {IDC_FIELD_MAGENTA, slot_magenta, 100, nullptr},
    {IDC_FIELD_YELLOW, slot_yellow, 100, nullptr},
    {IDC_FIELD_BLACK, slot_black, 100, nullptr},
    {IDC_FIELD_HTML, slot_html, no_largest, nullptr},
}};

field_check unchanged(const std::wstring& slot, int caret) { return {field_outcome::unchanged, slot, {}, caret}; }
field_check rejected(const std::wstring& slot, int caret) { return {field_outcome::rejected, slot, {}, caret - 1}; }

}  // namespace

std::optional<value_field> find_value_field(int id) {
    // Keeps the index below inside the table.
    if (!is_value_field(id)) return std::nullopt;
    return fields[size_t(id - IDC_FIELD_FIRST)];
}

int field_of_slot(value_slot slot) {
    for (const value_field& f : fields)
        if (f.slot == slot) return f.id;
    // No row shows this slot; 0 is not the id of any field in the table.
    return 0;
}

bool sets_black_generation(int id) {
    // Relies on the ids from hue to blue being consecutive.
    return (id >= IDC_FIELD_HUE && id <= IDC_FIELD_BLUE) || id == IDC_FIELD_HTML;
}

const wchar_t* copy_button_tooltip(int copy_action) {
    switch (copy_action) {
    case 0: return L"Copy to Clipboard";
    case 1: return L"Copy to Clipboard and Hide";
    case 2: return L"Copy to Clipboard and Close";
    default: return nullptr;
    }
}

int caret_of_selection(int start, int end) { return start == end ? start : 0; }

field_check validate_number_field(const std::wstring& slot, const std::wstring& text, int caret, int largest) {
    // Compared before the pattern, so that a field set from its own slot is not applied again.
    if (text == slot) return unchanged(slot, caret);
    // The pattern goes first, so text_value is only asked about at most three decimal digits.
    if (matches_number_pattern(text) && text_value(text) <= largest)
        return {field_outcome::accepted, text, {}, caret};
    return rejected(slot, caret);
}

field_check validate_html_field(const std::wstring& slot, const std::wstring& typed, int caret, int stored_format) {
    const int htmlformat = shown_html_format(stored_format);
    // Folded before the comparison, so typing "A" where the slot holds "a" in a lower case format
    // counts as unchanged.
    std::wstring text = fold_html_case(typed, htmlformat);
    if (text == slot) return unchanged(slot, caret);
    // Past this point there are at most two '#' and six digits, which the steps below rely on.
    if (!matches_html_pattern(text)) return rejected(slot, caret);

    // Both lengths are taken before any '#' is removed or added, since the last branch compares
    // the text as it was typed.
    const size_t n = slot.size(), m = text.size();
    const bool with_hash = htmlformat == html_upper_hash || htmlformat == html_lower_hash;
    const bool two_hashes = text.size() > 1 && text[0] == L'#' && text[1] == L'#';
    if (!with_hash) {
        // Every leading '#' goes, however it came (typed, pasted, over a selection).
        while (!text.empty() && text[0] == L'#') {
            text.erase(0, 1);
            --caret;
        }
    } else if (two_hashes) {
        // Whatever the selection or paste was: the setter skips one '#'
        // only, so a second one would read as black. The caret keeps its
        // index.
        text.erase(0, 1);
    } else if ((m > n || n == 7) && (text.empty() || text[0] != L'#')) {
        // "a" typed into an empty slot becomes "#a" and the caret moves from 1 to 2. Deleting the
        // '#' of "#ab" leaves "ab", as the text got shorter and the slot was not complete.
        // Deleting it from a full "#aabbcc" puts it back.
        text.insert(0, 1, L'#');
        ++caret;
    }
    // Has to be built before the next statement moves `text` away.
    std::wstring padded = pad_html_code(text, htmlformat);
    return {field_outcome::accepted, std::move(text), std::move(padded), caret};
}

std::optional<field_apply> apply_field(int id, const std::wstring& text, color_record& record) {
    const int v = text_value(text);
    switch (id) {
    // The three picker targets leave the record as it is, so the colour in the answer is 0 and
    // only the value counts.
    case IDC_FIELD_HUE: return field_apply{apply_target::picker_hue, v, 0};
    case IDC_FIELD_SATURATION: return field_apply{apply_target::picker_saturation, v, 0};
    case IDC_FIELD_BRIGHTNESS: return field_apply{apply_target::picker_brightness, v, 0};
    case IDC_FIELD_RED: record.set_red(v); break;
    case IDC_FIELD_GREEN: record.set_green(v); break;
    case IDC_FIELD_BLUE: record.set_blue(v); break;
    case IDC_FIELD_CYAN: record.set_cyan(double(v)); break;
    case IDC_FIELD_MAGENTA: record.set_magenta(double(v)); break;
    case IDC_FIELD_YELLOW: record.set_yellow(double(v)); break;
    case IDC_FIELD_BLACK: record.set_black(double(v)); break;
    case IDC_FIELD_HTML: record.set_html(text); break;
    default: return std::nullopt;
    }
    // Reached only after one of the setters, so the record already holds the new colour.
    return field_apply{apply_target::controller_color, 0, record.color};
}

namespace {

// The entry computed from the other fields of its model as shown.
std::optional<field_apply> apply_as_shown(int id, const std::wstring& text, color_record& record,
                                          const value_slots& slots, bool picker_holds_hsb) {
    const auto shown = [&](value_slot s) { return text_value(slots[s]); };
    // The lookup is used without a test, so `id` must be in the table; validate_field makes sure
    // of that before calling.
    switch (model_of_slot(find_value_field(id)->slot)) {
        case value_model::hsb:
            // Leaves the switch for apply_field, which answers with the picker's own message.
            if (picker_holds_hsb) break;
            return field_apply{apply_target::controller_color, 0,
                               colour_of_hsb(shown(slot_hue), shown(slot_saturation), shown(slot_brightness))};
        case value_model::cmy:
            // The setter takes the other two inks from the record, where they may carry fractions
            // that the slots do not show. Writing the shown values first makes the result follow
            // what the user sees; the setter then replaces the edited ink with the new entry.
            record.cyan = shown(slot_cyan);
            record.magenta = shown(slot_magenta);
            record.yellow = shown(slot_yellow);
            break;
        default: break;
    }
    return apply_field(id, text, record);
}

}  // namespace

field_update validate_field(int id, const std::wstring& text, int caret, int htmlformat, color_record& record,
                            value_slots& slots, const std::function<void(const field_apply&)>& send,
                            bool picker_holds_hsb, const std::optional<edit_selection>& before) {
    if (sets_black_generation(id)) record.black_generation = true;
    const std::optional<value_field> field = find_value_field(id);
    if (!field) return {field_outcome::unchanged, text, caret};

    // A reference into the caller's slots, so the changes made while `send` runs show through it.
    std::wstring& slot = slots[field->slot];
    field_check check = id == IDC_FIELD_HTML ? validate_html_field(slot, text, caret, htmlformat)
                                             : validate_number_field(slot, text, caret, field->largest);
    // Answers the text as typed, not the folded one, and sends nothing.
    if (check.outcome == field_outcome::unchanged) return {field_outcome::unchanged, text, caret};
    // The slot has not been changed, so it still holds the last accepted text to go back to.
    if (check.outcome == field_outcome::rejected && before) return {check.outcome, slot, before->caret, before->anchor};
    if (check.accepted()) {
        // Stored before `send`, so that a validation started from inside it finds the text equal
        // to its slot and stops. apply_as_shown also reads the new entry from here.
        slot = check.slot_text;
        slots.hold(model_of_slot(field->slot));
        // The padded code goes only to the setter; the slot keeps the shorter text, so a
        // half-typed code is not filled up with zeros by this step.
        const std::wstring& applied = id == IDC_FIELD_HTML ? check.padded : check.slot_text;
        if (const std::optional<field_apply> a = apply_as_shown(id, applied, record, slots, picker_holds_hsb))
            if (send) send(*a);
        // No refresh came (the colour was already so): the hold is for it.
        if (!slots.held_colour_known) {
            slots.held_colour_known = true;
            slots.held_colour = record.color;
        }
    }
    // Read again: the refresh inside `send` may have rewritten the slot.
    return {check.outcome, slots[field->slot], check.caret};
}

}  // namespace corvelle
