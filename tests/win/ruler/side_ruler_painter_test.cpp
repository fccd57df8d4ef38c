// The side ruler painter drawing with the program's own tiles into a DIB.
#include "app_runner.h"
#include "ruler/side_ruler_painter.h"
#include "handles/handles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using corvelle::side_ruler_painter;

constexpr uint32_t grey = 0x646464;
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t unpainted = 0x123456;

// A top-down 32-bit DIB section in a memory DC, filled with a colour the
// painter never uses so that the picture area shows what it left alone.
struct canvas {
    int w, h;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* bits = nullptr;

    canvas(int width, int height) : w(width), h(height) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* p = nullptr;
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        ReleaseDC(nullptr, screen);
        bits = static_cast<uint32_t*>(p);
        old = SelectObject(dc, bitmap);
        for (int i = 0; i < w * h; ++i) bits[i] = unpainted;
    }
    ~canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    uint32_t at(int x, int y) {
        GdiFlush();
        return bits[y * w + x] & 0xFFFFFF;
    }
};

class SideRulerPainter : public testing::Test {
protected:
    void SetUp() override {
        const std::wstring program = testing_support::build_folder() + L"\\corvelle.exe";
        module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(painter.load_tiles(module));
    }
    void TearDown() override {
        painter.release_tiles();
        if (module) FreeLibrary(module);
    }

    void draw(canvas& c, int zoom, int left, int top) {
        painter.width = c.w;
        painter.height = c.h;
        const RECT view = {left, top, left + c.w, top + c.h};
        painter.draw(c.dc, zoom, view);
    }

    HMODULE module = nullptr;
    side_ruler_painter painter;
};

TEST_F(SideRulerPainter, TilesLoadAsDibSectionsOfTheirSize) {
    for (std::size_t i = 0; i < ruler::tile_table.size(); ++i) {
        const int len = ruler::tile_table[i].length;
        SCOPED_TRACE(ruler::tile_table[i].zoom);
        DIBSECTION h = {}, v = {};
        ASSERT_EQ(GetObjectW(painter.horizontal[i].get(), sizeof h, &h), int(sizeof h));
        ASSERT_EQ(GetObjectW(painter.vertical[i].get(), sizeof v, &v), int(sizeof v));
        EXPECT_NE(h.dsBm.bmBits, nullptr);
        EXPECT_EQ(h.dsBm.bmWidth, len);
        EXPECT_EQ(h.dsBm.bmHeight, 15);
        EXPECT_EQ(v.dsBm.bmWidth, 15);
        EXPECT_EQ(v.dsBm.bmHeight, len);
    }
    painter.release_tiles();
    for (const auto& b : painter.horizontal) EXPECT_EQ(b.get(), nullptr);
    for (const auto& b : painter.vertical) EXPECT_EQ(b.get(), nullptr);
}

// Zoom 1 from magnified (0, 0): major marks at 15 + 50k, long ticks 10
// further on, short ticks 5; the bottom and right bands mirrored.
TEST_F(SideRulerPainter, BandsAtZoomOne) {
    canvas c(256, 256);
    draw(c, 1, 0, 0);
    for (int major : {15, 65, 115, 165, 215})
        for (int a = 0; a < 15; ++a) {
            SCOPED_TRACE(testing::Message() << "major " << major << " across " << a);
            EXPECT_EQ(c.at(major, a), grey);
            EXPECT_EQ(c.at(major, 241 + a), grey);
            EXPECT_EQ(c.at(a, major), grey);
            EXPECT_EQ(c.at(241 + a, major), grey);
        }
    for (int along = 15; along < 241; ++along) {
        SCOPED_TRACE(along);
        EXPECT_EQ(c.at(along, 14), grey);   // top baseline
        EXPECT_EQ(c.at(along, 241), grey);  // bottom baseline, facing the picture
        EXPECT_EQ(c.at(14, along), grey);
        EXPECT_EQ(c.at(241, along), grey);
        EXPECT_EQ(c.at(along, 0), (along - 15) % 50 == 0 ? grey : white);
        EXPECT_EQ(c.at(along, 255), (along - 15) % 50 == 0 ? grey : white);
    }
    // A long tick (x 25) and a short one (x 20): rows 9-13 and 11-13 of the
    // top band, rows 1-5 and 1-3 below the bottom baseline.
    for (int a = 0; a < 14; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(c.at(25, a), a >= 9 ? grey : white);
        EXPECT_EQ(c.at(20, a), a >= 11 ? grey : white);
        EXPECT_EQ(c.at(25, 255 - a), a >= 9 ? grey : white);
        EXPECT_EQ(c.at(20, 255 - a), a >= 11 ? grey : white);
        EXPECT_EQ(c.at(a, 25), a >= 9 ? grey : white);
        EXPECT_EQ(c.at(255 - a, 25), a >= 9 ? grey : white);
        EXPECT_EQ(c.at(255 - a, 20), a >= 11 ? grey : white);
    }
    for (int y = 15; y < 241; ++y)
        for (int x = 15; x < 241; ++x) ASSERT_EQ(c.at(x, y), unpainted) << x << "," << y;
}

// White squares whose only grey edges are those facing the picture.
TEST_F(SideRulerPainter, CornerSquares) {
    canvas c(256, 256);
    draw(c, 4, 0, 0);
    struct corner { int x0, y0, edge_x, edge_y; };
    for (corner k : {corner{0, 0, 14, 14}, corner{0, 241, 14, 241}, corner{241, 0, 241, 14}, corner{241, 241, 241, 241}})
        for (int y = k.y0; y < k.y0 + 15; ++y)
            for (int x = k.x0; x < k.x0 + 15; ++x)
                EXPECT_EQ(c.at(x, y), x == k.edge_x || y == k.edge_y ? grey : white) << x << "," << y;
}

// One screen pixel of scroll at zoom 8 is 8 magnified pixels: the whole
// pattern moves 8 view pixels, major marks from 15 + 40k to 47 + 40k.
TEST_F(SideRulerPainter, ScrollingMovesThePattern) {
    canvas before(256, 256), after(256, 256);
    draw(before, 8, 0, 0);
    draw(after, 8, 8, 8);
    EXPECT_EQ(before.at(55, 0), grey);
    EXPECT_EQ(after.at(47, 0), grey);
    EXPECT_EQ(after.at(55, 0), white);
    for (int along = 23; along < 241; ++along)
        for (int a = 0; a < 15; ++a) {
            SCOPED_TRACE(testing::Message() << along << " " << a);
            EXPECT_EQ(after.at(along - 8, a), before.at(along, a));
            EXPECT_EQ(after.at(along - 8, 241 + a), before.at(along, 241 + a));
            EXPECT_EQ(after.at(a, along - 8), before.at(a, along));
            EXPECT_EQ(after.at(241 + a, along - 8), before.at(241 + a, along));
        }
}

// A full-screen size: the bands hug the screen's edges, zoom 16 marks every 32.
TEST_F(SideRulerPainter, FullScreenBandsOnTheEdges) {
    canvas c(1280, 1024);
    draw(c, 16, 0, 0);
    for (int x = 15; x < 1265; ++x) {
        EXPECT_EQ(c.at(x, 1009), grey) << x;
        EXPECT_EQ(c.at(x, 1008), unpainted) << x;
        EXPECT_EQ(c.at(x, 1023), (x - 15) % 32 == 0 ? grey : white) << x;
    }
    for (int y = 15; y < 1009; ++y) {
        EXPECT_EQ(c.at(1265, y), grey) << y;
        EXPECT_EQ(c.at(1264, y), unpainted) << y;
        EXPECT_EQ(c.at(1279, y), (y - 15) % 32 == 0 ? grey : white) << y;
    }
}

// The tiles and the band strips made to draw them are all freed again.
TEST_F(SideRulerPainter, ReleasingTheTilesFreesEveryObjectDrawingMade) {
    const long tiles = long(2 * ruler::tile_table.size());
    const long before = corvelle::handle_counts::total();
    canvas c(200, 120);
    for (const auto& tile : ruler::tile_table) draw(c, tile.zoom, 0, 0);
    EXPECT_GE(corvelle::handle_counts::total(), before + 8);  // four strips, each a DC and a bitmap
    painter.release_tiles();
    EXPECT_EQ(corvelle::handle_counts::total(), before - tiles);
}

}  // namespace
