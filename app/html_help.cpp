#include "app/html_help.h"

namespace corvelle {

HWND html_help(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data) {
    using html_help_function = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    static const html_help_function viewer = [] {
        // The system's copy only, never one planted beside the program.
        HMODULE library = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        // Through void(*)() so the compiler accepts the change of signature.
        return library ? reinterpret_cast<html_help_function>(
                             reinterpret_cast<void (*)()>(GetProcAddress(library, "HtmlHelpW")))
                       : nullptr;
    }();
    return viewer ? viewer(caller, file, command, data) : nullptr;
}

}  // namespace corvelle
