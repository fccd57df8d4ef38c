/*
 * Checks the autostart rules as plain functions, with no registry access: building the command,
 * decoding a stored value from a buffer and its reported byte count, and choosing between writing,
 * deleting and leaving alone. The decoding cases centre on the buffer's limit and on where the
 * text ends.
 */
#include "settings/core/autostart_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using corvelle::autostart_change;
using corvelle::run_value_chars;

TEST(AutostartCommand, QuotesThePathSoSpacesStayInsideIt) {
    EXPECT_EQ(corvelle::autostart_command(L"c:\\program files\\corvelle\\corvelle.exe"),
              L"\"c:\\program files\\corvelle\\corvelle.exe\" min");
}

// What a Run value read into the 260-character buffer comes to.
TEST(RunValueText, StopsAtTheNullAndRefusesWhatDoesNotFitWithIt) {
    struct row {
        const char* name;
        std::wstring stored;  // what the buffer received
        size_t chars;         // the size the registry reported, in characters
        // Bytes reported beyond the whole characters, for a size that is no multiple of a
        // character.
        size_t extra_bytes;
        bool readable;
        std::wstring text;
    };
    // 259 characters leave exactly one place for the null; the next string fills all 260 and
    // leaves none.
    const std::wstring full(run_value_chars - 1, L'a');
    const std::wstring unterminated(run_value_chars, L'b');
    // Strings with a null inside are built with an explicit length, since a plain literal would be
    // cut at the first null and the case would lose its point.
    const row rows[] = {
        {"usual", std::wstring(L"\"c:\\x.exe\" min\0", 15), 15, 0, true, L"\"c:\\x.exe\" min"},
        {"empty", std::wstring(1, L'\0'), 1, 0, true, L""},
        {"no data at all", L"", 0, 0, true, L""},
        {"stored without its null", L"abc", 3, 0, true, L"abc"},
        {"null inside", std::wstring(L"ab\0cd\0", 6), 6, 0, true, L"ab"},
        {"259 characters and the null", full + L'\0', run_value_chars, 0, true, full},
        {"260 characters, no room for the null", unterminated, run_value_chars, 0, false, L""},
        {"an odd byte count", std::wstring(L"xy\0", 3), 2, 1, true, L"xy"},
    };
    for (const row& r : rows) {
        // The filler is not zero, so reading past the reported size shows up: "abc" stored without
        // its null is followed by '#', and the text must still be "abc".
        std::vector<wchar_t> buffer(run_value_chars, L'#');
        std::copy(r.stored.begin(), r.stored.end(), buffer.begin());
        const auto text = corvelle::run_value_text(buffer.data(), r.chars * sizeof(wchar_t) + r.extra_bytes);
        // Stops here on a mismatch; a refused value has no text, so the comparison below runs only
        // when there is one.
        ASSERT_EQ(text.has_value(), r.readable) << r.name;
        if (text) {
            EXPECT_EQ(*text, r.text) << r.name;
        }
    }
    // A larger count than the buffer can only come from a misreport.
    std::vector<wchar_t> buffer(run_value_chars, L'c');
    EXPECT_FALSE(corvelle::run_value_text(buffer.data(), (run_value_chars + 1) * sizeof(wchar_t)));
}

TEST(PlanAutostart, OnWritesOnlyWhatDiffersOffAlwaysDeletes) {
    const std::wstring mine = L"\"c:\\tools\\corvelle.exe\" min";
    struct row {
        bool on;
        std::wstring current;
        autostart_change change;
    };
    // The whole command is compared, so the right path without its argument is still rewritten.
    // Turning off asks for removal even when the current value is empty.
    const row rows[] = {
        {true, mine, autostart_change::none},
        {true, L"", autostart_change::write},
        {true, L"\"d:\\elsewhere\\corvelle.exe\" min", autostart_change::write},
        {true, L"\"c:\\tools\\corvelle.exe\"", autostart_change::write},
        {false, mine, autostart_change::remove},
        {false, L"", autostart_change::remove},
    };
    for (const row& r : rows)
        EXPECT_EQ(corvelle::plan_autostart(r.on, r.current, mine), r.change) << r.on << " " << std::string(r.current.begin(), r.current.end());
}

}  // namespace
