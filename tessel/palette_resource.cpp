/*
 * Looks the id up as a raw data resource and builds the map from its entries, with two built-in
 * sources for ids that need none or have none.
 */
#include "tessel/palette_resource.h"

#include "tessel/tessel.h"

namespace tessel {

void build_map(palette_map& map, HMODULE module, uint16_t id) {
    bool found = false;
    if (HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA, ANSI form */)) {
        const HGLOBAL handle = LoadResource(module, info);
        const void* data = handle ? LockResource(handle) : nullptr;
        if (data) {
            const auto entries = palette_entries(static_cast<const uint8_t*>(data), SizeofResource(module, info));
            build_map(map, entries);
            found = true;
        }
    }
    // The named colours are built last, whatever the lookup found; the grid needs a failed lookup.
    if (id == TESSEL_PALETTE_NAMED)
        build_map(map, named_colour_values());
    else if (!found)
        build_grid_map(map);
}

}  // namespace tessel
