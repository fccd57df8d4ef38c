// Both patterns are simple enough to match by hand; std::regex would carry
// several hundred kilobytes of the C++ library's locale code into the
// program for two one-line checks. A native test compares these with the
// patterns compiled as POSIX extended expressions over every short text.
#include "panel/core/field_patterns.h"

namespace corvelle {

namespace {
bool decimal_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool hex_digit(wchar_t c) { return decimal_digit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
}  // namespace

bool matches_number_pattern(const std::wstring& text) {
    if (text.size() > 3) return false;
    for (wchar_t c : text)
        if (!decimal_digit(c)) return false;
    return true;
}

bool matches_html_pattern(const std::wstring& text) {
    size_t hashes = 0;
    while (hashes < text.size() && text[hashes] == L'#') ++hashes;
    if (hashes > 2 || text.size() - hashes > 6) return false;
    for (size_t i = hashes; i < text.size(); ++i)
        if (!hex_digit(text[i])) return false;
    return true;
}

}  // namespace corvelle
