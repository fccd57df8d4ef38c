/*
 * Checks the rules that map a tool to its cursor and a setting to a zoom factor, then the shapes
 * of the two cross cursors. The mapping tests run through tables and ranges that include values
 * outside the supported set. The cursor test reads the masks bit by bit through set, first for
 * what both crosses share and then for what sets them apart.
 */
#include "ruler/core/view_geometry.h"
#include "ruler/core/view_tools.h"

#include <gtest/gtest.h>

namespace {

using namespace corvelle;

// Column 0 is the highest of a row's 16 bits: x = 0 shifts by 15, and the hot spot column 7 by 8.
bool set(const cursor_rows& rows, int x, int y) { return (rows[y] >> (15 - x)) & 1; }

TEST(ViewTools, EachToolShowsItsCursor) {
    struct row { int tool; bool alt; view_cursor expected; };
    // Alt turns zoom in into zoom out but does not reverse zoom out. Numbers that select no cursor
    // here, such as 2, 6 and -1, must give unchanged.
    const row rows[] = {
        {TOOL_EYEDROPPER, false, view_cursor::eyedropper}, {TOOL_RULER, true, view_cursor::ruler},
        {TOOL_HAND, false, view_cursor::hand},             {TOOL_ZOOM_IN, false, view_cursor::zoom_in},
        {TOOL_ZOOM_IN, true, view_cursor::zoom_out},       {TOOL_ZOOM_OUT, false, view_cursor::zoom_out},
        {TOOL_ZOOM_OUT, true, view_cursor::zoom_out},      {2, false, view_cursor::unchanged},
        {6, false, view_cursor::unchanged},                {-1, false, view_cursor::unchanged},
    };
    for (const row& r : rows) EXPECT_EQ(cursor_for_tool(r.tool, r.alt), r.expected) << r.tool << " alt " << r.alt;
}

TEST(ViewTools, OnlyPowersOfTwoUpToSixteenAreZooms) {
    for (int z = -2; z <= 32; ++z) EXPECT_EQ(is_view_zoom(z), z == 1 || z == 2 || z == 4 || z == 8 || z == 16) << z;
}

TEST(ViewTools, DefaultZoomSettingGivesAFactor) {
    // Indexed by defzoom + 1, because the loop starts at -1: setting 0 gives 1, setting 4 gives
    // 16, and -1, 5 and 6 fall back to 1.
    const int expected[] = {1, 1, 2, 4, 8, 16, 1, 1};
    for (int defzoom = -1; defzoom <= 6; ++defzoom) EXPECT_EQ(zoom_of_default(defzoom), expected[defzoom + 1]) << defzoom;
    EXPECT_EQ(zoom_of_default(1 << 30), 1);
}

// Both crosses mark the hot spot, are symmetric about it and leave the
// last row and column empty; the ruler's arms stop four pixels short of it.
TEST(ViewTools, CursorMasksAreCrossesRoundTheHotSpot) {
    for (const cursor_rows* rows : {&eyedropper_cursor_rows(), &ruler_cursor_rows()}) {
        EXPECT_TRUE(set(*rows, 7, 7));
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x) {
                // Mirroring about column 7 pairs x with 14 - x, so the loops stop at 14; column 15
                // would pair with -1.
                EXPECT_EQ(set(*rows, x, y), set(*rows, 14 - x, y)) << x << ", " << y;
                EXPECT_EQ(set(*rows, x, y), set(*rows, x, 14 - y)) << x << ", " << y;
                EXPECT_EQ(set(*rows, x, y), set(*rows, y, x)) << x << ", " << y;
            }
        EXPECT_EQ((*rows)[15], 0);
        for (int y = 0; y < 16; ++y) EXPECT_FALSE(set(*rows, 15, y));
    }
    const cursor_rows& ruler = ruler_cursor_rows();
    // One arm is enough here, as the symmetry checked above carries the result to the other three.
    for (int x = 3; x <= 6; ++x) EXPECT_FALSE(set(ruler, x, 7)) << x;
    for (int x : {0, 1, 2}) EXPECT_TRUE(set(ruler, x, 7)) << x;
    // The eyedropper's ring passes four pixels from the hot spot.
    const cursor_rows& eyedropper = eyedropper_cursor_rows();
    for (int x : {3, 11}) EXPECT_TRUE(set(eyedropper, x, 7)) << x;
    for (int x : {4, 5, 6, 8, 9, 10}) EXPECT_FALSE(set(eyedropper, x, 7)) << x;
}

}  // namespace
