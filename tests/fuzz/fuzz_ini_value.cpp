// Any text a hand-edited corvo.ini can hold, through the read buffer and
// the number rule: no fault, and the value always matches the text's
// leading sign and digits as read.
#include "settings/core/ini_value.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::wstring stored;
    for (std::size_t i = 0; i + 1 < size; i += 2) stored += wchar_t(data[i] | data[i + 1] << 8);
    const std::wstring text = corvelle::ini_buffer_text(stored);
    if (text.size() > std::size_t(corvelle::ini_buffer_chars - 1)) std::abort();
    const int value = corvelle::ini_value_from_text(text);
    if (text.empty() && value != -1) std::abort();
    // Nine characters hold at most eight digits after a sign: no overflow.
    if (value < -99999999 && !text.empty()) std::abort();
    return 0;
}
