#include "settings/core/ini_encoding.h"

#include <cstdint>

namespace corvelle {

std::string missing_utf16_mark(const std::string& first_bytes) {
    const std::size_t pairs = first_bytes.size() / 2;
    if (pairs < 2) return {};
    bool little = true, big = true;
    for (std::size_t i = 0; i < pairs; ++i) {
        const char low = first_bytes[2 * i], high = first_bytes[2 * i + 1];
        little = little && low != '\0' && high == '\0';
        big = big && low == '\0' && high != '\0';
    }
    if (little) return "\xff\xfe";
    if (big) return "\xfe\xff";
    return {};
}

std::string marked_utf16_bytes(const std::string& file_bytes) {
    const std::string mark = missing_utf16_mark(file_bytes.substr(0, encoding_sample_bytes));
    return mark.empty() ? std::string() : mark + file_bytes;
}

std::wstring replacement_file_path(const std::wstring& path, unsigned long process_id) {
    return path + L"." + std::to_wstring(process_id) + L".tmp";
}

std::wstring settings_file_guard_name(const std::wstring& folded_path) {
    // Object names allow no backslash and are short, paths may be long:
    // the name carries a 64-bit FNV-1a hash of the path.
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : folded_path) {
        for (const unsigned byte : {unsigned(c) & 0xffu, (unsigned(c) >> 8) & 0xffu}) {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring name = L"Local\\corvelle.settings.";
    for (int shift = 60; shift >= 0; shift -= 4) name += digits[(hash >> shift) & 0xf];
    return name;
}

}  // namespace corvelle
