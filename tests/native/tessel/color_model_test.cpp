/*
 * Checks the conversions between a packed colour and a triple (z, x, y) whose meaning and order
 * depend on the mode, against fixed expected values. Decompose and compose are tested one by one
 * and as a round trip, then the floating-point HSV and HSL conversions with their domain errors.
 * The slider functions take a family instead of a mode and truncate where decompose rounds up, so
 * the same colour has two sets of expected numbers. The whole-unit getters and setters read and
 * change the same triples in degrees and percent.
 */
#include "tessel/core/color_model.h"

#include "tessel/tessel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessel {
// Found by argument-dependent lookup when a failing check prints a triple.
std::ostream& operator<<(std::ostream& os, const components& c) {
    // The order z, x, y is also the order of the braces in the test tables, so a printed triple
    // can be compared with its row directly.
    return os << "(" << c.z << ", " << c.x << ", " << c.y << ")";
}
}  // namespace tessel

namespace {

using tessel::colorref;
using tessel::components;
using tessel::make_colorref;

// Orange has a fractional hue, 60 x 128 / 255 = 30.12 degrees, so it shows whether a result was
// rounded up (302) or truncated (301).
constexpr colorref orange = make_colorref(255, 128, 0);
// Slate's largest channel is 56 and its smallest 12: saturation 44 / 56 = 0.7857, brightness 56 /
// 255 = 0.2196, and a hue of exactly 240 - 60 x 22 / 44 = 210 degrees.
constexpr colorref slate = make_colorref(12, 34, 56);
// Grey and white have no spread between channels, so hue and saturation must both come out as 0
// and not as the result of a division by zero.
constexpr colorref grey = make_colorref(128, 128, 128);
constexpr colorref white = make_colorref(255, 255, 255);

TEST(Decompose, PlacesEachModesComponentsAndRoundsUp) {
    struct row { colorref colour; int mode; components expected; };
    // The component the mode is named after comes first, as z. Values other than RGB channels are
    // in tenths of a degree or of a percent. Slate in MODE_LIGHTNESS has lightness 68 / 510 =
    // 133.3, rounded up to 134, then hue 2100, then saturation 44 / 68 = 647.06, rounded up to
    // 648.
    const row rows[] = {
        {orange, MODE_RED, {255, 0, 128}},
        {orange, MODE_HUE, {302, 1000, 1000}},
        {orange, MODE_SATURATION, {1000, 302, 1000}},
        {orange, MODE_HSL_HUE, {302, 1000, 500}},
        {orange, MODE_HSL_SATURATION, {1000, 302, 500}},
        {slate, MODE_GREEN, {34, 56, 12}},
        {slate, MODE_BLUE, {56, 12, 34}},
        {slate, MODE_HUE, {2100, 786, 220}},
        {slate, MODE_BRIGHTNESS, {220, 2100, 786}},
        {slate, MODE_LIGHTNESS, {134, 2100, 648}},
        {grey, MODE_HUE, {0, 0, 502}},
        {grey, MODE_BRIGHTNESS, {502, 0, 0}},
        {white, MODE_HUE, {0, 0, 1000}},
        {white, MODE_BRIGHTNESS, {1000, 0, 0}},
        {white, MODE_LIGHTNESS, {1000, 0, 0}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tessel::decompose(r.mode, r.colour), r.expected) << "mode " << r.mode << " colour " << std::hex << r.colour;
}

TEST(Decompose, BlackIsZeroEverywhereAndUnknownModesGiveZero) {
    // Modes 0 to 8 are the nine valid ones; a new mode must be added to this bound and to the
    // round trip below.
    for (int mode = 0; mode <= 8; ++mode) EXPECT_EQ(tessel::decompose(mode, 0), components{}) << mode;
    // A mode with MODE_INVERTED still set counts as unknown, so a caller has to strip that flag
    // before converting.
    for (int mode : {-1, MODE_PLAIN, MODE_HUE | MODE_INVERTED, 255}) {
        EXPECT_EQ(tessel::decompose(mode, orange), components{}) << mode;
        EXPECT_EQ(tessel::compose(mode, 255, 255, 255), 0u) << mode;
    }
}

// Rounding up must not push a channel to its neighbour: hue 302 gives green 255 x 30.2 / 60 =
// 128.35, which rounds back to 128.
TEST(Compose, OrangeComesBackExactlyInEveryMode) {
    for (int mode = 0; mode <= 8; ++mode) EXPECT_EQ(tessel::compose(mode, tessel::decompose(mode, orange)), orange) << mode;
}

TEST(Compose, RoundsChannelsAndAnswersBlackOutsideTheDomain) {
    struct row { int mode; components c; colorref expected; };
    // A component out of range turns the whole colour black instead of being clamped. The
    // MODE_BLUE row shows the order of an RGB triple: z = 1 is blue, x = 2 is red and y = 3 is
    // green.
    const row rows[] = {
        {MODE_HUE, {0, 1000, 1000}, make_colorref(255, 0, 0)},
        {MODE_HUE, {3600, 1000, 1000}, make_colorref(255, 0, 0)},  // 360 degrees is 0
        {MODE_HUE, {3601, 1000, 1000}, 0},                         // beyond 360: domain error
        {MODE_SATURATION, {1001, 0, 1000}, 0},
        {MODE_BRIGHTNESS, {500, 2400, 1000}, make_colorref(0, 0, 128)},  // 127.5 rounds up
        {MODE_BRIGHTNESS, {-1, 0, 0}, 0},
        {MODE_HSL_HUE, {1200, 1000, 500}, make_colorref(0, 255, 0)},
        {MODE_LIGHTNESS, {250, 2400, 1000}, make_colorref(0, 0, 128)},
        {MODE_HSL_SATURATION, {0, 0, 1000}, white},
        {MODE_BLUE, {1, 2, 3}, make_colorref(2, 3, 1)},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tessel::compose(r.mode, r.c), r.expected) << "mode " << r.mode << " " << r.c;
}

TEST(Conversions, ReportDomainErrors) {
    // Every ordered comparison with NaN is false, so a range check that only looks for values
    // below or above the limits would let it through; both conversions have to refuse it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(tessel::hsv_to_rgb(-0.001, 0.5, 0.5));
    EXPECT_FALSE(tessel::hsv_to_rgb(360.001, 0.5, 0.5));
    EXPECT_FALSE(tessel::hsv_to_rgb(10, 1.001, 0.5));
    EXPECT_FALSE(tessel::hsv_to_rgb(10, 0.5, nan));
    EXPECT_FALSE(tessel::hsl_to_rgb(nan, 0.5, 0.5));
    EXPECT_FALSE(tessel::hsl_to_rgb(10, -0.5, 0.5));
    EXPECT_FALSE(tessel::rgb_to_hsv(0.5, 1.5, 0.5));
    EXPECT_FALSE(tessel::rgb_to_hsl(0.5, 0.5, -0.1));
    // An empty result, which is how the conversions report a domain error, becomes black.
    EXPECT_EQ(tessel::to_colorref(std::nullopt), 0u);
    // Both ends of each range are valid, and 360 degrees is accepted here as well as 0.
    EXPECT_TRUE(tessel::hsv_to_rgb(360, 1, 1));
    EXPECT_TRUE(tessel::hsl_to_rgb(0, 1, 0));
}

TEST(Conversions, HueSectorsAndRamps) {
    // Primary and secondary hues land on their exact channels.
    struct row { double h; colorref hsv; };
    const row rows[] = {
        {0, make_colorref(255, 0, 0)},   {60, make_colorref(255, 255, 0)},  {120, make_colorref(0, 255, 0)},
        {180, make_colorref(0, 255, 255)}, {240, make_colorref(0, 0, 255)}, {300, make_colorref(255, 0, 255)},
        {30, make_colorref(255, 128, 0)},  {360, make_colorref(255, 0, 0)},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(tessel::to_colorref(tessel::hsv_to_rgb(r.h, 1, 1)), r.hsv) << r.h;
        // The HSL conversion takes lightness before saturation: 0.5 and 1 give the pure hue, while
        // the swapped order would give white.
        EXPECT_EQ(tessel::to_colorref(tessel::hsl_to_rgb(r.h, 0.5, 1)), r.hsv) << r.h;
    }
    // A negative h6 wraps into 0..360.
    EXPECT_DOUBLE_EQ(tessel::rgb_to_hsv(1.0, 0.0, 0.5)->h, 330.0);
    EXPECT_DOUBLE_EQ(tessel::rgb_to_hsl(1.0, 0.0, 0.5)->h, 330.0);
    // The largest and smallest channels are 0.8 and 0.2, so lightness is 0.5 and saturation 0.6 /
    // 1.0 = 0.6; the HSV formula would give 0.6 / 0.8 = 0.75 here.
    const auto hsl = *tessel::rgb_to_hsl(0.2, 0.2, 0.8);
    EXPECT_DOUBLE_EQ(hsl.h, 240.0);
    EXPECT_DOUBLE_EQ(hsl.l, 0.5);
    EXPECT_DOUBLE_EQ(hsl.s, 0.6);
}

TEST(Sliders, DistributeTruncatesWhereThePickerRoundsUp) {
    struct row { int family; colorref colour; std::array<int, 3> expected; };
    // Slate's saturation of 785.7 becomes 785 here and 786 in decompose. Family 3 does not exist
    // and gives zeros.
    const row rows[] = {
        {tessel::family_rgb, slate, {12, 34, 56}},
        {tessel::family_hsb, orange, {301, 1000, 1000}},
        {tessel::family_hsb, slate, {2100, 785, 219}},
        {tessel::family_hsl, slate, {2100, 133, 647}},  // hue, lightness, saturation
        {3, orange, {0, 0, 0}},
    };
    for (const auto& r : rows) EXPECT_EQ(tessel::distribute(r.family, r.colour), r.expected) << r.family;
}

TEST(Sliders, ComposeTakesEachFamilysOrder) {
    EXPECT_EQ(tessel::compose_sliders(tessel::family_rgb, 12, 34, 56), slate);
    EXPECT_EQ(tessel::compose_sliders(tessel::family_hsb, 1200, 1000, 500), make_colorref(0, 128, 0));
    // Lightness before saturation: full lightness is white whatever the saturation.
    EXPECT_EQ(tessel::compose_sliders(tessel::family_hsl, 1200, 1000, 300), white);
    EXPECT_EQ(tessel::compose_sliders(tessel::family_hsl, 1200, 500, 1000), make_colorref(0, 255, 0));
    // A hue above 3600 and an unknown family both end in black, as they do in compose.
    EXPECT_EQ(tessel::compose_sliders(tessel::family_hsb, 3601, 0, 0), 0u);
    EXPECT_EQ(tessel::compose_sliders(7, 1, 2, 3), 0u);
}

TEST(WholeUnits, GettersRoundAndCapTheHueAt359) {
    struct row { int mode; components c; int hue, saturation, brightness; };
    // Tenths are rounded to the nearest unit: 786 gives 79 and 302 gives 30. A hue of 3599 or 3595
    // would round to 360, so it is held at 359. RGB modes go through the colour's hue, saturation
    // and brightness, and the HSL modes answer 0 for all three.
    const row rows[] = {
        {MODE_HUE, {3599, 0, 0}, 359, 0, 0},
        {MODE_HUE, {302, 1000, 1000}, 30, 100, 100},
        {MODE_HUE, {2100, 786, 220}, 210, 79, 22},
        {MODE_SATURATION, {786, 3595, 220}, 359, 79, 22},
        {MODE_BRIGHTNESS, {220, 2104, 786}, 210, 79, 22},
        {MODE_RED, {255, 0, 128}, 30, 100, 100},     // orange
        {MODE_GREEN, {0, 1, 255}, 359, 100, 100},    // (255, 0, 1): hue 359.76
        {MODE_BLUE, {56, 12, 34}, 210, 79, 22},      // (12, 34, 56)
        {MODE_HSL_HUE, {302, 1000, 500}, 0, 0, 0},
        {MODE_LIGHTNESS, {500, 1200, 1000}, 0, 0, 0},
        {MODE_HSL_SATURATION, {1000, 1200, 500}, 0, 0, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(tessel::hue_degrees(r.mode, r.c), r.hue) << "mode " << r.mode << " " << r.c;
        EXPECT_EQ(tessel::saturation_percent(r.mode, r.c), r.saturation) << "mode " << r.mode << " " << r.c;
        EXPECT_EQ(tessel::brightness_percent(r.mode, r.c), r.brightness) << "mode " << r.mode << " " << r.c;
    }
}

// A setter takes the other two components through whole units too, so they can change: setting
// saturation 50 on hue 302 leaves hue 300.
TEST(WholeUnits, SettersRequantiseTheOtherComponents) {
    enum which { hue, saturation, brightness };
    struct row { int mode; components from; which setter; int argument; components expected; };
    const components orange_hsb{302, 1000, 1000};
    // MODE_BLUE holds orange as {0, 255, 128}. At brightness 50 its hue of 30 gives red 127.5,
    // rounded to 128, and green 63.75, rounded to 64, hence {0, 128, 64}. An HSB mode stores ten
    // times the argument even when it is out of range, and the largest int stays at that maximum
    // instead of overflowing.
    const row rows[] = {
        {MODE_HUE, orange_hsb, saturation, 50, {300, 500, 1000}},
        {MODE_HUE, orange_hsb, hue, 200, {2000, 1000, 1000}},
        {MODE_HUE, {2100, 786, 220}, brightness, 40, {2100, 790, 400}},
        {MODE_SATURATION, {786, 2104, 220}, hue, 90, {790, 900, 220}},
        {MODE_BRIGHTNESS, {220, 2104, 786}, saturation, 0, {220, 2100, 0}},
        // RGB modes store the channels of the whole-unit colour.
        {MODE_RED, {255, 0, 128}, hue, 120, {0, 0, 255}},
        {MODE_GREEN, {128, 0, 255}, saturation, 0, {255, 255, 255}},
        {MODE_BLUE, {0, 255, 128}, brightness, 50, {0, 128, 64}},
        // Out of range: an RGB mode keeps its triple, an HSB mode stores the argument's values.
        {MODE_RED, {255, 0, 128}, hue, 361, {255, 0, 128}},
        {MODE_GREEN, {128, 0, 255}, saturation, 101, {128, 0, 255}},
        {MODE_BLUE, {0, 255, 128}, brightness, -1, {0, 255, 128}},
        {MODE_HUE, orange_hsb, hue, 361, {3610, 1000, 1000}},
        {MODE_HUE, orange_hsb, hue, std::numeric_limits<int>::max(), {std::numeric_limits<int>::max(), 1000, 1000}},
        // HSL modes reset.
        {MODE_HSL_HUE, {302, 1000, 500}, hue, 10, {0, 0, 0}},
        {MODE_LIGHTNESS, {500, 302, 1000}, saturation, 10, {0, 0, 0}},
        {MODE_HSL_SATURATION, {1000, 302, 500}, brightness, 10, {0, 0, 0}},
    };
    for (const auto& r : rows) {
        components got;
        switch (r.setter) {
            case hue: got = tessel::set_hue(r.mode, r.from, r.argument); break;
            case saturation: got = tessel::set_saturation(r.mode, r.from, r.argument); break;
            // The default branch takes brightness, so got is assigned for each setter in the
            // table.
            default: got = tessel::set_brightness(r.mode, r.from, r.argument); break;
        }
        EXPECT_EQ(got, r.expected) << "mode " << r.mode << " setter " << r.setter << " argument " << r.argument;
    }
}

TEST(Modes, LimitsAndFamilies) {
    EXPECT_EQ(tessel::limits_of(MODE_GREEN)->x_max, 255);
    // The largest hue a control can hold is 3599, although compose also accepts 3600.
    EXPECT_EQ(tessel::limits_of(MODE_HUE)->z_max, 3599);
    EXPECT_EQ(tessel::limits_of(MODE_HSL_HUE)->x_max, 1000);
    EXPECT_EQ(tessel::limits_of(MODE_LIGHTNESS)->x_max, 3599);
    EXPECT_EQ(tessel::limits_of(MODE_BRIGHTNESS)->y_max, 1000);
    EXPECT_FALSE(tessel::limits_of(MODE_PLAIN));
    EXPECT_EQ(tessel::family_of(MODE_BLUE), tessel::family_rgb);
    EXPECT_EQ(tessel::family_of(MODE_BRIGHTNESS), tessel::family_hsb);
    EXPECT_EQ(tessel::family_of(MODE_HSL_SATURATION), tessel::family_hsl);
    // An unknown mode has no limits and family -1, which cannot be mistaken for one of the three
    // families.
    EXPECT_EQ(tessel::family_of(MODE_PLAIN), -1);
}

}  // namespace
