// Full path and folder of a module's file, of any length Windows allows.
#pragma once
#include <windows.h>

#include <string>

namespace corvelle {

// Empty when the system cannot tell.
std::wstring module_file_path(HINSTANCE module);
// The folder holding the module's file, without a trailing backslash.
std::wstring module_folder(HINSTANCE module);

}  // namespace corvelle
