#include "settings/core/ini_section.h"

#include "settings/core/ini_value.h"

namespace corvelle {

namespace {

std::wstring trimmed(const std::wstring& text) {
    std::size_t first = 0, end = text.size();
    while (first < end && (text[first] == L' ' || text[first] == L'\t')) ++first;
    while (end > first && (text[end - 1] == L' ' || text[end - 1] == L'\t')) --end;
    return text.substr(first, end - first);
}

}  // namespace

std::vector<ini_pair> pairs_of_section(const wchar_t* buffer, std::size_t chars) {
    std::vector<ini_pair> pairs;
    std::size_t start = 0;
    while (start < chars && buffer[start] != L'\0') {
        std::size_t end = start;
        while (end < chars && buffer[end] != L'\0') ++end;
        const std::wstring line(buffer + start, buffer + end);
        const std::size_t equals = line.find(L'=');
        const std::wstring key = trimmed(line.substr(0, equals == std::wstring::npos ? 0 : equals));
        if (equals != std::wstring::npos && !key.empty() && key[0] != L';')
            pairs.emplace_back(key, trimmed(line.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

std::wstring section_of_pairs(const std::vector<ini_pair>& pairs) {
    std::wstring text;
    for (const ini_pair& pair : pairs) {
        text += pair.first + L"=" + pair.second;
        text += L'\0';
    }
    return text;
}

bool ini_switch(const std::optional<std::wstring>& stored, bool fallback) {
    return stored ? ini_value_from_text(ini_buffer_text(*stored)) != 0 : fallback;
}

}  // namespace corvelle
