// The drawing helpers and the back buffer, read back pixel by pixel.
#include "host_window.h"
#include "tessel/back_buffer.h"
#include "tessel/drawing.h"

#include <gtest/gtest.h>

namespace {

using testing_support::read_dc_pixels;

// A white 40 x 40 memory picture to draw on.
struct canvas {
    // Members are initialised in the order they are declared, and each of these uses the ones
    // above it, so the order must stay.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    canvas() {
        RECT all = {0, 0, 40, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~canvas() {
        // A bitmap cannot be deleted while it is selected into a device context, so the previous
        // one goes back first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
    testing_support::pixel_grid read() const { return read_dc_pixels(dc, 40, 40); }
};

constexpr COLORREF white = RGB(255, 255, 255);

TEST(draw_frame, GreyOutlineClosesAroundTheInsetCorners) {
    canvas c;
    tessel::draw_frame(c.dc, 0, 0, 20, 10, tessel::frame_grey_only);
    const auto px = c.read();
    // Every pixel on the outline from (1, 1) to (19, 9) is grey, the
    // corners included; inside and outside stay white.
    for (int x = 1; x <= 19; ++x) {
        // The rectangle ends at 20 and 10, so the outline inset by one lies on 19 and 9. Both
        // loops include their ends, which would reveal a corner left open by a line that stops one
        // pixel short.
        EXPECT_EQ(px.at(x, 1), tessel::frame_grey) << x;
        EXPECT_EQ(px.at(x, 9), tessel::frame_grey) << x;
    }
    for (int y = 1; y <= 9; ++y) {
        EXPECT_EQ(px.at(1, y), tessel::frame_grey) << y;
        EXPECT_EQ(px.at(19, y), tessel::frame_grey) << y;
    }
    EXPECT_EQ(px.at(0, 0), white);
    EXPECT_EQ(px.at(20, 5), white);
    EXPECT_EQ(px.at(10, 5), white);
    EXPECT_EQ(px.at(10, 10), white);
}

TEST(draw_frame, FlagFourDrawsTheOutlineBlack) {
    canvas c;
    // The value 6 is flag 4 together with flag 2.
    tessel::draw_frame(c.dc, 0, 0, 20, 10, 6);
    const auto px = c.read();
    for (auto [x, y] : {std::pair{1, 1}, {19, 1}, {19, 9}, {1, 9}, {10, 1}, {1, 5}})
        EXPECT_EQ(px.at(x, y), RGB(0, 0, 0)) << x << "," << y;
    EXPECT_EQ(px.at(10, 5), white);
}

TEST(draw_marker, FilledTrianglePointingLeft) {
    canvas c;
    // A size of 6 spans six pixels, from the tip at x = 10 to the far edge at x = 15, and reaches
    // five rows up and down. Column 16 must therefore stay white.
    tessel::draw_marker(c.dc, 10, 20, 1, 6, RGB(0, 0, 0), RGB(255, 0, 0));
    const auto px = c.read();
    EXPECT_EQ(px.at(10, 20), RGB(0, 0, 0));   // the tip
    EXPECT_EQ(px.at(14, 20), RGB(255, 0, 0)); // inside
    EXPECT_EQ(px.at(9, 20), white);           // nothing beyond the tip
    EXPECT_EQ(px.at(15, 15), RGB(0, 0, 0));   // far corner (x + 5, y - 5)
    EXPECT_EQ(px.at(16, 20), white);
}

TEST(draw_marker, UnknownDirectionDrawsNothing) {
    canvas c;
    // Pen and brush are both black, so anything drawn would show on the white canvas.
    tessel::draw_marker(c.dc, 20, 20, 7, 6, RGB(0, 0, 0), RGB(0, 0, 0));
    for (COLORREF p : c.read().pixels) ASSERT_EQ(p, white);
}

TEST(draw_swatch, SquareOfSideWithPenAndBrush) {
    canvas c;
    tessel::draw_swatch(c.dc, 5, 5, 7, RGB(0, 0, 0), RGB(0, 0, 255));
    const auto px = c.read();
    EXPECT_EQ(px.at(5, 5), RGB(0, 0, 0));
    // A side of 7 starting at 5 covers pixels 5 to 11, so 12 is the first one outside.
    EXPECT_EQ(px.at(11, 11), RGB(0, 0, 0));
    EXPECT_EQ(px.at(8, 8), RGB(0, 0, 255));
    EXPECT_EQ(px.at(12, 8), white);
}

TEST(back_buffer, HoldsTheClientSizeAndRefusesUnusableSizes) {
    tessel::back_buffer buffer;
    ASSERT_TRUE(buffer.resize(30, 20));
    EXPECT_EQ(buffer.width(), 30);
    EXPECT_EQ(buffer.height(), 20);
    BITMAP info = {};
    GetObjectW(buffer.bitmap(), sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidth, 30);
    EXPECT_EQ(info.bmHeight, 20);

    // Row 0 is the top of the picture as it is shown.
    buffer.row(0)[0] = 0x00FF0000;
    // The buffer's pixels hold red in the high byte and blue in the low one, the reverse of a
    // COLORREF. So 0x000000FF reads back as blue.
    buffer.row(19)[29] = 0x000000FF;
    canvas c;
    buffer.present(c.dc, [](HDC) {});
    const auto px = c.read();
    EXPECT_EQ(px.at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(px.at(29, 19), RGB(0, 0, 255));

    // The first of these sizes follows a good 30 x 20 picture, so valid() being false shows that a
    // refused size also drops the old picture. After that, present must not call its drawing
    // function.
    for (auto [cx, cy] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {0, 0}}) {
        EXPECT_FALSE(buffer.resize(cx, cy)) << cx << "x" << cy;
        EXPECT_FALSE(buffer.valid());
    }
    buffer.present(c.dc, [](HDC) { ADD_FAILURE() << "drew through a missing picture"; });
}

}  // namespace
