// A decimal number read from text the way wtoi reads it.
#pragma once
#include <string>

namespace corvelle {

// Leading blanks and one sign, then decimal digits up to the first other
// character; no digits gives 0. Saturates at the int range.
int decimal_value(const std::wstring& text);

}  // namespace corvelle
