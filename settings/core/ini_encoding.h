// Settings files in UTF-16 without a byte-order mark. The system reads
// such a file as ANSI text, finds none of its sections, and its rewrite at
// exit drops them all; with the mark in front it reads and keeps them.
#pragma once
#include <string>

namespace corvelle {

// How many leading bytes the test below looks at.
constexpr std::size_t encoding_sample_bytes = 64;

// The mark that the file beginning with these bytes lacks: "\xff\xfe"
// for little-endian, "\xfe\xff" for big-endian UTF-16 of ASCII text (every
// character one non-zero byte and one zero byte); empty for anything else,
// a file that has a mark included.
std::string missing_utf16_mark(const std::string& first_bytes);

}  // namespace corvelle
