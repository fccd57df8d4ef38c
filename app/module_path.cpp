/*
 * Asks Windows for a module's full path and cuts it at the last separator to get the folder; a
 * failed query makes both results empty.
 */
#include "app/module_path.h"

namespace corvelle {

std::wstring module_file_path(HINSTANCE module) {
    // Long-path folders exceed MAX_PATH; grow until the name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, &path[0], DWORD(path.size()));
        if (n == 0) return {};
        // A truncated name returns the whole buffer size, so only a smaller count proves it
        // complete.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

std::wstring module_folder(HINSTANCE module) {
    const std::wstring path = module_file_path(module);
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace corvelle
