/*
 * Checks the text the ruler shows for a pointer position and a drag, comparing whole strings so
 * that spacing, signs and separators count too. Distance and angle are tested alone first, with
 * values close to a rounding boundary, then inside the drag text, and that in turn inside the
 * combined text. The last test joins finished figures to colour details. The functions are called
 * with plain values, so the tests need no shared state or order.
 */
#include "ruler/core/ruler_figures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace corvelle;

// Failure messages go to a narrow stream, so characters outside ASCII become question marks there;
// the comparison itself uses the wide text.
std::string narrow(const std::wstring& w) {
    std::string n;
    for (wchar_t c : w) n += c < 128 ? char(c) : '?';
    return n;
}

TEST(RulerFigures, PointerTextKeepsNegativeCoordinatesAndLeadingZeros) {
    struct row {
        pointer_figures p;
        const wchar_t* text;
    };
    const row rows[] = {
        {{1234, -56, 0x3366CC}, L"x 1234, y -56  #3366CC"},
        {{-1920, -1080, 0x000000}, L"x -1920, y -1080  #000000"},
        {{0, 0, 0xFFFFFF}, L"x 0, y 0  #FFFFFF"},
        {{7, 3, 0x0A0B0C}, L"x 7, y 3  #0A0B0C"},
    };
    for (const row& r : rows) EXPECT_EQ(pointer_text(r.p), r.text) << narrow(r.text);
}

// The sign of either difference must not matter. For 99, 59 the root of 9801 + 3481 = 13282 is
// 115.247, shown as 115.2.
TEST(RulerFigures, DistanceRoundsToTheNearestTenthAtItsEdges) {
    struct row {
        int dx, dy;
        const wchar_t* text;
    };
    const row rows[] = {
        {0, 0, L"0.0"},
        {3, 4, L"5.0"},
        {-3, -4, L"5.0"},
        {1, 1, L"1.4"},
        {99, 59, L"115.2"},
        {-99, 59, L"115.2"},
        {350, 343, L"490.0"},  // 490.04999...: just below half a tenth
        {328, 326, L"462.4"},  // 462.44999...
        {316, 298, L"434.4"},  // 434.35009...: just above
        {1, 0, L"1.0"},
        {65535, 65535, L"92680.5"},  // the largest virtual screen, corner to corner
    };
    for (const row& r : rows) EXPECT_EQ(distance_text(r.dx, r.dy), r.text) << r.dx << ", " << r.dy;
}

// Results lie above -180 and up to 180 inclusive, and this must still hold after rounding to a
// tenth.
TEST(RulerFigures, AngleIsCountedUpwardsFromTheRightWithinTheHalfOpenCircle) {
    struct row {
        int dx, dy;
        const wchar_t* text;
    };
    const row rows[] = {
        {1, 0, L"0.0"},
        {0, 0, L"0.0"},        // atan2 of -0 would be signed
        {-1, 0, L"180.0"},     // never -180
        {0, -1, L"90.0"},      // y counts downwards: up is positive
        {0, 1, L"-90.0"},
        {1, -1, L"45.0"},
        {-1, 1, L"-135.0"},
        {-1, -1, L"135.0"},
        {99, 59, L"-30.8"},
        {-99, -59, L"149.2"},
        {10000, 1, L"0.0"},     // -0.0057 rounds to zero, shown unsigned
        {10000, -1, L"0.0"},
        {1000, 1, L"-0.1"},
        {-10000, 1, L"180.0"},  // -179.994 rounds to -180.0, which is 180
        {-10000, -1, L"180.0"},
        {77, 17, L"-12.4"},     // -12.44999...
        {-77, -17, L"167.6"},   // 167.55000...
        {65535, -65535, L"45.0"},
    };
    for (const row& r : rows) EXPECT_EQ(angle_text(r.dx, r.dy), r.text) << r.dx << ", " << r.dy;
}

// The size counts both end pixels, the differences do not: from 40 to 139 is 100 pixels wide but a
// difference of 99. Dragging backwards changes the signs and the angle, never the size.
TEST(RulerFigures, DragTextGivesTheInclusiveSizeThenReleaseMinusPress) {
    EXPECT_EQ(drag_text({40, 40, 139, 99}),
              L"100 \u00D7 60  \u00B7  \u0394x 99, \u0394y 59  \u00B7  115.2 px at -30.8\u00B0");
    EXPECT_EQ(drag_text({139, 99, 40, 40}),
              L"100 \u00D7 60  \u00B7  \u0394x -99, \u0394y -59  \u00B7  115.2 px at 149.2\u00B0");
    EXPECT_EQ(drag_text({5, 9, 5, 1}), L"1 \u00D7 9  \u00B7  \u0394x 0, \u0394y -8  \u00B7  8.0 px at 90.0\u00B0");
    EXPECT_EQ(drag_text({9, 5, 1, 5}), L"9 \u00D7 1  \u00B7  \u0394x -8, \u0394y 0  \u00B7  8.0 px at 180.0\u00B0");
}

TEST(RulerFigures, TheWholeTextHasThePointerFirstAndLeavesOutWhatIsMissing) {
    const pointer_figures p{1234, -56, 0x3366CC};
    const drag_figures d{40, 40, 139, 99};
    EXPECT_EQ(ruler_figures_text({p, d}),
              L"x 1234, y -56  #3366CC  \u00B7  100 \u00D7 60  \u00B7  \u0394x 99, \u0394y 59  \u00B7  115.2 px at -30.8\u00B0");
    EXPECT_EQ(ruler_figures_text({p, std::nullopt}), L"x 1234, y -56  #3366CC");
    EXPECT_EQ(ruler_figures_text({std::nullopt, d}), drag_text(d));
    EXPECT_EQ(ruler_figures_text({}), L"");
}

// The separator appears only between two non-empty parts, so a missing part leaves no stray dot at
// either end.
TEST(RulerFigures, StatusTextPutsTheFiguresBeforeTheColourDetails) {
    const std::wstring figures = L"x 1, y 2  #000000", details = L"\u2248 Black  \u00B7  on white 21.0:1 AAA";
    EXPECT_EQ(joined_status_text(figures, details), figures + L"  \u00B7  " + details);
    EXPECT_EQ(joined_status_text(figures, L""), figures);
    EXPECT_EQ(joined_status_text(L"", details), details);
    EXPECT_EQ(joined_status_text(L"", L""), L"");
}

}  // namespace
