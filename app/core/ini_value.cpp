#include "app/core/ini_value.h"

namespace corvelle {

std::wstring ini_buffer_text(const std::wstring& stored) { return stored.substr(0, ini_buffer_chars - 1); }

int ini_value_from_text(const std::wstring& text) {
    if (text.empty()) return -1;
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    // Nine characters hold at most nine digits, but a longer text must not
    // overflow either: saturate.
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > 2147483648LL) value = 2147483648LL;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) value = 2147483647LL;
    return int(value);
}

}  // namespace corvelle
