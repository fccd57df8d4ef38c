#include "settings/core/ini_encoding.h"

#include <gtest/gtest.h>

namespace {

std::string utf16(const std::string& text, bool big_endian) {
    std::string bytes;
    for (char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

TEST(IniEncoding, OnlyUtf16TextWithoutAMarkLacksOne) {
    struct row {
        const char* name;
        std::string first_bytes;
        std::string mark;
    };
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

}  // namespace
