// How a value read from corvo.ini becomes an integer.
#pragma once
#include <string>

namespace corvelle {

// Read buffer of the settings file: 10 characters, so a value keeps at
// most its first 9.
constexpr int ini_buffer_chars = 10;

// The text as it arrives in the read buffer: cut to its first 9 characters.
std::wstring ini_buffer_text(const std::wstring& stored);

// An empty text (key present, no value) is -1. Otherwise leading blanks
// and one sign, then decimal digits up to the first non-digit; no digits
// gives 0.
int ini_value_from_text(const std::wstring& text);

}  // namespace corvelle
