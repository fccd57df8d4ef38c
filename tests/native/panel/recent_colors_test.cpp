/*
 * Drives the list of recent colours directly through take and clear, then through its saved form,
 * a list of ini pairs. The reading test feeds hand-made pairs, many of them malformed, and
 * compares the colours that survive. The last test writes a full list to pairs and reads them
 * back, which holds only if both directions agree that color0 is the newest.
 */
#include "panel/core/recent_colors.h"

#include <gtest/gtest.h>

#include "colour_test_support.h"

namespace {

using namespace corvelle;
using colour_test::rgb;

TEST(RecentColours, NewestFirstDistinctAtMostSixteen) {
    recent_colors list;
    list.take(rgb(0xFFCC00));
    list.take(rgb(0x0A80FF));
    EXPECT_EQ(list.colours(), (std::vector<colorref>{rgb(0x0A80FF), rgb(0xFFCC00)}));
    // Taking a colour already in the list moves it to the front instead of adding a second entry,
    // so the size stays two.
    list.take(rgb(0xFFCC00) | 0xFF000000);  // only the colour's bytes count
    EXPECT_EQ(list.colours(), (std::vector<colorref>{rgb(0xFFCC00), rgb(0x0A80FF)}));
    // Twenty new colours follow the two above, so the six oldest fall off: those two and 1 to 4.
    // That leaves 20 at the front and 5 at the back.
    for (unsigned k = 1; k <= 20; ++k) list.take(k);
    ASSERT_EQ(list.colours().size(), 16u);
    EXPECT_EQ(list.colours().front(), 20u);
    EXPECT_EQ(list.colours().back(), 5u);
    // 12 is still in the list, so it moves up from the middle, 20 becomes second and nothing falls
    // off.
    list.take(12);
    EXPECT_EQ(list.colours()[0], 12u);
    EXPECT_EQ(list.colours()[1], 20u);
    EXPECT_EQ(list.colours().size(), 16u);
    list.clear();
    EXPECT_TRUE(list.colours().empty());
}

TEST(RecentColours, ReadLenientlyByKeyNumber) {
    struct row { std::vector<ini_pair> pairs; std::vector<unsigned> colours; };
    // Key names match in either case and blanks around a value are dropped, but the number must be
    // plain and at most 15. A bad value is skipped without ending the read: color6 is still found
    // after six bad ones. A colour that repeats under a later key is left out.
    const row rows[] = {
        {{}, {}},
        {{{L"color0", L"#0A80FF"}, {L"color1", L"#ffcc00"}}, {0x0A80FF, 0xFFCC00}},
        {{{L"color1", L"#FFCC00"}, {L"color0", L"#0A80FF"}}, {0x0A80FF, 0xFFCC00}},  // by number, not line
        {{{L"COLOR3", L" #112233 "}, {L"Color15", L"#445566"}, {L"color16", L"#778899"}}, {0x112233, 0x445566}},
        {{{L"color0", L"0A80FF"}, {L"color1", L"#0A80F"}, {L"color2", L"#0A80FFF"}, {L"color3", L"#0A80FG"},
          {L"color4", L"red"}, {L"color5", L""}, {L"color6", L"#0a80ff"}}, {0x0A80FF}},
        {{{L"color0", L"#0A80FF"}, {L"color1", L"#0a80ff"}, {L"color2", L"#FFCC00"}}, {0x0A80FF, 0xFFCC00}},
        {{{L"color2", L"#0A80FF"}, {L"color2", L"#FFCC00"}}, {0x0A80FF}},  // the first of a repeated key
        {{{L"color01", L"#0A80FF"}, {L"color-1", L"#0A80FF"}, {L"colour0", L"#0A80FF"}, {L"color", L"#0A80FF"},
          {L"x_pos", L"12"}}, {}},
    };
    for (const row& r : rows) {
        std::vector<colorref> expected;
        for (unsigned c : r.colours) expected.push_back(rgb(c));
        EXPECT_EQ(recent_from_pairs(r.pairs).colours(), expected) << r.pairs.size();
    }
}

TEST(RecentColours, WrittenOneKeyAColourInUpperCaseAndReadBack) {
    recent_colors list;
    EXPECT_TRUE(recent_pairs(list).empty());
    // Two colours more than the list holds. The largest factor, 18, gives 0xB4C6D8, so no byte
    // carries into the next and all eighteen are distinct.
    for (unsigned k = 0; k < 18; ++k) list.take(rgb(0x0A0B0C * (k + 1)));
    const auto pairs = recent_pairs(list);
    ASSERT_EQ(pairs.size(), 16u);
    EXPECT_EQ(pairs[0].first, L"color0");
    EXPECT_EQ(pairs[15].first, L"color15");
    for (const ini_pair& p : pairs) {
        ASSERT_EQ(p.second.size(), 7u);
        EXPECT_EQ(p.second[0], L'#');
        // Lower case fails here although the reader accepts it.
        for (wchar_t c : p.second.substr(1)) EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F')) << p.second;
    }
    EXPECT_EQ(recent_from_pairs(pairs).colours(), list.colours());
    recent_colors two;
    two.take(rgb(0xFFCC00));
    two.take(rgb(0x0A80FF));
    EXPECT_EQ(recent_pairs(two), (std::vector<ini_pair>{{L"color0", L"#0A80FF"}, {L"color1", L"#FFCC00"}}));
}

}  // namespace
