#include "ui/core/value_slots.h"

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

}  // namespace

void refresh_fields(value_slots& slots, color_record& record, colorref current, picker_hsb hsb, int htmlformat) {
    record.set_color(current);

    follow(slots[slot_hue], hsb.hue);
    follow(slots[slot_saturation], hsb.saturation);
    follow(slots[slot_brightness], hsb.brightness);

    follow(slots[slot_red], int(record.red));
    follow(slots[slot_green], int(record.green));
    follow(slots[slot_blue], int(record.blue));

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

    rewrite(slots[slot_cyan], record.cyan);
    rewrite(slots[slot_magenta], record.magenta);
    rewrite(slots[slot_yellow], record.yellow);
    rewrite(slots[slot_black], record.black);
}

}  // namespace corvelle
