// The generated ruler toolbar icons: the size each button asks for, and a
// picture that is neither blank nor a filled square.
#include "assets/pictures.h"
#include "assets/win_formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ToolbarPictures, IconsHaveTheButtonsSizesAndShapes) {
    const struct {
        const char* name;
        argb_image icon;
        int size;
    } cases[] = {
        {"target cross", draw_target_icon(), 48},
        {"pipette", draw_pipette_icon(), 24},
        {"dashed rectangle", draw_dashed_rect_icon(), 24},
        {"hand", draw_hand_icon(), 24},
        {"arrows outwards", draw_corner_arrows_icon(true), 24},
        {"glass with plus", draw_zoom_icon(true), 24},
        {"glass with minus", draw_zoom_icon(false), 24},
        {"arrows inwards", draw_corner_arrows_icon(false), 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.icon.width, c.size);
        ASSERT_EQ(c.icon.height, c.size);
        // The resource compiler takes the size from the file's one directory entry.
        const std::vector<uint8_t> file = encode_ico({c.icon});
        ASSERT_GE(file.size(), 22u);
        EXPECT_EQ(file[4] | file[5] << 8, 1);
        EXPECT_EQ(file[6], c.size);
        EXPECT_EQ(file[7], c.size);
        int ink = 0, clear = 0;
        for (uint32_t p : c.icon.pixels) {
            if (p >> 24 == 0) ++clear;
            // The dark outline that keeps each shape readable on any face.
            else if (p >> 24 == 0xFF && (p >> 16 & 0xFF) < 0x40 && (p >> 8 & 0xFF) < 0x40 && (p & 0xFF) < 0x40) ++ink;
        }
        EXPECT_GT(ink, c.size) << "too little outline";
        EXPECT_GT(clear, c.size * c.size / 4) << "the background should show through";
    }
}

}  // namespace
