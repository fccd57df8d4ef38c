#include "panel/palette_save.h"

#include "handles/handles.h"
#include "panel/core/palette_files.h"

#include <commdlg.h>

#include <string>

namespace corvelle {

namespace {

// Beside the target, then moved over it: a failure on the way leaves the
// old file whole.
bool write_replacing(const std::wstring& path, const std::string& bytes) {
    const std::wstring temporary = path + L".part";
    const HANDLE created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) return false;
    bool written;
    {
        const kernel_handle file(created);
        DWORD count = 0;
        written = WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &count, nullptr) && count == bytes.size() &&
                  FlushFileBuffers(file.get());
    }
    if (written && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}

// The dialog's filter list: each name, then its pattern, NUL-separated.
std::wstring filter_list() {
    std::wstring filters;
    for (const palette_file_kind& kind : palette_file_kinds()) {
        filters += kind.filter_name;
        filters += L'\0';
        filters += L"*.";
        filters += kind.extension;
        filters += L'\0';
    }
    return filters;
}

bool ends_with_extension(const std::wstring& path, const wchar_t* extension) {
    const std::wstring tail = std::wstring(L".") + extension;
    return path.size() > tail.size() &&
           CompareStringOrdinal(path.c_str() + path.size() - tail.size(), -1, tail.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

void save_palette(HWND owner, const std::vector<colorref>& colours) {
    const auto& kinds = palette_file_kinds();
    const std::wstring filters = filter_list();
    wchar_t name[MAX_PATH] = L"";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = kinds[0].extension;  // the dialog adds the extension of the type chosen
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog)) return;
    // A name that ends in one of the three extensions is of that type;
    // any other gets the extension of the type chosen.
    std::wstring path = name;
    const palette_file_kind* kind = nullptr;
    for (const palette_file_kind& k : kinds)
        if (ends_with_extension(path, k.extension)) kind = &k;
    if (!kind) {
        const DWORD chosen = dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= kinds.size() ? dialog.nFilterIndex : 1;
        kind = &kinds[chosen - 1];
        path += std::wstring(L".") + kind->extension;
    }
    if (!write_replacing(path, palette_file_text(kind->format, colours))) {
        const std::wstring text = L"The palette could not be saved to " + path + L".";
        MessageBoxW(owner, text.c_str(), L"Corvelle", MB_OK | MB_ICONERROR);
    }
}

}  // namespace corvelle
