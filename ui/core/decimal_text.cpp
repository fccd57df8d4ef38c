/*
 * Parses in one pass, blanks, sign, then digits, holding the magnitude in a long long until the
 * sign is applied.
 */
#include "ui/core/decimal_text.h"

#include <climits>

namespace corvelle {

int decimal_value(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    // A long text must not overflow: saturate.
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // The cap of 2147483648 lets a minus reach INT_MIN; without one it drops to INT_MAX.
        if (value > 1LL + INT_MAX) value = 1LL + INT_MAX;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    return int(value);
}

}  // namespace corvelle
