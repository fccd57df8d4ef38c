/*
 * Checks the conversion between a section held as zero-terminated name=value lines and a list of
 * pairs, in both directions, and the reading of on/off switches. Parsing trims blanks and drops
 * comment lines, lines without an equals sign and lines without a name.
 */
#include "settings/core/ini_section.h"

#include <gtest/gtest.h>

namespace {

using namespace corvelle;

TEST(IniSection, PairsOfTheSystemsSectionBuffer) {
    const wchar_t buffer[] = L"color0=#0A80FF\0 color1 = #FFCC00 \0;color2=#000000\0junk\0=#111111\0color3=\0\0";
    const auto pairs = pairs_of_section(buffer, sizeof buffer / sizeof buffer[0] - 1);
    EXPECT_EQ(pairs, (std::vector<ini_pair>{{L"color0", L"#0A80FF"}, {L"color1", L"#FFCC00"}, {L"color3", L""}}));
    EXPECT_TRUE(pairs_of_section(L"", 0).empty());
    // A count that ends inside a line (a buffer too small) stops there.
    EXPECT_EQ(pairs_of_section(L"a=1\0b=22", 7), (std::vector<ini_pair>{{L"a", L"1"}, {L"b", L"2"}}));
}

TEST(IniSection, SectionTextForWritingReadsBack) {
    const std::vector<ini_pair> pairs = {{L"color0", L"#0A80FF"}, {L"color1", L"#FFCC00"}};
    const std::wstring text = section_of_pairs(pairs);
    // Two lines of 14 characters with a zero after each make 30; the literal's own terminator is
    // not counted.
    EXPECT_EQ(text, std::wstring(L"color0=#0A80FF\0color1=#FFCC00\0", 30));
    EXPECT_EQ(pairs_of_section(text.c_str(), text.size()), pairs);
    EXPECT_EQ(section_of_pairs({}), L"");
}

TEST(IniSection, SwitchesOfTheExtrasSection) {
    struct row { std::optional<std::wstring> stored; bool fallback; bool on; };
    // A missing key takes the fallback. A stored text is on when its number is not zero, so -1 is
    // on and yes, which reads 0, is off.
    const row rows[] = {
        {std::nullopt, default_recentcolours, true}, {std::nullopt, default_statusdetails, false},
        {L"0", true, false}, {L"1", false, true}, {L"", false, true},  // present and empty reads -1
        {L"yes", true, false}, {L"  2", false, true}, {L"0000000001", false, false},  // 9 characters: 0
        {L"-1", false, true},
    };
    for (const row& r : rows) EXPECT_EQ(ini_switch(r.stored, r.fallback), r.on) << (r.stored ? *r.stored : L"(missing)");
}

}  // namespace
