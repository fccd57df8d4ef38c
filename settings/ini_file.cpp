#include "settings/ini_file.h"

#include "settings/core/ini_encoding.h"
#include "handles/handles.h"
#include "ui/module_path.h"

namespace corvelle {

namespace {

// Puts the byte-order mark in front of a UTF-16 file that lacks one, in
// one write of the whole file, so that the system reads its sections and
// keeps them. A file that cannot be read or written whole stays as it is.
void mark_utf16_file(const std::wstring& path) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return;
    const kernel_handle file(opened);
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 64 << 20) return;
    std::string bytes(std::size_t(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file.get(), &bytes[0], DWORD(bytes.size()), &read, nullptr) || read != bytes.size()))
        return;
    const std::string mark = missing_utf16_mark(bytes.substr(0, encoding_sample_bytes));
    if (mark.empty()) return;
    const std::string marked = mark + bytes;
    DWORD written = 0;
    if (SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN) == 0)
        WriteFile(file.get(), marked.data(), DWORD(marked.size()), &written, nullptr);
}

}  // namespace

ini_file::ini_file(const wchar_t* base_name) {
    // Without the program's folder there is no settings file, not one at
    // the root of the drive.
    const std::wstring folder = module_folder(nullptr);
    if (folder.empty()) return;
    path_ = folder + L"\\" + base_name + L".ini";
    mark_utf16_file(path_);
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
