// The start-with-Windows value under the current user's Run key: the text
// it holds and how a stored value is read back. No window system here;
// the caller lower-cases both texts with the system's rules first.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace corvelle {

constexpr const wchar_t* run_key_path = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";
constexpr const wchar_t* run_value_name = L"corvelle";

// Read buffer of the Run value, terminating null included.
constexpr size_t run_value_chars = 260;

// "\"<program path>\" min": Windows starts the program minimised at logon.
std::wstring autostart_command(const std::wstring& program_path);

// The text of a value read into the Run value buffer: up to its first
// null. A value that fills the whole buffer without a null does not fit
// with its terminator and counts as unreadable, like a longer one.
std::optional<std::wstring> run_value_text(const wchar_t* data, size_t bytes);

enum class autostart_change { none, write, remove };

// What turning the option on or off does to the Run value, given the
// current and the expected text (both lower case).
autostart_change plan_autostart(bool on, const std::wstring& current, const std::wstring& expected);

}  // namespace corvelle
