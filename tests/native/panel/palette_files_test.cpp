/*
 * Turns short colour lists into file text in the gpl, css and txt formats and checks the text two
 * ways. First it is compared byte for byte with what each format should hold. Then small readers
 * written here from the gpl and css rules parse it back, and the colours must return in the same
 * order. Each reading back goes through crlf_lines, so it checks the line ends as well as the
 * colours.
 */
#include "panel/core/palette_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "colour_test_support.h"

namespace {

using namespace corvelle;
using colour_test::rgb;

// The first colour has three different channels, so swapped red and blue would show: 0A 80 FF must
// print as 10 128 255 in the gpl text.
const std::vector<colorref> two = {rgb(0x0A80FF), rgb(0xFFCC00)};

TEST(PaletteFiles, ExactBytesOfEachFormat) {
    // Numbers are right-aligned to three columns, so 10 gets one leading space, and a tab parts
    // them from the code that stands as the colour's name.
    EXPECT_EQ(palette_file_text(palette_file_format::gpl, two),
              "GIMP Palette\r\nName: Corvelle\r\nColumns: 1\r\n#\r\n 10 128 255\t#0A80FF\r\n255 204   0\t#FFCC00\r\n");
    EXPECT_EQ(palette_file_text(palette_file_format::css, two),
              ":root {\r\n  --color-1: #0A80FF;\r\n  --color-2: #FFCC00;\r\n}\r\n");
    EXPECT_EQ(palette_file_text(palette_file_format::txt, two), "#0A80FF\r\n#FFCC00\r\n");
    // An empty list still gives a complete css rule, while the txt format, having no frame, gives
    // no bytes.
    EXPECT_EQ(palette_file_text(palette_file_format::css, {}), ":root {\r\n}\r\n");
    EXPECT_EQ(palette_file_text(palette_file_format::txt, {}), "");
}

TEST(PaletteFiles, TheSaveDialogsKinds) {
    // Entries are checked by position, so reordering the kinds fails here even when each entry is
    // right in itself.
    const auto& kinds = palette_file_kinds();
    EXPECT_STREQ(kinds[0].filter_name, L"GIMP palette (*.gpl)");
    EXPECT_STREQ(kinds[1].filter_name, L"CSS custom properties (*.css)");
    EXPECT_STREQ(kinds[2].filter_name, L"Text, one code a line (*.txt)");
    EXPECT_STREQ(kinds[0].extension, L"gpl");
    EXPECT_EQ(kinds[1].format, palette_file_format::css);
}

// Lines of a text file without their CRLF; fails on a bare LF.
std::vector<std::string> crlf_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // After the loop, from stands just past the last CRLF. It equals the text's size only when the
    // text is empty or ends in CRLF: "A\r\nB" leaves from at 3 against a size of 4.
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size()) << "text after the last line end";
    for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
    return lines;
}

// A GIMP palette as GIMP reads one: the magic first line, optional
// "Name:" and "Columns:" lines, '#' comments and blank lines, then lines of
// three integers 0..255 parted by white space and an optional name.
std::vector<colorref> read_gpl(const std::string& text) {
    const auto lines = crlf_lines(text);
    EXPECT_FALSE(lines.empty());
    // EXPECT_FALSE above records a failure but runs on, so the empty case must be tested again
    // before lines[0] is read.
    if (lines.empty() || lines[0] != "GIMP Palette") return {};
    std::vector<colorref> colours;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        // Only the start of the line is tested, so a colour line with '#' in its name, after the
        // tab, is still read.
        if (line.rfind("Name:", 0) == 0 || line.rfind("Columns:", 0) == 0 || line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        int r = -1, g = -1, b = -1;
        in >> r >> g >> b;
        // The stream's state is tested along with the ranges because a failed extraction can store
        // 0, which the ranges alone would accept.
        EXPECT_TRUE(in && r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255) << line;
        colours.push_back(make_colorref(r, g, b));
    }
    return colours;
}

// CSS custom properties: declarations "--name: value;" inside one
// ":root { }" rule, each value a hex colour "#RRGGBB".
std::vector<colorref> read_css(const std::string& text) {
    std::string all;
    for (const std::string& line : crlf_lines(text)) all += line + "\n";
    const std::size_t open = all.find('{'), close = all.rfind('}');
    EXPECT_EQ(all.substr(0, all.find_first_of(" {")), ":root");
    EXPECT_TRUE(open != std::string::npos && close != std::string::npos && open < close);
    std::vector<colorref> colours;
    std::istringstream body(all.substr(open + 1, close - open - 1));
    std::string declaration;
    // Splitting at ';' leaves a last piece after the final declaration, or the whole body when the
    // rule is empty. It has no colon and may hold only blanks.
    while (std::getline(body, declaration, ';')) {
        const std::size_t colon = declaration.find(':');
        if (colon == std::string::npos) {
            EXPECT_EQ(declaration.find_first_not_of(" \n"), std::string::npos) << declaration;
            continue;
        }
        const std::size_t start = declaration.find_first_not_of(" \n");
        const std::string name = declaration.substr(start, colon - start);
        EXPECT_EQ(name.rfind("--", 0), 0u) << name;
        const std::string value = declaration.substr(declaration.find('#', colon));
        // The value runs to the end of its piece, so a size of 7 means '#' and six characters with
        // nothing trailing.
        EXPECT_EQ(value.size(), 7u) << value;
        const unsigned long v = std::stoul(value.substr(1), nullptr, 16);
        colours.push_back(rgb(unsigned(v)));
    }
    return colours;
}

TEST(PaletteFiles, EachFileReadsBackByItsFormatsRules) {
    std::vector<colorref> colours = two;
    // Black, white and 0x010203 add the ends of the range and leading zeros: a code written
    // without padding would come back as another colour or fail its size check.
    colours.push_back(rgb(0x000000));
    colours.push_back(rgb(0xFFFFFF));
    colours.push_back(rgb(0x010203));
    EXPECT_EQ(read_gpl(palette_file_text(palette_file_format::gpl, colours)), colours);
    EXPECT_EQ(read_css(palette_file_text(palette_file_format::css, colours)), colours);
    std::vector<colorref> lines;
    for (const std::string& line : crlf_lines(palette_file_text(palette_file_format::txt, colours)))
        lines.push_back(rgb(unsigned(std::stoul(line.substr(1), nullptr, 16))));
    EXPECT_EQ(lines, colours);
}

}  // namespace
