// Reading a module's path into a buffer that grows, and its folder. The
// system call cuts a path that does not fit and says so only by filling
// the whole buffer.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace corvelle {

// The longest path the system allows, with its terminator.
constexpr std::size_t longest_path_chars = 32768;

// fetch(buffer, size) behaves like GetModuleFileNameW: the characters
// written without the terminator, size when the path was cut, 0 on
// failure. Empty when fetch fails or the path fits no allowed buffer.
using path_fetch = std::function<std::size_t(wchar_t* buffer, std::size_t size)>;
std::wstring read_growing_path(const path_fetch& fetch);

// Everything before the last backslash or slash; empty when there is none.
std::wstring folder_of(const std::wstring& path);

}  // namespace corvelle
