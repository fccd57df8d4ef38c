#include "ruler/core/view_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace corvelle {
std::ostream& operator<<(std::ostream& os, const pixel_rect& r) {
    return os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}
}  // namespace corvelle

namespace {

using namespace corvelle;

const int zooms[] = {1, 2, 4, 8, 16};
constexpr int screen_w = 640, screen_h = 480;

pixel_rect sized(int left, int top, int w, int h) { return {left, top, left + w, top + h}; }

// ---------------------------------------------------------------------------
// Alignment and the cache.

TEST(TruncToZoom, MovesTowardsZero) {
    struct row { int v, zoom, expected; };
    const row rows[] = {
        {0, 4, 0},    {3, 4, 0},     {4, 4, 4},     {5, 4, 4},     {-3, 4, 0},
        {-4, 4, -4},  {-5, 4, -4},   {31, 16, 16},  {-31, 16, -16}, {7, 1, 7},
        {-7, 1, -7},
    };
    for (const row& r : rows) EXPECT_EQ(trunc_to_zoom(r.v, r.zoom), r.expected) << r.v << " z" << r.zoom;
}

TEST(CacheRect, WorkedCases) {
    // w = h = 226, a margin of 113. Zoom 4 at (40, 40): 40 - 113 = -73
    // moves to -72, 266 + 113 = 379 to 376.
    EXPECT_EQ(cache_rect(sized(40, 40, 226, 226), 4), (pixel_rect{-72, -72, 376, 376}));
    // Zoom 16 at (1600, 800): 1487 -> 1472, 687 -> 672, 1939 -> 1936, 1139 -> 1136.
    EXPECT_EQ(cache_rect(sized(1600, 800, 226, 226), 16), (pixel_rect{1472, 672, 1936, 1136}));
}

TEST(CacheRect, HalfAViewAroundAlignedToScreenPixels) {
    for (int z : zooms) {
        for (int left = -40; left <= 40; ++left) {
            const pixel_rect v = sized(left * 7, left * 3, 226, 196);
            const pixel_rect c = cache_rect(v, z);
            SCOPED_TRACE(testing::Message() << "z" << z << " view " << v);
            for (int e : {c.left, c.top, c.right, c.bottom}) EXPECT_EQ(e % z, 0);
            // Truncation moves each edge by less than one block.
            EXPECT_LE(std::abs(c.left - (v.left - 113)), z - 1);
            EXPECT_LE(std::abs(c.top - (v.top - 98)), z - 1);
            EXPECT_LE(std::abs(c.right - (v.right + 113)), z - 1);
            EXPECT_LE(std::abs(c.bottom - (v.bottom + 98)), z - 1);
            const screen_area s = cache_source(c, z);
            EXPECT_EQ(s.x * z, c.left);
            EXPECT_EQ(s.y * z, c.top);
            EXPECT_EQ(s.width * z, c.right - c.left);
            EXPECT_EQ(s.height * z, c.bottom - c.top);
        }
    }
}

// ---------------------------------------------------------------------------
// Clamping to the magnified screen.

TEST(ClampToMagnifiedScreen, FittingRectanglesAtEveryZoom) {
    // The windowed picture with rulers, without, and the full-screen one.
    const int sizes[][2] = {{226, 226}, {256, 256}, {screen_w - 30, screen_h - 30}};
    for (int z : zooms) {
        const int mw = screen_w * z, mh = screen_h * z;
        for (const auto& size : sizes) {
            const int w = size[0], h = size[1];
            // Around both edges of each axis, and far beyond them.
            for (int d : {-100000, -300, -1, 0, 1, 299, 100000}) {
                for (int edge = 0; edge < 4; ++edge) {
                    int left = 0, top = 0;
                    if (edge == 0) left = d;
                    if (edge == 1) top = d;
                    if (edge == 2) left = mw - w + d;
                    if (edge == 3) top = mh - h + d;
                    const pixel_rect r = sized(left, top, w, h);
                    const pixel_rect expected =
                        sized(std::clamp(left, 0, mw - w), std::clamp(top, 0, mh - h), w, h);
                    EXPECT_EQ(clamp_to_magnified_screen(r, screen_w, screen_h, z), expected)
                        << "z" << z << " " << r;
                }
            }
            // Both axes over at once: a corner.
            EXPECT_EQ(clamp_to_magnified_screen(sized(-5, mh, w, h), screen_w, screen_h, z),
                      sized(0, mh - h, w, h));
            EXPECT_EQ(clamp_to_magnified_screen(sized(mw, -5, w, h), screen_w, screen_h, z),
                      sized(mw - w, 0, w, h));
        }
    }
}

TEST(ClampToMagnifiedScreen, WiderThanTheScreenUsesTheUnclampedOverhang) {
    // 100 x 80 screen at zoom 1, a 226-wide rectangle from -10: the right
    // overhang is 216 - 100 = 116, taken before the left edge moves to 0, so
    // the left ends at 0 - 116.
    EXPECT_EQ(clamp_to_magnified_screen({-10, -20, 216, 206}, 100, 80, 1),
              (pixel_rect{-116, -126, 100, 80}));
}

// ---------------------------------------------------------------------------
// Set zoom and view rectangle.

view_geometry captured(int zoom, const pixel_rect& view) {
    view_geometry g;
    g.screen_width = screen_w;
    g.screen_height = screen_h;
    g.has_capture = true;
    g.zoom = zoom;
    g.view = view;
    g.cache = cache_rect(view, zoom);
    return g;
}

TEST(SetZoomAndView, RebuildsOnlyWhenNeeded) {
    // Zoom 4 at (800, 800), 226 square: cache (684, 684, 1136, 1136).
    const pixel_rect start = sized(800, 800, 226, 226);
    const pixel_rect cache = cache_rect(start, 4);
    ASSERT_EQ(cache, (pixel_rect{684, 684, 1136, 1136}));
    struct row { const char* what; int zoom; pixel_rect r; bool rebuild; };
    const row rows[] = {
        {"same", 4, start, false},
        {"left edge on the cache's", 4, sized(cache.left, 800, 226, 226), false},
        {"left of it", 4, sized(cache.left - 1, 800, 226, 226), true},
        {"top edge on the cache's", 4, sized(800, cache.top, 226, 226), false},
        {"above it", 4, sized(800, cache.top - 1, 226, 226), true},
        {"right edge on the cache's", 4, sized(cache.right - 226, 800, 226, 226), false},
        {"right of it", 4, sized(cache.right - 225, 800, 226, 226), true},
        {"bottom edge on the cache's", 4, sized(800, cache.bottom - 226, 226, 226), false},
        {"below it", 4, sized(800, cache.bottom - 225, 226, 226), true},
        {"zoom changed", 8, start, true},
    };
    for (const row& r : rows) {
        view_geometry g = captured(4, start);
        EXPECT_EQ(set_zoom_and_view(g, r.zoom, r.r), r.rebuild) << r.what;
        EXPECT_EQ(g.view, r.r) << r.what;
        EXPECT_EQ(g.cache, r.rebuild ? cache_rect(r.r, r.zoom) : cache) << r.what;
        EXPECT_EQ(g.offset_x, r.r.left - g.cache.left) << r.what;
        EXPECT_EQ(g.offset_y, r.r.top - g.cache.top) << r.what;
        EXPECT_EQ(g.zoom, r.zoom) << r.what;
    }
}

TEST(SetZoomAndView, ClampsBeforeTheCacheTest) {
    // Past the bottom-right corner: the clamped rectangle lies inside the
    // cache, so nothing is rebuilt.
    const int z = 2;
    const pixel_rect inside = sized(screen_w * z - 226, screen_h * z - 226, 226, 226);
    view_geometry g = captured(z, inside);
    EXPECT_FALSE(set_zoom_and_view(g, z, sized(inside.left + 500, inside.top + 500, 226, 226)));
    EXPECT_EQ(g.view, inside);
}

TEST(SetZoomAndView, NeverRebuildsWithoutACapture) {
    view_geometry g;
    EXPECT_FALSE(set_zoom_and_view(g, 8, sized(0, 0, 226, 226)));
    EXPECT_EQ(g.zoom, 8);
    EXPECT_EQ(g.cache, (pixel_rect{0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// Capture.

// The cache keeps only what lies on the magnified screen: whole screen
// pixels, the view always inside.
TEST(CacheOnScreen, LeavesOutWhatNoViewShows) {
    struct row { pixel_rect view; int zoom; pixel_rect expected; };
    const row rows[] = {
        {sized(40, 40, 226, 226), 4, {0, 0, 376, 376}},
        {sized(800, 800, 226, 226), 4, {684, 684, 1136, 1136}},  // wholly on the screen
        {sized(screen_w - 226, screen_h - 226, 226, 226), 1, {screen_w - 339, screen_h - 339, screen_w, screen_h}},
        // Full screen at the top-left at zoom 1 and 2: one screen, and one
        // and a half views each way.
        {sized(0, 0, screen_w - 30, screen_h - 30), 1, {0, 0, screen_w, screen_h}},
        {sized(0, 0, screen_w - 30, screen_h - 30), 2, {0, 0, 914, 674}},
    };
    for (const row& r : rows) {
        const pixel_rect c = cache_on_screen(r.view, r.zoom, screen_w, screen_h);
        EXPECT_EQ(c, r.expected) << r.view;
        EXPECT_TRUE(c.left <= r.view.left && c.top <= r.view.top && c.right >= r.view.right && c.bottom >= r.view.bottom);
        EXPECT_EQ(c.left % r.zoom, 0);
        EXPECT_EQ(c.right % r.zoom, 0);
    }
}

TEST(CaptureAt, TopLeftIsTheChosenPointUnlessPushedBack) {
    struct row { int x, y, zoom, width, height, border; pixel_rect expected; };
    const row rows[] = {
        // Windowed with rulers: 226 square from (x z, y z).
        {10, 20, 4, 256, 256, 15, sized(40, 80, 226, 226)},
        // Without rulers: 256 square.
        {10, 20, 4, 256, 256, 0, sized(40, 80, 256, 256)},
        // Near the bottom-right at zoom 1: pushed back inside.
        {600, 470, 1, 256, 256, 15, sized(screen_w - 226, screen_h - 226, 226, 226)},
        // Full screen: (screen - 30) square; from (100, 100) it overhangs by 70
        // and is shifted to end at the edge.
        {5, 5, 1, screen_w, screen_h, 15, sized(5, 5, screen_w - 30, screen_h - 30)},
        {100, 100, 1, screen_w, screen_h, 15, sized(30, 30, screen_w - 30, screen_h - 30)},
    };
    for (const row& r : rows) {
        view_geometry g;  // the first capture
        capture_at(g, r.x, r.y, r.zoom, r.width, r.height, r.border, screen_w, screen_h);
        EXPECT_TRUE(g.has_capture);
        EXPECT_EQ(g.zoom, r.zoom);
        EXPECT_EQ(g.view, r.expected) << r.x << ',' << r.y;
        EXPECT_EQ(g.cache, cache_on_screen(r.expected, r.zoom, screen_w, screen_h));
        EXPECT_EQ(g.offset_x, r.expected.left - g.cache.left);
        EXPECT_EQ(g.offset_y, r.expected.top - g.cache.top);
    }
}

TEST(CaptureAt, RebuildsTheCacheEvenInsideTheOldOne) {
    view_geometry g = captured(4, sized(800, 800, 226, 226));
    capture_at(g, 201, 200, 4, 256, 256, 15, screen_w, screen_h);
    EXPECT_EQ(g.cache, cache_on_screen(sized(804, 800, 226, 226), 4, screen_w, screen_h));
    EXPECT_EQ(g.offset_x, 804 - g.cache.left);
}

// The view laid out at another DPI shows the same capture: the top-left
// and zoom stay, the size is the new picture's, pushed back at the screen's
// edge as any view is; the cache is round the new view.
TEST(ResizeView, KeepsTheTopLeftAndZoomInTheNewSize) {
    struct row { const char* name; int x, y, zoom, width, border; pixel_rect before, after; };
    const row rows[] = {
        {"96 to 144 DPI", 100, 100, 2, 384, 15, {200, 200, 426, 426}, {200, 200, 554, 554}},
        {"96 to 192 DPI, no rulers", 10, 20, 4, 512, 0, {40, 80, 296, 336}, {40, 80, 552, 592}},
        {"grown past the right and bottom edges", 400, 250, 1, 384, 15, {400, 250, 626, 476}, {286, 126, 640, 480}},
        {"144 to 96 DPI", 100, 100, 2, 256, 15, {200, 200, 426, 426}, {200, 200, 426, 426}},
    };
    for (const row& r : rows) {
        view_geometry g;
        capture_at(g, r.x, r.y, r.zoom, 256, 256, 15 * (r.border != 0), screen_w, screen_h);
        ASSERT_EQ(g.view, r.before) << r.name;
        resize_view(g, r.width, r.width, r.border);
        EXPECT_EQ(g.view, r.after) << r.name;
        EXPECT_EQ(g.zoom, r.zoom) << r.name;
        EXPECT_TRUE(g.has_capture) << r.name;
        EXPECT_EQ(g.cache, cache_on_screen(g.view, r.zoom, screen_w, screen_h)) << r.name;
        EXPECT_EQ(g.offset_x, g.view.left - g.cache.left) << r.name;
        EXPECT_EQ(g.offset_y, g.view.top - g.cache.top) << r.name;
    }
}

// The copy holds the virtual screen from its top-left: a screen point
// left of or above the primary is a copy point from 0, and the rulers
// count from the primary's top-left again.
TEST(CaptureAt, OnADesktopOfSeveralMonitors) {
    struct row { const char* name; pixel_rect desktop; pixel_point at; int zoom; pixel_rect view, rulers; };
    const row rows[] = {
        {"one monitor", {0, 0, 1280, 1024}, {100, 50}, 2, {200, 100, 426, 326}, {200, 100, 426, 326}},
        {"left monitor's top-left", {-1280, 0, 1280, 1024}, {-1280, 0}, 1, {0, 0, 226, 226}, {-1280, 0, -1054, 226}},
        {"primary's top-left, monitor left", {-1280, 0, 1280, 1024}, {0, 0}, 4, {5120, 0, 5346, 226},
         {0, 0, 226, 226}},
        {"above the primary", {0, -124, 2624, 900}, {1600, -124}, 2, {3200, 0, 3426, 226}, {3200, -248, 3426, -22}},
        // Pushed back inside the virtual screen, not the primary.
        {"right monitor's bottom-right", {0, 0, 2560, 1024}, {2559, 1023}, 1, {2334, 798, 2560, 1024},
         {2334, 798, 2560, 1024}},
    };
    for (const row& r : rows) {
        view_geometry g;
        capture_at(g, r.at.x, r.at.y, r.zoom, 256, 256, 15, r.desktop);
        EXPECT_EQ(g.view, r.view) << r.name;
        EXPECT_EQ(ruler_view(g), r.rulers) << r.name;
        EXPECT_EQ(g.screen_width, r.desktop.right - r.desktop.left) << r.name;
        EXPECT_EQ(g.screen_height, r.desktop.bottom - r.desktop.top) << r.name;
    }
}

// Without a cache a paint stretches these screen pixels itself: every
// part of the picture area is covered by whole blocks that start where the
// cache would have shown them, and nothing is read off the screen copy.
TEST(ScreenBehind, WholeBlocksCoverThePart) {
    struct row {
        const char* name;
        int zoom;
        pixel_rect view, part;
        int screen;  // square, in screen pixels
        screen_area from;
        pixel_point at;
    };
    const pixel_rect picture = {15, 15, 241, 241};
    const row rows[] = {
        {"zoom 1", 1, sized(100, 50, 226, 226), picture, 640, {100, 50, 226, 226}, {15, 15}},
        {"zoom 4, view between blocks", 4, sized(402, 201, 226, 226), picture, 640, {100, 50, 57, 57}, {13, 14}},
        {"zoom 16, one pixel", 16, sized(0, 0, 226, 226), {100, 120, 101, 121}, 640, {5, 6, 1, 1}, {95, 111}},
        {"zoom 2 at the bottom-right edge", 2, {1054, 1054, 1280, 1280}, picture, 640, {527, 527, 113, 113}, {15, 15}},
        {"a view wider than the screen", 1, {-126, -126, 100, 100}, picture, 100, {0, 0, 100, 100}, {141, 141}},
    };
    for (const row& r : rows) {
        view_geometry g;
        g.zoom = r.zoom;
        g.view = r.view;
        g.screen_width = g.screen_height = r.screen;
        g.has_capture = true;
        const magnified_part m = screen_behind(r.part, g, 15);
        EXPECT_EQ((pixel_rect{m.from.x, m.from.y, m.from.width, m.from.height}),
                  (pixel_rect{r.from.x, r.from.y, r.from.width, r.from.height})) << r.name;
        EXPECT_EQ(m.at, r.at) << r.name;
    }
}

TEST(CapturePoint, SignedWords) {
    EXPECT_EQ(capture_point(0x00140005u), (pixel_point{5, 20}));
    EXPECT_EQ(capture_point(0xFFFF0005u), (pixel_point{5, -1}));
    EXPECT_EQ(capture_point(0x0010FFF6u), (pixel_point{-10, 16}));
    EXPECT_EQ(capture_point(0x12345678'7FFF8000ull), (pixel_point{-32768, 32767}));
}

// ---------------------------------------------------------------------------
// View pixels and screen pixels.

TEST(ViewMapping, ScreenPixelUnderAViewPixel) {
    for (int b : {0, 15}) {
        for (int z : zooms) {
            for (int left : {0, 3, 40, 1000}) {
                // Each screen pixel covers z view columns, the first at
                // s z - L + b; the first picture column b shows L.
                EXPECT_EQ(magnified_at(b, left, b), left);
                const int first = left / z + (left % z ? 1 : 0);
                for (int s = first; s < first + 5; ++s) {
                    for (int k = 0; k < z; ++k) {
                        const int px = view_at(s * z + k, left, b);
                        EXPECT_EQ(px, s * z + k - left + b);
                        EXPECT_EQ(screen_at(px, left, b, z), s) << "b" << b << " z" << z << " L" << left;
                    }
                }
            }
        }
    }
}

TEST(ViewMapping, WorkedPoints) {
    // Zoom 4, view from magnified (40, 8).
    const pixel_rect v = sized(40, 8, 226, 226);
    struct row { int b, px, py; pixel_point screen; };
    const row rows[] = {
        {15, 15, 15, {10, 2}},  // first picture pixel: magnified (40, 8)
        {15, 18, 18, {10, 2}},  // last column of that block: 43, 11
        {15, 19, 19, {11, 3}},  // next block: 44, 12
        {0, 0, 0, {10, 2}},
        {0, 4, 3, {11, 2}},
    };
    for (const row& r : rows)
        EXPECT_EQ(screen_pixel_at({r.px, r.py}, v, r.b, 4), r.screen) << r.b << ' ' << r.px;
}

// ---------------------------------------------------------------------------
// Areas of the view.

TEST(ViewAreas, PressesAndTheCornerSquare) {
    const auto C = press_area::corner_square, O = press_area::outside, P = press_area::picture;
    struct row { int px, py, border; bool capture; press_area area; bool strict; };
    const row rows[] = {
        {242, 1, 15, true, C, false},    // corner square: 241 < px < 256, 0 < py < 15
        {255, 14, 15, true, C, false},
        {241, 1, 15, true, O, false},    // its edges belong to the bands
        {242, 0, 15, true, O, false},
        {242, 15, 15, true, O, false},
        {242, 1, 15, false, O, false},   // no corner before a capture
        {15, 15, 15, true, P, false},    // first picture pixel, not strictly inside
        {16, 16, 15, true, P, true},
        {240, 240, 15, true, P, true},   // last picture pixel
        {241, 100, 15, true, O, false},
        {100, 241, 15, true, O, false},
        {14, 100, 15, true, O, false},
        {100, 14, 15, true, O, false},
        {0, 0, 0, true, P, false},       // no bands, no corner square
        {255, 1, 0, true, P, true},
        {256, 1, 0, true, O, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(classify_press(r.px, r.py, 256, 256, r.border, r.capture), r.area)
            << r.px << ',' << r.py << " b" << r.border;
        EXPECT_EQ(strictly_in_picture(r.px, r.py, 256, 256, r.border), r.strict) << r.px << ',' << r.py;
    }
    EXPECT_EQ(effective_border(true, 0), 15);
    EXPECT_EQ(effective_border(false, 0), 0);
    EXPECT_EQ(effective_border(false, 15), 15);
}

// ---------------------------------------------------------------------------
// Zoom clicks.

TEST(ZoomAboutPoint, OutOfRangeChangesNothing) {
    const pixel_rect v = sized(100, 100, 226, 226);
    EXPECT_FALSE(zoom_about_point(v, 16, 15, 100, 100, true));
    EXPECT_FALSE(zoom_about_point(v, 1, 15, 100, 100, false));
    EXPECT_TRUE(zoom_about_point(v, 8, 15, 100, 100, true));
    EXPECT_TRUE(zoom_about_point(v, 2, 15, 100, 100, false));
}

TEST(ZoomAboutPoint, WorkedCase) {
    // Zoom 2 at (400, 200), click at (100, 50), border 15: magnified
    // (485, 235) becomes (970, 470) at zoom 4; less half of 226 each way.
    const auto c = zoom_about_point(sized(400, 200, 226, 226), 2, 15, 100, 50, true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->zoom, 4);
    EXPECT_EQ(c->view, (pixel_rect{857, 357, 1083, 583}));
    const auto d = zoom_about_point(sized(400, 200, 226, 226), 2, 15, 100, 50, false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->zoom, 1);
    // 485 / 2 = 242, 235 / 2 = 117.
    EXPECT_EQ(d->view, sized(242 - 113, 117 - 113, 226, 226));
}

TEST(ZoomAboutPoint, CentresTheClickedPixelOrPushesBackAtTheEdges) {
    const int b = 15, w = 226;
    for (int z : zooms) {
        for (bool in : {true, false}) {
            // Views at the top-left, the middle and the bottom-right of
            // the magnified screen; clicks at the picture's corners and centre.
            for (int corner = 0; corner < 3; ++corner) {
                const int left = corner == 0 ? 0 : corner == 1 ? (screen_w * z - w) / 2 : screen_w * z - w;
                const int top = corner == 0 ? 0 : corner == 1 ? (screen_h * z - w) / 2 : screen_h * z - w;
                const pixel_rect v = sized(left, top, w, w);
                for (int p : {b, b + w / 2, b + w - 1}) {
                    const auto c = zoom_about_point(v, z, b, p, p, in);
                    if (!c) {
                        EXPECT_TRUE((in && z == 16) || (!in && z == 1));
                        continue;
                    }
                    SCOPED_TRACE(testing::Message() << "z" << z << (in ? " in" : " out") << " view "
                                                    << v << " click " << p);
                    const int sx = screen_at(p, v.left, b, z), sy = screen_at(p, v.top, b, z);
                    // Unclamped: the clicked pixel at the view's centre.
                    EXPECT_EQ(c->view.right - c->view.left, w);
                    EXPECT_EQ(c->view.bottom - c->view.top, w);
                    EXPECT_EQ((c->view.left + w / 2) / c->zoom, sx);
                    EXPECT_EQ((c->view.top + w / 2) / c->zoom, sy);
                    // Then clamped: flush with the edge it would cross.
                    view_geometry g = captured(z, v);
                    set_zoom_and_view(g, c->zoom, c->view);
                    const int mw = screen_w * c->zoom, mh = screen_h * c->zoom;
                    EXPECT_EQ(g.view.left, std::clamp(c->view.left, 0, mw - w));
                    EXPECT_EQ(g.view.top, std::clamp(c->view.top, 0, mh - w));
                }
            }
        }
    }
}

TEST(HandDrag, PictureFollowsThePointer) {
    // Right by 10 and up by 5: the picture moves with the pointer, so the
    // view rectangle moves the other way.
    EXPECT_EQ(hand_drag_rect(sized(100, 100, 226, 226), {50, 50}, {60, 45}), sized(90, 105, 226, 226));
    EXPECT_EQ(hand_drag_rect(sized(100, 100, 226, 226), {50, 50}, {50, 50}), sized(100, 100, 226, 226));
}

}  // namespace
