#include "panel/core/value_slots.h"

#include "ui/core/decimal_text.h"

namespace corvelle {

int text_value(const std::wstring& text) { return decimal_value(text); }

namespace {

// A number slot that follows a number only when it no longer reads as it.
void follow(std::wstring& slot, int v) {
    if (text_value(slot) != v) slot = std::to_wstring(v);
}

// A CMYK slot: always the number, but an empty slot stays while it is 0.
void rewrite(std::wstring& slot, double value) {
    const int v = int(value);  // values lie in 0..100
    if (!(v == 0 && slot.empty())) slot = std::to_wstring(v);
}

// A held slot: the value as shown, a CMY one in plain digits.
void keep(std::wstring& slot, int slot_index) {
    if (model_of_slot(slot_index) == value_model::cmy && !slot.empty()) slot = std::to_wstring(text_value(slot));
}

// Whether the refresh for `current` keeps the held model, ending the hold
// for a colour the entry did not give.
bool still_held(value_slots& slots, colorref current) {
    if (slots.held == value_model::none) return false;
    if (!slots.held_colour_known) {
        slots.held_colour_known = true;
        slots.held_colour = current;
    }
    if (slots.held_colour == current) return true;
    slots.held = value_model::none;
    return false;
}

}  // namespace

value_model model_of_slot(int slot) {
    switch (slot) {
        case slot_hue:
        case slot_saturation:
        case slot_brightness: return value_model::hsb;
        case slot_red:
        case slot_green:
        case slot_blue: return value_model::rgb;
        case slot_cyan:
        case slot_magenta:
        case slot_yellow: return value_model::cmy;
        default: return value_model::none;
    }
}

void refresh_fields(value_slots& slots, color_record& record, colorref current, picker_hsb hsb, int stored_format) {
    const int htmlformat = shown_html_format(stored_format);
    record.set_color(current);
    const value_model held = still_held(slots, current) ? slots.held : value_model::none;
    const auto shown = [&](int slot) {
        if (model_of_slot(slot) != held) return false;
        keep(slots[slot], slot);
        return true;
    };

    if (!shown(slot_hue)) follow(slots[slot_hue], hsb.hue);
    if (!shown(slot_saturation)) follow(slots[slot_saturation], hsb.saturation);
    if (!shown(slot_brightness)) follow(slots[slot_brightness], hsb.brightness);

    if (!shown(slot_red)) follow(slots[slot_red], int(record.red));
    if (!shown(slot_green)) follow(slots[slot_green], int(record.green));
    if (!shown(slot_blue)) follow(slots[slot_blue], int(record.blue));

    if (const auto code = html_code(record, htmlformat)) {
        const bool with_hash = htmlformat == html_upper_hash || htmlformat == html_lower_hash;
        const size_t length = with_hash ? 7 : 6;
        std::wstring copy = slots[slot_html];
        // Six digits without '#' in a format with one are a whole code of
        // the format before a change, never a partial entry (typing past a
        // '#'-less start puts the '#' back): the code is rewritten.
        const bool other_form = with_hash && copy.size() == 6 && copy[0] != L'#';
        if (copy.size() != length) copy = pad_html_code(copy, htmlformat);
        if (other_form || copy != *code) slots[slot_html] = *code;
    }

    if (!shown(slot_cyan)) rewrite(slots[slot_cyan], record.cyan);
    if (!shown(slot_magenta)) rewrite(slots[slot_magenta], record.magenta);
    if (!shown(slot_yellow)) rewrite(slots[slot_yellow], record.yellow);
    rewrite(slots[slot_black], record.black);
}

}  // namespace corvelle
