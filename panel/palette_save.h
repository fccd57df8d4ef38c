// "Save as palette...": the standard Save dialog, then the file written
// whole or not at all.
#pragma once
#include "panel/core/color_record.h"

#include <windows.h>

#include <vector>

namespace corvelle {

// Asks for a name and a type and writes the colours there; a failed
// write says so in a message box and leaves any file of that name as it was.
void save_palette(HWND owner, const std::vector<colorref>& colours);

}  // namespace corvelle
