#include "ui/core/module_path_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using corvelle::folder_of;
using corvelle::longest_path_chars;
using corvelle::read_growing_path;

// A module path of that length, with no repeating stretch to hide a cut.
std::wstring path_of_length(std::size_t length) {
    std::wstring path(length, L'x');
    for (std::size_t i = 0; i < length; ++i) path[i] = wchar_t(L'a' + i % 26 + (i / 26) % 7);
    return path;
}

// GetModuleFileNameW as Windows XP cuts a long path (no terminator) and as
// later systems do (terminated, ERROR_INSUFFICIENT_BUFFER); both return the
// buffer's size then.
struct fake_system {
    std::wstring path;
    bool terminates_cut;
    std::vector<std::size_t> sizes_asked;

    std::size_t fetch(wchar_t* buffer, std::size_t size) {
        sizes_asked.push_back(size);
        if (path.size() < size) {
            std::copy(path.begin(), path.end(), buffer);
            buffer[path.size()] = L'\0';
            return path.size();
        }
        const std::size_t kept = terminates_cut ? size - 1 : size;
        std::copy(path.begin(), path.begin() + std::ptrdiff_t(kept), buffer);
        if (terminates_cut) buffer[kept] = L'\0';
        return size;
    }
};

TEST(ReadGrowingPath, WholePathOfAnyAllowedLengthUnderBothWaysOfCutting) {
    struct row { std::size_t length; bool whole; std::size_t last_size; };
    const row rows[] = {
        {1, true, 260},
        {259, true, 260},  // the longest that fits with its terminator
        {260, true, 520},  // fills the first buffer exactly: cut, so it grows
        {261, true, 520},
        {1040, true, 2080},
        {16640, true, 32768},  // the last doubling stops at the system limit
        {longest_path_chars - 1, true, longest_path_chars},
        {longest_path_chars, false, longest_path_chars},
        {40000, false, longest_path_chars},
    };
    for (const row& r : rows) {
        for (bool terminates : {true, false}) {
            fake_system system{path_of_length(r.length), terminates, {}};
            const std::wstring got =
                read_growing_path([&](wchar_t* b, std::size_t n) { return system.fetch(b, n); });
            EXPECT_EQ(got, r.whole ? system.path : std::wstring()) << r.length << " " << terminates;
            EXPECT_EQ(system.sizes_asked.back(), r.last_size) << r.length << " " << terminates;
            EXPECT_LE(system.sizes_asked.size(), 9u) << r.length;
        }
    }
}

TEST(ReadGrowingPath, FailureGivesNothingAndIsNotRetried) {
    int calls = 0;
    EXPECT_EQ(read_growing_path([&](wchar_t*, std::size_t) -> std::size_t { ++calls; return 0; }), L"");
    EXPECT_EQ(calls, 1);
}

TEST(FolderOf, PartBeforeTheLastSeparator) {
    struct row { const wchar_t* path; const wchar_t* folder; };
    const row rows[] = {
        {L"C:\\Programs\\Corvelle\\corvelle.exe", L"C:\\Programs\\Corvelle"},
        {L"C:\\corvelle.exe", L"C:"},
        {L"\\\\server\\share\\corvelle.exe", L"\\\\server\\share"},
        {L"\\\\?\\C:\\deep\\corvelle.exe", L"\\\\?\\C:\\deep"},
        {L"C:/mixed\\to/corvelle.exe", L"C:/mixed\\to"},
        {L"corvelle.exe", L""},
        {L"", L""},
    };
    for (const row& r : rows) EXPECT_EQ(folder_of(r.path), r.folder) << r.path;
}

}  // namespace
