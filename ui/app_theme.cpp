/*
 * Loads UxTheme.dll just for this question and looks IsAppThemed up by name, answering 0 when the
 * library or the function is missing.
 */
#include "ui/app_theme.h"

#include <windows.h>

namespace corvelle {

int app_themed() {
    HMODULE uxtheme = LoadLibraryW(L"UxTheme.dll");
    if (!uxtheme) return 0;
    using is_app_themed = BOOL(WINAPI*)();
    const auto is_themed =
        reinterpret_cast<is_app_themed>(reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "IsAppThemed")));
    const int themed = is_themed && is_themed() ? 1 : 0;
    FreeLibrary(uxtheme);
    return themed;
}

}  // namespace corvelle
