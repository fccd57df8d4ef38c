/*
 * Checks how UTF-16 settings text that lacks a byte order mark is recognised and given one, and
 * how two names are formed from a settings path. The tables build their input with utf16 and
 * compare either the missing mark or the whole new contents; an empty result means that nothing
 * has to be added. The last two tests check what a replacement path and a guard name must and must
 * not share with other paths.
 */
#include "settings/core/ini_encoding.h"

#include <gtest/gtest.h>

namespace {

std::string utf16(const std::string& text, bool big_endian) {
    std::string bytes;
    // The braces make a two-character string, zero included: '[' becomes 5B 00 little-endian or 00
    // 5B big-endian. Pairing with zero is right for ASCII alone, so the tables spell out the euro
    // sign's bytes.
    for (char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

TEST(IniEncoding, OnlyUtf16TextWithoutAMarkLacksOne) {
    struct row {
        const char* name;
        std::string first_bytes;
        std::string mark;
    };
    // The last row passes its length of 10; without it the string would end at the NUL after
    // x_pos=1 and the case would be lost.
    const row rows[] = {
        {"little-endian", utf16("[common]\r\nx_pos=10", false), "\xff\xfe"},
        {"big-endian", utf16("[common]\r\nx_pos=10", true), "\xfe\xff"},
        {"odd length, cut in a character", utf16("[common]", false) + "[", "\xff\xfe"},
        {"little-endian with its mark", "\xff\xfe" + utf16("[common]", false), ""},
        {"big-endian with its mark", "\xfe\xff" + utf16("[common]", true), ""},
        {"ANSI", "[common]\r\nx_pos=10\r\n", ""},
        {"UTF-8 with its mark", "\xef\xbb\xbf[common]", ""},
        {"one character", utf16("[", false), ""},
        {"empty", "", ""},
        {"zero bytes", std::string(16, '\0'), ""},
        // Only ASCII text is told apart: a euro sign has two non-zero bytes.
        {"a character beyond ASCII", utf16("[com", false) + std::string("\xac\x20", 2) + utf16("mon]", false), ""},
        {"a NUL in ANSI text", std::string("x_pos=1\0\r\n", 10), ""},
    };
    for (const row& r : rows) EXPECT_EQ(corvelle::missing_utf16_mark(r.first_bytes), r.mark) << r.name;
}

// The rewrite is decided from the file's first bytes and keeps every byte
// after the mark, also those beyond the ones looked at.
TEST(IniEncoding, ARewriteIsTheMarkThenTheWholeFile) {
    // The 200 letters bring the text to 239 characters, 478 bytes in UTF-16, so a rewrite that
    // copied just the sample would lose its tail.
    const std::string text = "[common]\r\nx_pos=10\r\n[other]\r\nunknown=" + std::string(200, 'k') + "\r\n";
    const std::string little = utf16(text, false), big = utf16(text, true);
    // A character no ASCII test would pass, past the bytes looked at.
    const std::string euro_late = little + std::string("\xac\x20", 2) + utf16("=1\r\n", false);
    struct row {
        const char* name;
        std::string file;
        std::string written;
    };
    const row rows[] = {
        {"little-endian", little, "\xff\xfe" + little},
        {"big-endian", big, "\xfe\xff" + big},
        {"odd length", little + "x", "\xff\xfe" + little + "x"},
        {"beyond ASCII after the sample", euro_late, "\xff\xfe" + euro_late},
        {"marked already", "\xff\xfe" + little, ""},
        {"marked big-endian already", "\xfe\xff" + big, ""},
        {"ANSI", text, ""},
        {"empty", "", ""},
    };
    for (const row& r : rows) EXPECT_EQ(corvelle::marked_utf16_bytes(r.file), r.written) << r.name;
}

TEST(IniEncoding, TheReplacementLiesBesideTheFileNamedByItsWriter) {
    const std::wstring path = L"C:\\Programs\\Corvelle\\corvo.ini";
    const std::wstring first = corvelle::replacement_file_path(path, 4711);
    EXPECT_EQ(first.substr(0, path.size() + 1), path + L".");
    // The search starts behind the path's last backslash, so a separator brought in by the suffix
    // would be found.
    EXPECT_EQ(first.find(L'\\', path.rfind(L'\\') + 1), std::wstring::npos) << "in the same folder";
    EXPECT_NE(first, path);
    EXPECT_NE(first, corvelle::replacement_file_path(path, 4712));
}

TEST(IniEncoding, OneGuardNamePerFileShortAndWithoutBackslash) {
    const std::wstring prefix = L"Local\\";
    const std::wstring a = L"C:\\A\\CORVO.INI", b = L"C:\\B\\CORVO.INI";
    // This path has 30013 characters and the name may have 64, so the name cannot hold the path
    // itself, yet one more letter at the end must still change it.
    const std::wstring long_path = L"C:\\" + std::wstring(30000, L'X') + L"\\CORVO.INI";
    EXPECT_EQ(corvelle::settings_file_guard_name(a), corvelle::settings_file_guard_name(a));
    EXPECT_NE(corvelle::settings_file_guard_name(a), corvelle::settings_file_guard_name(b));
    EXPECT_NE(corvelle::settings_file_guard_name(long_path), corvelle::settings_file_guard_name(long_path + L"X"));
    for (const std::wstring& path : {a, b, long_path}) {
        const std::wstring name = corvelle::settings_file_guard_name(path);
        ASSERT_EQ(name.substr(0, prefix.size()), prefix);
        // In the name of a kernel object a backslash ends the namespace, so none may follow the
        // prefix.
        EXPECT_EQ(name.find(L'\\', prefix.size()), std::wstring::npos);
        EXPECT_LE(name.size(), 64u);
    }
}

}  // namespace
