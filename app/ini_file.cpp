/*
 * Keeps integer settings as text in an .ini file beside the executable: the constructor builds the
 * path once, and reads and writes hand it to the Windows profile calls.
 */
#include "app/ini_file.h"

#include <shlwapi.h>

namespace corvelle {

ini_file::ini_file(const wchar_t* base_name) {
    wchar_t folder[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) folder[0] = L'\0';  // unusable path: no file
    PathRemoveFileSpecW(folder);
    const std::wstring path = std::wstring(folder) + L"\\" + base_name + L".ini";
    if (path.size() < MAX_PATH) path.copy(path_, path.size());  // too long: no settings file
    // With all three names null this flushes Windows' cached copy of the file, so later reads see
    // what is on disk.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_);
}

int ini_file::read_int(const wchar_t* key) {
    const DWORD n = GetPrivateProfileStringW(settings_section, key, L"0", buffer_, ini_buffer_chars, path_);
    return ini_value_from_text(std::wstring(buffer_, n));
}

void ini_file::write_int(const wchar_t* section, const wchar_t* key, int value) const {
    wchar_t text[16];
    wsprintfW(text, L"%d", value);
    WritePrivateProfileStringW(section, key, text, path_);
}

}  // namespace corvelle
