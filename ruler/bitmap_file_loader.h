// A bitmap file read into a DIB section of this program's own making: the
// bytes are checked by read_bitmap_file first, so a damaged file never
// reaches the system's loader.
#pragma once
#include "handles/handles.h"

#include <windows.h>

#include <string>

namespace corvelle {

// A 32-bit DIB section of the picture at its own size, or null when the
// file is missing, unreadable, damaged or of a kind not read.
bitmap_handle load_bitmap_file(const std::wstring& path);

}  // namespace corvelle
