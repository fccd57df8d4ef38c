// The generated capture view cursors and tutorial picture.
#include "assets/pictures.h"
#include "assets/win_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

unsigned u16_at(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

struct cursor_case {
    const char* name;
    mono_image cur;
    int hotspot_x, hotspot_y;
};

// The hotspot must land on a drawn pixel, or the user cannot see which
// pixel is pointed at; white must be walled in by black, or the cursor
// vanishes against a white screen.
TEST(CaptureViewPictures, CursorsMarkTheirHotspotAndOutlineTheirWhite) {
    const cursor_case cases[] = {
        {"hand", draw_hand_cursor(), 0, 1},
        {"zoom in", draw_zoom_cursor(true), 0, 0},
        {"zoom out", draw_zoom_cursor(false), 0, 0},
    };
    for (const cursor_case& c : cases) {
        SCOPED_TRACE(c.name);
        const mono_image& cur = c.cur;
        ASSERT_EQ(cur.width, 32);
        ASSERT_EQ(cur.height, 32);
        EXPECT_EQ(cur.hotspot_x, c.hotspot_x);
        EXPECT_EQ(cur.hotspot_y, c.hotspot_y);
        EXPECT_NE(cur.at(c.hotspot_x, c.hotspot_y), mono_pixel::transparent);

        auto open = [&](int x, int y) {
            return x < 0 || y < 0 || x >= 32 || y >= 32 || cur.at(x, y) == mono_pixel::transparent;
        };
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (cur.at(x, y) == mono_pixel::white) {
                    EXPECT_FALSE(open(x - 1, y) || open(x + 1, y) || open(x, y - 1) || open(x, y + 1))
                        << "white at " << x << ", " << y << " touches the screen";
                }

        // The resource compiler takes the hotspot from the file's directory entry.
        const std::vector<uint8_t> file = encode_mono_cur(cur);
        ASSERT_GE(file.size(), 22u);
        EXPECT_EQ(file[6], 32);
        EXPECT_EQ(file[7], 32);
        EXPECT_EQ(u16_at(file, 10), unsigned(c.hotspot_x));
        EXPECT_EQ(u16_at(file, 12), unsigned(c.hotspot_y));
    }
}

// Where the two glasses differ must be a plus's vertical bar: a narrow
// upright black strip, cut in the middle by the minus's bar, on glass.
TEST(CaptureViewPictures, PlusDiffersFromMinusByTheVerticalBar) {
    const mono_image plus = draw_zoom_cursor(true), minus = draw_zoom_cursor(false);
    int x0 = 32, y0 = 32, x1 = -1, y1 = -1;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (plus.at(x, y) != minus.at(x, y)) {
                EXPECT_EQ(plus.at(x, y), mono_pixel::black) << x << ", " << y;
                EXPECT_EQ(minus.at(x, y), mono_pixel::white) << x << ", " << y;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << "the cursors are the same";
    const int width = x1 - x0 + 1, height = y1 - y0 + 1;
    EXPECT_LE(width, 3);
    EXPECT_GE(height, 3 * width);

    // Inside the strip, rows the same in both are the crossing: black in
    // both, the minus's bar running on either side, as many rows of the
    // strip above it as below.
    std::vector<int> crossing;
    for (int y = y0; y <= y1; ++y) {
        int same = 0;
        for (int x = x0; x <= x1; ++x) same += plus.at(x, y) == minus.at(x, y);
        if (same == 0) continue;
        EXPECT_EQ(same, width) << "row " << y << " only partly differs";
        for (int x = x0 - 1; x <= x1 + 1; ++x) EXPECT_EQ(minus.at(x, y), mono_pixel::black) << x << ", " << y;
        crossing.push_back(y);
    }
    ASSERT_FALSE(crossing.empty());
    EXPECT_EQ(crossing.back() - crossing.front() + 1, int(crossing.size()));
    EXPECT_EQ(crossing.front() - y0, y1 - crossing.back());
}

TEST(CaptureViewPictures, TutorPictureIsA256Square24BitBitmapFile) {
    const argb_image picture = draw_tutor_picture();
    ASSERT_EQ(picture.width, 256);
    ASSERT_EQ(picture.height, 256);
    const std::vector<uint8_t> file = encode_bmp24(picture);
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32_at(file, 2), file.size());  // bfSize
    EXPECT_EQ(u32_at(file, 10), 54u);         // bfOffBits
    EXPECT_EQ(u32_at(file, 14), 40u);         // biSize
    EXPECT_EQ(u32_at(file, 18), 256u);
    EXPECT_EQ(u32_at(file, 22), 256u);
    EXPECT_EQ(u16_at(file, 26), 1u);
    EXPECT_EQ(u16_at(file, 28), 24u);
    EXPECT_EQ(u32_at(file, 30), 0u);               // BI_RGB
    EXPECT_EQ(u32_at(file, 34), 256u * 256 * 3);   // biSizeImage, rows need no padding
    EXPECT_EQ(file.size(), 54u + 256 * 256 * 3);
}

// Nothing in the tutorial picture may pass for a push button: no grey
// button face, no framed box; the capture button's own icon stands there
// instead, with an arrow from it to the picture's right edge, where the
// real button is.
TEST(CaptureViewPictures, TutorPictureShowsTheTargetIconAndNoButton) {
    const argb_image picture = draw_tutor_picture();
    const uint32_t button_face = 0xFFE1E1E1, background = picture.at(0, 0);
    int faces = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) faces += picture.at(x, y) == button_face;
    EXPECT_EQ(faces, 0) << "pixels of a button's face";

    const argb_image icon = draw_target_icon();
    int opaque = 0, differ = 0;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            if (icon.at(x, y) >> 24 != 0xFF) continue;
            ++opaque;
            differ += picture.at(tutor_icon_x + x, tutor_icon_y + y) != icon.at(x, y);
        }
    EXPECT_GT(opaque, 200);
    EXPECT_EQ(differ, 0) << "icon pixels not shown as the button shows them";

    // Along the icon's middle row, right of the icon, an unbroken line to
    // within a few pixels of the edge, in one colour that is not the
    // background's.
    const int row = tutor_icon_y + icon.height / 2, from = tutor_icon_x + icon.width + 6;
    const uint32_t arrow = picture.at(from, row);
    EXPECT_NE(arrow, background);
    int reach = from;
    while (reach + 1 < picture.width && picture.at(reach + 1, row) == arrow) ++reach;
    EXPECT_GE(reach, picture.width - 6);
}

}  // namespace
