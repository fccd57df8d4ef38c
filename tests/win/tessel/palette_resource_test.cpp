// The palettes stored in tessel.dll: each resource holds exactly the
// palette its rule defines, and a map built through the library's own
// lookup equals one built from the core tables.
#include "tessel/core/palette.h"
#include "tessel/palette_resource.h"
#include "tessel/tessel.h"
#include "tessel_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::loaded_tessel;

std::unique_ptr<tessel::palette_map> map_from_library(HMODULE module, uint16_t id) {
    auto map = std::make_unique<tessel::palette_map>();
    tessel::build_map(*map, module, id);
    return map;
}

std::unique_ptr<tessel::palette_map> map_from_entries(const std::vector<tessel::colorref>& entries) {
    auto map = std::make_unique<tessel::palette_map>();
    tessel::build_map(*map, entries);
    return map;
}

TEST(palette_resources, EachResourceHoldsItsPaletteAndMapsAlike) {
    loaded_tessel lib;
    ASSERT_NE(lib.module(), nullptr);
    for (int id : {TESSEL_PALETTE_WEB, TESSEL_PALETTE_1002, TESSEL_PALETTE_1003}) {
        HRSRC found = FindResourceA(lib.module(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));  // RT_RCDATA
        ASSERT_NE(found, nullptr) << id;
        const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(lib.module(), found)));
        const DWORD size = SizeofResource(lib.module(), found);
        EXPECT_EQ(tessel::palette_entries(bytes, size), tessel::palette_table(id)) << id;
        EXPECT_EQ(map_from_library(lib.module(), uint16_t(id))->entries, map_from_entries(tessel::palette_table(id))->entries)
            << id;
    }
}

TEST(palette_resources, NamedColoursAndTheGridNeedNoResource) {
    loaded_tessel lib;
    ASSERT_NE(lib.module(), nullptr);
    EXPECT_EQ(map_from_library(lib.module(), TESSEL_PALETTE_NAMED)->entries,
              map_from_entries(tessel::named_colour_values())->entries);
    tessel::palette_map grid;
    tessel::build_grid_map(grid);
    // 102 is the drag cursor's id: a resource of another type.
    for (uint16_t id : {0, 1000, 1004, 102, 1234})
        EXPECT_EQ(map_from_library(lib.module(), id)->entries, grid.entries) << id;
}

}  // namespace
