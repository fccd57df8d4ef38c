/*
 * Builds the autostart command line, decodes the stored one from raw bytes and decides which
 * registry change is due.
 */
#include "settings/core/autostart_value.h"

namespace corvelle {

std::wstring autostart_command(const std::wstring& program_path) { return L"\"" + program_path + L"\" min"; }

std::optional<std::wstring> run_value_text(const wchar_t* data, size_t bytes) {
    // An odd last byte is dropped: 7 bytes give 3 characters.
    const size_t chars = bytes / sizeof(wchar_t);
    if (chars > run_value_chars) return std::nullopt;
    for (size_t i = 0; i < chars; ++i)
        if (data[i] == L'\0') return std::wstring(data, i);
    if (chars == run_value_chars) return std::nullopt;
    return std::wstring(data, chars);  // stored without its null
}

autostart_change plan_autostart(bool on, const std::wstring& current, const std::wstring& expected) {
    // Turning it off removes the value whatever text it holds.
    if (!on) return autostart_change::remove;
    return current == expected ? autostart_change::none : autostart_change::write;
}

}  // namespace corvelle
