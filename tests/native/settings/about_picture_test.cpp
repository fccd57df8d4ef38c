// The About page's generated picture: its size and where the transparent
// pure green may and may not be.
#include "assets/pictures.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t pure_green = 0xFF00FF00;

TEST(AboutPicture, PureGreenOnlyOutsideTheCard) {
    const argb_image img = draw_about_picture();
    ASSERT_EQ(img.width, 382);
    ASSERT_EQ(img.height, 171);
    for (auto [x, y] : {std::pair{0, 0}, {381, 0}, {0, 170}, {381, 170}, {190, 0}, {0, 85}})
        EXPECT_EQ(img.at(x, y), pure_green) << x << "," << y;
    int green_inside = 0;
    for (int y = 12; y < 159; ++y)
        for (int x = 12; x < 370; ++x) green_inside += img.at(x, y) == pure_green;
    EXPECT_EQ(green_inside, 0) << "parts of the picture would be drawn transparent";
    for (uint32_t p : img.pixels) ASSERT_EQ(p >> 24, 0xFFu) << "a 24-bit picture has no partial alpha";
}

}  // namespace
