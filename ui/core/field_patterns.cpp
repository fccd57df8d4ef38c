// The matcher is std::wregex, POSIX extended, case-sensitive, searched for
// in the whole text; the program relies only on whether a match is found.
//
// GCC 12's libstdc++ <regex> trips -Wmaybe-uninitialized inside its own
// automaton (std::function moved out of a _State; a known false positive,
// seen here under the sanitizers), so the warning is off in this file only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "ui/core/field_patterns.h"

#include <regex>

namespace corvelle {

bool matches_number_pattern(const std::wstring& text) {
    static const std::wregex pattern(L"^([0-9]){0,3}$", std::regex::extended);
    return std::regex_search(text, pattern);
}

bool matches_html_pattern(const std::wstring& text) {
    static const std::wregex pattern(L"^(#){0,2}([a-fA-F0-9]){0,6}$", std::regex::extended);
    return std::regex_search(text, pattern);
}

}  // namespace corvelle
