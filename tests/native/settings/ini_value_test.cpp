/*
 * Checks that a stored text becomes an integer leniently, with leading blanks skipped, digits read
 * up to the first other character and large values clamped, and that a text can be cut to nine
 * characters beforehand.
 */
#include "settings/core/ini_value.h"

#include <gtest/gtest.h>

namespace {

TEST(IniValue, TextsBecomeIntegersAsTheFileReaderDoes) {
    struct row { const wchar_t* text; int value; };
    const row rows[] = {
        {L"", -1},           // key present without a value
        {L"0", 0},
        {L"120", 120},
        {L"-35", -35},
        {L"+7", 7},
        {L"  42", 42},       // leading blanks
        {L"\t-8", -8},
        {L"12abc", 12},      // stops at the first non-digit
        {L"abc", 0},         // no digits
        {L"-", 0},
        {L" ", 0},
        {L"--5", 0},
        {L"999999999", 999999999},
        {L"-99999999", -99999999},
        {L"99999999999999999999", 2147483647},  // never overflows
        {L"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& r : rows) EXPECT_EQ(corvelle::ini_value_from_text(r.text), r.value) << "text: \"" << r.text << '"';
}

TEST(IniValue, BufferKeepsNineCharacters) {
    EXPECT_EQ(corvelle::ini_buffer_text(L"1234567890"), L"123456789");
    EXPECT_EQ(corvelle::ini_buffer_text(L"12"), L"12");
    // The cut comes first: parsed whole, this number would be clamped to 2147483647, but its first
    // nine characters give 167772151.
    EXPECT_EQ(corvelle::ini_value_from_text(corvelle::ini_buffer_text(L"16777215123")), 167772151);
}

}  // namespace
