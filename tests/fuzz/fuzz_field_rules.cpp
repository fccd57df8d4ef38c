// Every keystroke rule of the value fields with arbitrary slots, texts,
// carets and formats, and applying what they accept to a colour record:
// no fault, accepted numbers are digits in range, accepted codes fit the format.
#include "panel/controls_bar_ids.h"
#include "panel/core/color_record.h"
#include "panel/core/field_validation.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace {

// Mostly characters a user types into these fields, sometimes anything.
std::wstring typed_text(FuzzedDataProvider& in, std::size_t most) {
    static const wchar_t keys[] = L"0123456789#abcdefABCDEFxX -+.";
    std::wstring t;
    const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, most);
    for (std::size_t i = 0; i < n && in.remaining_bytes(); ++i)
        t += in.ConsumeBool() ? keys[in.ConsumeIntegralInRange<std::size_t>(0, sizeof keys / sizeof *keys - 2)]
                              : wchar_t(in.ConsumeIntegral<std::uint16_t>());
    return t;
}

int any_int(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 12) : in.ConsumeIntegral<int>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::wstring slot = typed_text(in, 9), text = typed_text(in, 12);
    // The caret comes from the edit control, within or just outside its text.
    const int caret = in.ConsumeIntegralInRange(-1, 300), htmlformat = any_int(in);
    const int largest = in.ConsumeBool() ? 100 : 360;

    const corvelle::field_check number = corvelle::validate_number_field(slot, text, caret, largest);
    // An emptied field is accepted and stays empty.
    if (number.accepted() && !number.slot_text.empty()) {
        if (number.slot_text.size() > 3) std::abort();
        for (wchar_t c : number.slot_text)
            if (!std::iswdigit(c)) std::abort();
        if (std::stoi(number.slot_text) > largest) std::abort();
    }
    const corvelle::field_check html = corvelle::validate_html_field(slot, text, caret, htmlformat);
    if (html.accepted() && html.slot_text.size() > 7) std::abort();

    corvelle::color_record record;
    record.set_color(in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF);
    const int id = in.ConsumeIntegralInRange(corvelle::IDC_FIELD_HUE - 1, corvelle::IDC_FIELD_HTML + 1);
    const std::wstring applied = html.accepted() ? html.padded : number.slot_text;
    corvelle::apply_field(id, applied, record);
    if (record.color > 0xFFFFFF) std::abort();
    return 0;
}
