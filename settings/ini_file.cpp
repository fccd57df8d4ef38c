#include "settings/ini_file.h"

#include "ui/module_path.h"

namespace corvelle {

ini_file::ini_file(const wchar_t* base_name) {
    // Without the program's folder there is no settings file, not one at
    // the root of the drive.
    const std::wstring folder = module_folder(nullptr);
    if (folder.empty()) return;
    path_ = folder + L"\\" + base_name + L".ini";
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str());
}

int ini_file::read_int(const wchar_t* key) {
    if (path_.empty()) return 0;  // as from a missing file
    const DWORD n = GetPrivateProfileStringW(settings_section, key, L"0", buffer_, ini_buffer_chars, path_.c_str());
    return ini_value_from_text(std::wstring(buffer_, n));
}

void ini_file::write_int(const wchar_t* section, const wchar_t* key, int value) const {
    if (path_.empty()) return;
    wchar_t text[16];
    wsprintfW(text, L"%d", value);
    WritePrivateProfileStringW(section, key, text, path_.c_str());
}

}  // namespace corvelle
