/*
 * Looks IsAppThemed up by name on each call and keeps no result between calls.
 */
#include "ui/app_theme.h"

#include <windows.h>

#include "handles/handles.h"

namespace corvelle {

int app_themed() {
    const module_handle uxtheme(LoadLibraryW(L"UxTheme.dll"));
    if (!uxtheme) return 0;
    using is_app_themed = BOOL(WINAPI*)();
    const auto is_themed =
        reinterpret_cast<is_app_themed>(reinterpret_cast<void (*)()>(GetProcAddress(uxtheme.get(), "IsAppThemed")));
    // A missing export also gives 0.
    return is_themed && is_themed() ? 1 : 0;
}

}  // namespace corvelle
