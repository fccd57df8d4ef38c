// Palette maps from the palettes stored in the library: the RT_RCDATA
// resources 1001 to 1003, the built-in named colours (0xFFFF), or the plain
// 16-level grid for any other id.
#pragma once
#include <windows.h>

#include "tessel/core/palette.h"

#include <cstdint>

namespace tessel {

// Fills map from the palette resource id of module (the library's own).
void build_map(palette_map& map, HMODULE module, uint16_t id);

}  // namespace tessel
