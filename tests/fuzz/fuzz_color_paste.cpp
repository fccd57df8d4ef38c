// Any pasted text through the paste reader: no fault; a text it reads
// reads the same with blanks and line breaks around it, and the colour it
// gives reads back from its own HTML code.
#include "panel/core/color_paste.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i + 1 < size; i += 2) text += wchar_t(data[i] | data[i + 1] << 8);
    const auto colour = corvelle::colour_of_pasted_text(text);
    if (!colour) return 0;
    if (*colour > 0xFFFFFF) std::abort();
    if (corvelle::colour_of_pasted_text(L" \t\r\n" + text + L"\r\n") != colour) std::abort();
    corvelle::color_record record;
    record.set_color(*colour);
    if (corvelle::colour_of_pasted_text(L"#" + record.hex) != colour) std::abort();
    return 0;
}
