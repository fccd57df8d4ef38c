// The two patterns of the value fields.
#pragma once
#include <string>

namespace corvelle {

// "^([0-9]){0,3}$": at most three decimal digits (an empty text matches).
bool matches_number_pattern(const std::wstring& text);
// "^(#){0,2}([a-fA-F0-9]){0,6}$": at most two '#', then at most six
// hexadecimal digits in either case (an empty text matches).
bool matches_html_pattern(const std::wstring& text);

}  // namespace corvelle
