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

// The whole file as it is to be written again: the missing mark, then
// every byte of the file as it is. Empty when the file needs no rewrite.
std::string marked_utf16_bytes(const std::string& file_bytes);

// The file the marked copy is written to before it replaces the original:
// beside it, so that the replacement is a rename on one volume, and named
// by the writing process so that no two writers share one.
std::wstring replacement_file_path(const std::wstring& path, unsigned long process_id);

// The name of the object a process holds for its life on the settings
// file at this path, the path given in one letter case: the same for
// every process of the session that uses that file.
std::wstring settings_file_guard_name(const std::wstring& folded_path);

}  // namespace corvelle
