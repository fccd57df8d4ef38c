/*
 * Checks the colour ramps of the sliders and the two-dimensional field built from such ramps. A
 * strip function fills a caller's buffer with a given number of pixels and, when given a palette
 * map, snaps them to it; slider_strip picks the strip function by mode, and fill_field draws rows
 * from the bottom of a rectangle up. Some results are compared with pixels worked out by hand,
 * others with each other: snapped against plain and then snapped, field rows against strips, a
 * clipped field against a whole one. Buffers start as untouched, so both missing and stray writes
 * show.
 */
#include "tessel/core/strips.h"

#include "tessel/core/palette.h"
#include "tessel/tessel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using tessel::colorref;
using tessel::make_colorref;
using tessel::pixel;

// Never a rendered pixel: the top byte is always 0 there.
constexpr pixel untouched = 0xFF000000;

// A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The shift binds tighter
// than the mask.
int red(pixel p) { return int(p >> 16 & 0xFF); }
int green(pixel p) { return int(p >> 8 & 0xFF); }
int blue(pixel p) { return int(p & 0xFF); }

using generator = std::function<void(pixel*, int, const tessel::palette_map*)>;

// Pairs a strip function, its colour arguments already bound, with the name shown in failures.
struct named_generator {
    const char* name;
    // Takes the output buffer, the pixel count and a palette map, or null for plain colours.
    generator make;
};

// Every generator at some inputs away from the corners of their ranges.
std::vector<named_generator> generators(double a = 0.3, double b = 0.8, double hue = 217.5) {
    // The lambdas capture by value because they outlive this call's arguments. The RGB ramp has
    // fixed ends that cover three cases: red rises far, green falls and blue rises by a single
    // level.
    return {
        {"rgb", [=](pixel* o, int n, auto m) { tessel::rgb_strip(o, n, make_colorref(10, 200, 30), make_colorref(250, 20, 31), m); }},
        {"hsb_hue", [=](pixel* o, int n, auto m) { tessel::hsb_hue_strip(o, n, a, b, m); }},
        {"hsb_saturation", [=](pixel* o, int n, auto m) { tessel::hsb_saturation_strip(o, n, hue, b, m); }},
        {"hsb_value", [=](pixel* o, int n, auto m) { tessel::hsb_value_strip(o, n, hue, a, m); }},
        {"hsl_hue", [=](pixel* o, int n, auto m) { tessel::hsl_hue_strip(o, n, b, a, m); }},
        {"hsl_lightness", [=](pixel* o, int n, auto m) { tessel::hsl_lightness_strip(o, n, hue, b, m); }},
        {"hsl_saturation", [=](pixel* o, int n, auto m) { tessel::hsl_saturation_strip(o, n, hue, a, m); }},
    };
}

// The count becomes the vector's size, so it must not be negative; the tests for negative counts
// call the generators directly.
std::vector<pixel> render(const generator& g, int count, const tessel::palette_map* map = nullptr) {
    std::vector<pixel> out(count);
    g(out.data(), count, map);
    return out;
}

TEST(HueStrips, SegmentBoundariesOf256Pixels) {
    const pixel pure[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF};
    // Segment k starts at k * 256 / 6, cut down: 256 / 6 = 42.7 gives 42, and 5 * 256 / 6 = 213.3
    // gives 213. The segments are therefore 42 or 43 pixels long.
    const int boundary[] = {0, 42, 85, 128, 170, 213};
    // Full saturation and value in HSB, and lightness 0.5 with full saturation in HSL, give the
    // same pure colours. The HSL function takes the lightness first.
    const std::vector<pixel> strips[] = {
        render([](pixel* o, int n, auto m) { tessel::hsb_hue_strip(o, n, 1.0, 1.0, m); }, 256),
        render([](pixel* o, int n, auto m) { tessel::hsl_hue_strip(o, n, 0.5, 1.0, m); }, 256),
    };
    for (const auto& strip : strips) {
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(strip[boundary[k]], pure[k]) << "segment " << k + 1;
            if (k) {
                // A segment ends one step short of the next pure colour; otherwise that colour
                // would show twice in a row.
                EXPECT_NE(strip[boundary[k] - 1], pure[k]) << "pixel before segment " << k + 1;
            }
        }
        // The last segment falls from magenta towards red without reaching it.
        EXPECT_EQ(red(strip[255]), 255);
        EXPECT_EQ(green(strip[255]), 0);
        // The last segment has 43 pixels and falls by 255 / 43 = 5.9 per pixel, so after 42 steps
        // a blue of 5 is left.
        EXPECT_GT(blue(strip[255]), 0);
        EXPECT_LT(blue(strip[255]), 10);
    }
}

TEST(HueStrips, SixSegmentsOf43PixelsIn258) {
    std::vector<pixel> strip(258);
    tessel::hsb_hue_strip(strip.data(), 258, 1.0, 1.0);
    const pixel pure[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF};
    // Channels are counted in 1/65536 of a level, and the division is cut down to a whole number
    // of these units. The last two checks repeat this arithmetic exactly.
    const int step = tessel::full_scale / 43;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(strip[43 * k], pure[k]) << k;
        EXPECT_NE(strip[43 * k + 42], pure[k]) << k;
    }
    // After 42 steps green has risen to 42 * 5.93 = 249, which moves from the low byte into bits 8
    // to 15.
    EXPECT_EQ(strip[42], pixel(0xFF0000 | (42 * step >> 16) << 8));
    EXPECT_EQ(strip[257], pixel(0xFF0000 | (tessel::full_scale - 42 * step) >> 16));
}

TEST(HueStrips, SaturationAndValueSetTheTwoLevels) {
    // Six segments of 20 pixels each, so pixel 40 is the start of the third one, pure green.
    std::vector<pixel> strip(120);
    tessel::hsb_hue_strip(strip.data(), 120, 0.5, 0.5);  // hi 127.5, lo half of it
    EXPECT_EQ(strip[0], 0x7F3F3Fu);
    // Without saturation both levels are the same, 0.25 * 255 = 63.75, cut down to 0x3F over the
    // whole strip.
    tessel::hsb_hue_strip(strip.data(), 120, 0.0, 0.25);
    for (pixel p : strip) EXPECT_EQ(p, 0x3F3F3Fu);
    tessel::hsl_hue_strip(strip.data(), 120, 0.75, 1.0);  // m2 1, m1 0.5
    EXPECT_EQ(strip[0], 0xFF7F7Fu);
    EXPECT_EQ(strip[40], 0x7FFF7Fu);
}

// A step is cut down to whole units, so a rising channel could end just below its target and lose
// a level. From 0 to 255 over 101 pixels the step is 167116, and 100 steps reach 254.99, shown as
// 254; with one more unit per step it shows 255. A falling channel ends slightly above its target,
// which the shift removes.
TEST(RgbStrip, RisingChannelsGetOneExtraUnitToReachTheEnd) {
    std::vector<pixel> strip(256);
    tessel::rgb_strip(strip.data(), 256, make_colorref(0, 0, 0), make_colorref(255, 0, 0));
    EXPECT_EQ(strip[0], 0u);
    EXPECT_EQ(strip[128], 0x800000u);
    EXPECT_EQ(strip[255], 0xFF0000u);
    tessel::rgb_strip(strip.data(), 256, make_colorref(255, 0, 0), make_colorref(0, 0, 0));
    EXPECT_EQ(strip[128], 0x7F0000u);
    EXPECT_EQ(strip[255], 0u);
}

TEST(RgbStrip, StartsAtFromAndEndsAtToForAnyPair) {
    // A fixed seed makes a failing trial repeatable.
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        const colorref from = random() & 0xFFFFFF, to = random() & 0xFFFFFF;
        // Two pixels are the least that can show both ends. The upper limit of 2001 keeps the
        // extra units of a rising channel, at most one per step, far below the 65536 that make up
        // a level.
        const int count = 2 + int(random() % 2000);
        std::vector<pixel> strip(count);
        tessel::rgb_strip(strip.data(), count, from, to);
        ASSERT_EQ(strip.front(), tessel::to_pixel(from)) << trial;
        ASSERT_EQ(strip.back(), tessel::to_pixel(to)) << trial << " count " << count;
    }
}

TEST(ChannelStrips, EndsOfEachRamp) {
    std::vector<pixel> strip(256);
    // With value 0 the strip is black at any saturation.
    tessel::hsb_saturation_strip(strip.data(), 256, 75.0, 0.0);
    for (pixel p : strip) ASSERT_EQ(p, 0u);
    tessel::hsb_saturation_strip(strip.data(), 256, 0.0, 1.0);
    EXPECT_EQ(strip[0], 0xFFFFFFu);
    EXPECT_EQ(strip[255], 0xFF0000u);  // 255 - 255 x (65280 / 65536) rounds down to 0

    for (double h : {0.0, 100.0, 359.9})
        for (double s : {0.0, 0.5, 1.0}) {
            // These ramps start at fraction 0, where hue and saturation must not leave a trace.
            tessel::hsb_value_strip(strip.data(), 256, h, s);
            EXPECT_EQ(strip[0], 0u) << h << " " << s;
        }
    tessel::hsb_value_strip(strip.data(), 256, 0.0, 1.0);
    // The ramp divides by the pixel count, not by the count less one, so the last pixel stands at
    // 255 / 256 of the way: 255 * 255 / 256 = 254, or 0xFE.
    EXPECT_EQ(strip[255], 0xFE0000u);

    tessel::hsl_lightness_strip(strip.data(), 256, 0.0, 1.0);
    EXPECT_EQ(strip[0], 0u);
    EXPECT_EQ(strip[128], 0xFF0000u);  // the second half starts at the full colour
    // The second half has 128 pixels, so its last one is 127 / 128 of the way to white: 255 * 127
    // / 128 = 253, or 0xFD.
    EXPECT_EQ(strip[255], 0xFFFDFDu);  // and ends near white

    tessel::hsl_saturation_strip(strip.data(), 256, 120.0, 0.5);
    // Without saturation all channels equal the lightness, 0.5 * 255 = 127.5, cut down to 0x7F. At
    // the far end green has climbed to 254 and the other two have dropped below 1.
    EXPECT_EQ(strip[0], 0x7F7F7Fu);
    EXPECT_EQ(strip[255], 0x00FE00u);
    tessel::hsl_saturation_strip(strip.data(), 256, 240.0, 0.75);  // m1 0.5, m2 1
    // Lightness 0.75 gives 191.25, or 0xBF. From there blue climbs towards 255 and red falls
    // towards 127.5, each covering 255 / 256 of its way.
    EXPECT_EQ(strip[0], 0xBFBFBFu);
    EXPECT_EQ(blue(strip[255]), 254);
    EXPECT_EQ(red(strip[255]), 127);
}

TEST(ChannelStrips, HueOf360IsHueZeroAndOutOfRangeInputsClamp) {
    // z = 3600 reaches the field through set_hue(360); there is no sector 6.
    for (const auto& pair : {std::make_pair(360.0, 0.0), std::make_pair(-90.0, 270.0), std::make_pair(725.0, 5.0)}) {
        // Joins the saturation and the value strip of one hue, so that a single comparison covers
        // both.
        const auto at = [&](double h) {
            std::vector<pixel> a(64), b(64);
            tessel::hsb_saturation_strip(a.data(), 64, h, 1.0);
            tessel::hsb_value_strip(b.data(), 64, h, 1.0);
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        // Hues wrap around the circle: -90 equals 270, and 725 equals 725 - 720 = 5.
        EXPECT_EQ(at(pair.first), at(pair.second)) << pair.first;
    }
    // Unlike a hue, a fraction does not wrap. Both arguments of the strip get the value beyond the
    // range, and the result must match the strip at the nearest end.
    const auto clamped = [](double over, double at) {
        std::vector<pixel> a(64), b(64);
        tessel::hsb_hue_strip(a.data(), 64, over, over);
        tessel::hsb_hue_strip(b.data(), 64, at, at);
        return a == b;
    };
    EXPECT_TRUE(clamped(1.5, 1.0));
    EXPECT_TRUE(clamped(-3.0, 0.0));
    // NaN compares false with everything, so a clamp can let it through; here it has to count as
    // 0.
    EXPECT_TRUE(clamped(std::numeric_limits<double>::quiet_NaN(), 0.0));
}

TEST(ShortStrips, WriteExactlyTheirPixels) {
    for (const auto& g : generators())
        for (int count = 0; count <= 8; ++count) {
            // The four extra pixels catch writes past the count, which runs through lengths
            // shorter than, equal to and longer than the six hue segments.
            std::vector<pixel> buffer(count + 4, untouched);
            g.make(buffer.data(), count, nullptr);
            for (int i = 0; i < count; ++i) EXPECT_NE(buffer[i], untouched) << g.name << " count " << count << " at " << i;
            for (int i = count; i < count + 4; ++i) EXPECT_EQ(buffer[i], untouched) << g.name << " count " << count;
        }
    // For zero and negative counts one pixel is enough: if a generator writes at the start of its
    // buffer, the pixel changes.
    for (int count : {0, -1, -1000}) {
        pixel p = untouched;
        for (const auto& g : generators()) g.make(&p, count, nullptr);
        EXPECT_EQ(p, untouched);
    }
}

TEST(ShortStrips, ShowSamplesOfTheFullStrip) {
    pixel p[5];
    tessel::rgb_strip(p, 1, make_colorref(1, 2, 3), make_colorref(200, 200, 200));
    EXPECT_EQ(p[0], 0x010203u);
    tessel::hsb_hue_strip(p, 1, 1.0, 1.0);
    EXPECT_EQ(p[0], 0xFF0000u);
    // Three pixels are too few for six segments, so they sample the hue circle every 360 / 3 = 120
    // degrees: red, green, blue.
    tessel::hsb_hue_strip(p, 3, 1.0, 1.0);
    EXPECT_EQ(std::vector<pixel>(p, p + 3), (std::vector<pixel>{0xFF0000, 0x00FF00, 0x0000FF}));
    tessel::hsl_lightness_strip(p, 1, 0.0, 1.0);
    EXPECT_EQ(p[0], 0u);
}

std::unique_ptr<tessel::palette_map> map_of(const std::vector<colorref>& entries) {
    // build_map fills the map in place, so it is created first and ownership then passes to the
    // caller.
    auto map = std::make_unique<tessel::palette_map>();
    tessel::build_map(*map, entries);
    return map;
}

std::vector<std::unique_ptr<tessel::palette_map>> test_maps() {
    std::vector<std::unique_ptr<tessel::palette_map>> maps;
    // Other tests pick maps by index, 0 for the web palette and 1 for the named colours, so new
    // maps belong at the end.
    maps.push_back(map_of(tessel::web_palette()));
    maps.push_back(map_of(tessel::named_colour_values()));
    maps.push_back(std::make_unique<tessel::palette_map>());
    // The grid map is filled after it has joined the list, through back(), so this line has to
    // follow its push_back directly.
    tessel::build_grid_map(*maps.back());
    return maps;
}

// Snapping while drawing must give the same pixels as drawing first and snapping afterwards.
// Counts run from 1 to 700, and each of the three maps gets 100 of the 300 trials.
TEST(Snapping, SnappedStripsAreThePlainStripsSnapped) {
    const auto maps = test_maps();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0), degrees(0.0, 360.0);
    for (int trial = 0; trial < 300; ++trial) {
        const int count = 1 + int(random() % 700);
        for (const auto& g : generators(unit(random), unit(random), degrees(random))) {
            std::vector<pixel> expected = render(g.make, count);
            const auto& map = *maps[trial % maps.size()];
            // Snaps the plain strip in place, which turns it into the expected result.
            tessel::snap_pixels(map, expected.data(), expected.size());
            ASSERT_EQ(render(g.make, count, &map), expected) << g.name << " trial " << trial;
        }
    }
}

TEST(Snapping, AccumulatorsPastTheChannelRangeSnapTheirBits) {
    // Over 100000 pixels the extra unit of a rising step carries the last
    // red accumulators past 255, and the pixel keeps bits 16..23.
    std::vector<pixel> plain(100000), snapped(100000);
    tessel::rgb_strip(plain.data(), 100000, 0, make_colorref(255, 0, 0));
    // The step is 255 * 65536 / 99999 = 167.1, cut to 167, plus the extra unit 168. After 99999
    // steps the sum stands at 256.3 levels, and bits 16 to 23 of that are 0.
    EXPECT_EQ(red(plain.back()), 0);
    const auto maps = test_maps();
    // The snapping path must look up the same wrapped bits; taking the sum itself as the channel
    // would give another index.
    tessel::rgb_strip(snapped.data(), 100000, 0, make_colorref(255, 0, 0), maps[0].get());
    tessel::snap_pixels(*maps[0], plain.data(), plain.size());
    EXPECT_EQ(snapped, plain);
}

TEST(SliderStrip, EachModeDrawsItsComponent) {
    std::vector<pixel> strip(256, untouched), expected(256);
    // RGB components are taken modulo 256.
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_RED, 256 + 10, 20));
    tessel::rgb_strip(expected.data(), 256, make_colorref(0, 10, 20), make_colorref(255, 10, 20));
    EXPECT_EQ(strip, expected);
    // The two values are the fixed channels in red, green, blue order with the mode's own left
    // out: red 10 and blue 20 here, red 10 and green 20 for MODE_BLUE.
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_GREEN, 10, 20));
    EXPECT_EQ(strip[255], 0x0AFF14u);
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_BLUE, 10, 20));
    EXPECT_EQ(strip[255], 0x0A14FFu);
    // Fractions arrive in thousandths and hues in tenths of a degree, so 1000 is full saturation
    // or value, and 1200 further down is 120 degrees, green.
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_HUE, 1000, 1000));
    EXPECT_EQ(strip[42], 0xFFFF00u);
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_SATURATION, 1200, 1000));
    EXPECT_EQ(strip[0], 0xFFFFFFu);
    EXPECT_EQ(strip[255], 0x00FF00u);
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_BRIGHTNESS, 2400, 1000));
    EXPECT_EQ(strip[0], 0u);
    EXPECT_EQ(strip[255], 0x0000FEu);
    // The lightness comes before the saturation: 500 and 1000 give pure colours, while the reverse
    // order would give white.
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_HSL_HUE, 500, 1000));
    EXPECT_EQ(strip[85], 0x00FF00u);
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_LIGHTNESS, 0, 1000));
    EXPECT_EQ(strip[128], 0xFF0000u);
    ASSERT_TRUE(tessel::slider_strip(strip.data(), 256, MODE_HSL_SATURATION, 1200, 500));
    EXPECT_EQ(strip[255], 0x00FE00u);

    // Filled again so that a write by one of the refused modes would show. A mode with
    // MODE_INVERTED still set is refused as well, so the caller has to remove that bit first.
    std::fill(strip.begin(), strip.end(), untouched);
    EXPECT_FALSE(tessel::slider_strip(strip.data(), 256, MODE_PLAIN, 0, 0));
    EXPECT_FALSE(tessel::slider_strip(strip.data(), 256, MODE_RED | MODE_INVERTED, 0, 0));
    EXPECT_EQ(strip[0], untouched);
}

// A buffer with a frame of untouched pixels around the picker's field.
struct canvas {
    // The constructor initialises members in this order, and the buffer holds exactly width *
    // height pixels.
    int width, height;
    std::vector<pixel> pixels;
    canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * h, untouched) {}
    tessel::pixel_view view() { return tessel::top_down_view(pixels.data(), width, height); }
    // Row y counts from the top of the screen, which holds for pictures drawn through view().
    pixel at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

TEST(FillField, HueModeBottomRowIsBlackAndLeftColumnGrey) {
    canvas c(258, 258);
    // Field edges are inclusive, so 1 to 256 is 256 pixels wide and leaves a frame one pixel thick
    // on the 258-pixel canvas.
    tessel::fill_field(MODE_HUE, 302, {1, 1, 256, 256}, c.view());
    for (int x = 1; x <= 256; ++x) ASSERT_EQ(c.at(x, 256), 0u) << x;
    // Goes from the bottom row up: in the left column the saturation is 0, so the three channels
    // are equal and must not fall on the way to the top.
    for (int y = 256; y >= 1; --y) {
        const pixel p = c.at(1, y);
        ASSERT_TRUE(red(p) == green(p) && green(p) == blue(p)) << y;
        // The bottom row has just the frame below it, so there is nothing to compare it with.
        if (y < 256) {
            ASSERT_GE(red(p), red(c.at(1, y + 1))) << y;
        }
    }
    EXPECT_EQ(c.at(1, 1), 0xFEFEFEu);  // value 255/256 in the top row
    // Nothing outside the field.
    for (int i = 0; i < 258; ++i) {
        ASSERT_EQ(c.at(i, 0), untouched);
        ASSERT_EQ(c.at(i, 257), untouched);
        ASSERT_EQ(c.at(0, i), untouched);
        ASSERT_EQ(c.at(257, i), untouched);
    }
}

TEST(FillField, RgbModesAreExactBilinearRamps) {
    // The function gives the pixel for x counted from the left and y counted from the bottom of
    // the field.
    struct row { int mode; int z; std::function<pixel(int x, int y)> expected; };
    const row rows[] = {
        {MODE_RED, 77, [](int x, int y) { return pixel(77 << 16 | y << 8 | x); }},
        {MODE_GREEN, 5, [](int x, int y) { return pixel(y << 16 | 5 << 8 | x); }},
        {MODE_BLUE, 255, [](int x, int y) { return pixel(x << 16 | y << 8 | 255); }},
    };
    for (const auto& r : rows) {
        canvas c(258, 258);
        tessel::fill_field(r.mode, r.z, {1, 1, 256, 256}, c.view());
        // With 256 columns and rows a channel changes by exactly one level per pixel, so no
        // rounding is allowed for. Screen row 256 - y turns the upward y into a row counted from
        // the top.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) ASSERT_EQ(c.at(1 + x, 256 - y), r.expected(x, y)) << "mode " << r.mode << " " << x << "," << y;
    }
}

TEST(FillField, RowsOfTheColourModesStartFromTheBottom) {
    // The bottom row stands at fraction 0 of the vertical component, and that makes its whole
    // width a single colour in these modes.
    struct row { int mode; int z; pixel bottom_left, bottom_right; };
    const row rows[] = {
        {MODE_SATURATION, 700, 0x000000, 0x000000},    // value 0
        {MODE_BRIGHTNESS, 1000, 0xFFFFFF, 0xFFFFFF},   // saturation 0
        {MODE_HSL_HUE, 1200, 0x000000, 0x000000},      // lightness 0
        {MODE_LIGHTNESS, 500, 0x7F7F7F, 0x7F7F7F},     // saturation 0 at lightness 0.5
        {MODE_HSL_SATURATION, 1000, 0x000000, 0x000000},
    };
    for (const auto& r : rows) {
        canvas c(100, 80);
        tessel::fill_field(r.mode, r.z, {0, 0, 99, 79}, c.view());
        EXPECT_EQ(c.at(0, 79), r.bottom_left) << r.mode;
        EXPECT_EQ(c.at(99, 79), r.bottom_right) << r.mode;
    }
    // The row above the bottom one is drawn at the fraction 1/rows.
    canvas c(60, 4);
    tessel::fill_field(MODE_BRIGHTNESS, 1000, {0, 0, 59, 3}, c.view());
    std::vector<pixel> expected(60);
    // With 4 rows the second from the bottom has the fraction 1 / 4 = 0.25, used here as the
    // saturation. It is row 2 from the top, so its pixels are 120 to 179.
    tessel::hsb_hue_strip(expected.data(), 60, 0.25, 1.0);
    EXPECT_EQ(std::vector<pixel>(c.pixels.begin() + 2 * 60, c.pixels.begin() + 3 * 60), expected);
}

TEST(FillField, EachRowOfTheColourModesIsItsStrip) {
    // Row k is the mode's strip at the row fraction k x (1 / rows), added up.
    using strip = std::function<void(pixel*, int, int, double, const tessel::palette_map*)>;
    // The draw function gets the buffer, the width, z, the row's fraction and the map. Where the
    // fraction goes depends on the mode: in MODE_SATURATION it is the value, in MODE_BRIGHTNESS
    // the saturation.
    struct row { int mode; int z; strip draw; };
    // Turn z into degrees when the mode fixes a hue, and into a fraction of 1 when it fixes
    // another component.
    const double zt = 0.1, zf = 0.001;
    const row rows[] = {
        {MODE_HUE, 2100, [&](pixel* o, int n, int z, double r, auto m) { tessel::hsb_saturation_strip(o, n, z * zt, r, m); }},
        {MODE_SATURATION, 640, [&](pixel* o, int n, int z, double r, auto m) { tessel::hsb_hue_strip(o, n, z * zf, r, m); }},
        {MODE_BRIGHTNESS, 870, [&](pixel* o, int n, int z, double r, auto m) { tessel::hsb_hue_strip(o, n, r, z * zf, m); }},
        {MODE_HSL_HUE, 3000, [&](pixel* o, int n, int z, double r, auto m) { tessel::hsl_saturation_strip(o, n, z * zt, r, m); }},
        {MODE_LIGHTNESS, 330, [&](pixel* o, int n, int z, double r, auto m) { tessel::hsl_hue_strip(o, n, z * zf, r, m); }},
        {MODE_HSL_SATURATION, 910, [&](pixel* o, int n, int z, double r, auto m) { tessel::hsl_hue_strip(o, n, r, z * zf, m); }},
    };
    const auto maps = test_maps();
    const std::vector<const tessel::palette_map*> with_and_without = {nullptr, maps[1].get()};
    for (const auto& r : rows)
        for (int cols : {5, 6, 7, 100, 256, 258})
            for (const tessel::palette_map* map : with_and_without) {
                // 1 / 37 has no exact binary form, so adding it up can differ in the last bits
                // from k / 37. The comparison is exact, so the loop below has to add in the same
                // way as the field.
                const int height = 37;
                canvas c(cols, height);
                tessel::fill_field(r.mode, r.z, {0, 0, cols - 1, height - 1}, c.view(), map);
                std::vector<pixel> expected(cols);
                double fraction = 0.0;
                for (int k = 0; k < height; ++k, fraction += 1.0 / height) {
                    r.draw(expected.data(), cols, r.z, fraction, map);
                    // Row k counts from the bottom while the canvas is stored from the top, so k =
                    // 0 is found in the last stored row, 36.
                    const std::vector<pixel> got(c.pixels.begin() + (height - 1 - k) * cols,
                                                 c.pixels.begin() + (height - k) * cols);
                    ASSERT_EQ(got, expected) << "mode " << r.mode << " cols " << cols << " row " << k << " map " << (map != nullptr);
                }
            }
}

// The picker's 256 x 256 field, fields of other widths (hue segments of
// 15 to 19 pixels), a narrow one, and a field hanging over the view's
// edges.
struct field_case {
    // The z value is passed to all nine modes, so for some it lies beyond the component's range,
    // such as 2100 where 1000 is the maximum. Both pictures of a comparison get the same z.
    int view_width, view_height, z;
    tessel::field_rect field;
};
constexpr field_case field_cases[] = {
    {256, 256, 431, {0, 0, 255, 255}}, {256, 256, 2100, {0, 0, 255, 255}}, {120, 90, 431, {3, 2, 116, 88}},
    {100, 40, 90, {2, 1, 96, 38}},    {100, 40, 3599, {2, 1, 97, 38}},    {30, 20, 700, {1, 1, 21, 18}},
    {80, 60, 255, {-37, -5, 90, 70}},
};

TEST(FillField, SnappedFieldIsThePlainFieldSnapped) {
    const auto maps = test_maps();
    for (const field_case& c : field_cases)
        for (int mode = 0; mode <= 8; ++mode)
            for (const auto& map : maps) {
                canvas plain(c.view_width, c.view_height), snapped(c.view_width, c.view_height);
                tessel::fill_field(mode, c.z, c.field, plain.view());
                tessel::fill_field(mode, c.z, c.field, snapped.view(), map.get());
                // Pixels outside the field keep their mark and are not snapped, so a stray write
                // in the snapped picture still shows as a difference.
                for (pixel& p : plain.pixels)
                    if (p != untouched) p = tessel::snap_pixel(*map, p);
                ASSERT_EQ(snapped.pixels, plain.pixels) << "mode " << mode << " z " << c.z << " width "
                                                        << c.field.right - c.field.left + 1;
            }
}

TEST(FillField, ClipsToTheViewAndKeepsTheFieldsColours) {
    // The same field drawn whole, and shifted so that it hangs over every
    // edge of a smaller view.
    for (int mode = 0; mode <= 8; ++mode) {
        // The field fills this canvas exactly and serves as the reference for the shifted ones.
        canvas whole(140, 120);
        tessel::fill_field(mode, 250, {0, 0, 139, 119}, whole.view());
        // The first shift covers columns -30 to 109 and rows -20 to 99 and so passes all four
        // edges of the 100 x 90 view. The other two leave part of the view uncovered, where
        // nothing may be drawn.
        for (const auto& shift : {std::make_pair(-30, -20), std::make_pair(50, 60), std::make_pair(-10, 40)}) {
            canvas part(100, 90);
            const int dx = shift.first, dy = shift.second;
            tessel::fill_field(mode, 250, {dx, dy, dx + 139, dy + 119}, part.view());
            for (int y = 0; y < part.height; ++y)
                for (int x = 0; x < part.width; ++x) {
                    // Moves the view's pixel back into the field's own coordinates; colours must
                    // follow the field, not restart at the clipped edge.
                    const bool inside = x - dx >= 0 && x - dx < 140 && y - dy >= 0 && y - dy < 120;
                    ASSERT_EQ(part.at(x, y), inside ? whole.at(x - dx, y - dy) : untouched)
                        << "mode " << mode << " shift " << dx << "," << dy << " at " << x << "," << y;
                }
        }
    }
}

TEST(FillField, BottomUpViewHoldsTheSamePicture) {
    canvas top_down(50, 40);
    // Screen row y is stored as row 39 - y here. The comparison covers the area around the field
    // too, since both buffers start as untouched.
    std::vector<pixel> bottom_up(50 * 40, untouched);
    tessel::fill_field(MODE_LIGHTNESS, 600, {2, 3, 45, 36}, top_down.view());
    tessel::fill_field(MODE_LIGHTNESS, 600, {2, 3, 45, 36}, tessel::bottom_up_view(bottom_up.data(), 50, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) ASSERT_EQ(bottom_up[size_t(39 - y) * 50 + x], top_down.at(x, y)) << x << "," << y;
}

TEST(FillField, DegenerateFieldsAndModes) {
    for (int mode = 0; mode <= 8; ++mode) {
        canvas c(8, 8);
        // Equal left and right edges mean a width of 1, because both edges belong to the field.
        tessel::fill_field(mode, 100, {3, 3, 3, 3}, c.view());  // one pixel
        EXPECT_NE(c.at(3, 3), untouched) << mode;
        tessel::fill_field(mode, 100, {0, 6, 7, 6}, c.view());  // one row
        for (int x = 0; x < 8; ++x) EXPECT_NE(c.at(x, 6), untouched) << mode;
        tessel::fill_field(mode, 100, {7, 0, 7, 7}, c.view());  // one column
        for (int y = 0; y < 8; ++y) EXPECT_NE(c.at(7, y), untouched) << mode;
        // The corner lies in none of the three fields drawn so far.
        EXPECT_EQ(c.at(0, 0), untouched) << mode;

        canvas empty(8, 8);
        // The right edge is one less than the left, which makes the field empty. The next two end
        // right before the view and start right behind it.
        tessel::fill_field(mode, 100, {5, 5, 4, 4}, empty.view());
        tessel::fill_field(mode, 100, {-100, -100, -1, -1}, empty.view());
        tessel::fill_field(mode, 100, {8, 0, 20, 7}, empty.view());
        // This width and height are 2^32, more than an int can hold; such a field has to draw
        // nothing.
        tessel::fill_field(mode, 100, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, empty.view());
        for (pixel p : empty.pixels) EXPECT_EQ(p, untouched) << mode;
    }
    // A one-row field in an RGB mode shows its bottom edge.
    canvas c(256, 1);
    tessel::fill_field(MODE_BLUE, 9, {0, 0, 255, 0}, c.view());
    // Blue is fixed at 9, red follows x, and green stays 0 because the single row counts as row 0
    // from the bottom.
    for (int x = 0; x < 256; ++x) ASSERT_EQ(c.at(x, 0), pixel(x << 16 | 9)) << x;

    // Unknown modes, and a known one with the MODE_INVERTED bit still set, must leave the picture
    // as it was.
    for (int mode : {-1, MODE_PLAIN, MODE_HUE | MODE_INVERTED}) {
        canvas n(8, 8);
        tessel::fill_field(mode, 0, {0, 0, 7, 7}, n.view());
        for (pixel p : n.pixels) EXPECT_EQ(p, untouched) << mode;
    }
}

}  // namespace
