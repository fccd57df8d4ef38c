#include "app/html_help.h"

#include <string>

namespace corvelle {

HWND html_help(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data) {
    using html_help_function = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    static const html_help_function viewer = [] {
        // The system's copy only, never one planted beside the program; by
        // its full path, which every Windows version takes.
        wchar_t folder[MAX_PATH] = {};
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH - 12) return html_help_function(nullptr);
        const std::wstring path = std::wstring(folder, length) + L"\\hhctrl.ocx";
        HMODULE library = LoadLibraryW(path.c_str());
        // Through void(*)() so the compiler accepts the change of signature.
        return library ? reinterpret_cast<html_help_function>(
                             reinterpret_cast<void (*)()>(GetProcAddress(library, "HtmlHelpW")))
                       : nullptr;
    }();
    return viewer ? viewer(caller, file, command, data) : nullptr;
}

}  // namespace corvelle
