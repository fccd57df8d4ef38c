#include "ui/module_path.h"

#include "ui/core/module_path_rules.h"

namespace corvelle {

std::wstring module_file_path(HINSTANCE module) {
    return read_growing_path([module](wchar_t* buffer, std::size_t size) -> std::size_t {
        return GetModuleFileNameW(module, buffer, DWORD(size));
    });
}

std::wstring module_folder(HINSTANCE module) { return folder_of(module_file_path(module)); }

}  // namespace corvelle
