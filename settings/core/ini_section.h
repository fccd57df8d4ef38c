// A whole section of corvo.ini as key and value pairs, as the system
// hands it over (GetPrivateProfileSectionW) and takes it back
// (WritePrivateProfileSectionW, which replaces the section); and the
// switches of the section "extras".
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvelle {

using ini_pair = std::pair<std::wstring, std::wstring>;  // key, value

// "key=value" lines, each ended by a NUL, the list by one more (a buffer
// of `chars` characters, the count the system returns). Lines without '='
// or beginning with ';' are skipped; blanks around key and value go.
std::vector<ini_pair> pairs_of_section(const wchar_t* buffer, std::size_t chars);
// The same form for writing: each "key=value" ended by a NUL; the
// string's own terminator ends the list.
std::wstring section_of_pairs(const std::vector<ini_pair>& pairs);

constexpr const wchar_t* extras_section = L"extras";
constexpr const wchar_t* key_recentcolours = L"recentcolours";  // remember recent colors
constexpr const wchar_t* key_statusdetails = L"statusdetails";  // show color details in the status bar
constexpr bool default_recentcolours = true;
constexpr bool default_statusdetails = false;
// The ruler's pointer and selection figures in the status bar and on the
// full-screen toolbar.
constexpr const wchar_t* key_statusruler = L"statusruler";
constexpr bool default_statusruler = false;

// The capture hotkey (settings/core/capture_hotkey.h): 0, the default, is none.
constexpr const wchar_t* key_capturehotkey = L"capturehotkey";
constexpr int default_capturehotkey = 0;

// A switch of its stored text: a missing key is `fallback`; a present one
// is read as the other keys are (first 9 characters, an empty value -1)
// and is on when not 0.
bool ini_switch(const std::optional<std::wstring>& stored, bool fallback);

}  // namespace corvelle
