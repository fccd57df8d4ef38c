// The recent colours in the real program: taken by a copy's message, an
// eyedropper pick and a choice from their menu, kept in corvo.ini's
// [recent] across a restart, read leniently when damaged, chosen from the
// menus of the colour well and the picked-colour swatch, saved as palette
// files (read back by readers of those formats' own rules), and neither
// kept nor shown when switched off.
#include "files.h"
#include "keep_desktop.h"
#include "pattern_window.h"
#include "popup_menu.h"
#include "processes.h"
#include "program_fixture.h"
#include "wait.h"

#include "app/messages.h"
#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "picker/picker_pane.h"
#include "ruler/ruler_toolbar_ids.h"
#include "tessel/tessel.h"
#include "ui/pane_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace corvelle;
using testing_support::centre_of;
using testing_support::wait_until;
using testing_support::xdotool;
using testing_support::xdotool_at;

testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

constexpr COLORREF blue_code = RGB(0x0A, 0x80, 0xFF);
constexpr COLORREF yellow_code = RGB(0xFF, 0xCC, 0x00);

std::string two_colours() { return "[recent]\r\ncolor0=#0A80FF\r\ncolor1=#ffcc00\r\n"; }

std::wstring code_of(COLORREF c) {
    wchar_t text[8];
    swprintf(text, 8, L"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// A 24-bit picture whose red grows by one a column: every step of an
// eyedropper drag across it meets another colour.
std::string gradient_bitmap_file() {
    const int w = 200, h = 100, size = 54 + w * 3 * h;  // rows of 600 bytes need no padding
    std::string b(size_t(size), '\0');
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[size_t(at + i)] = char(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = size_t(54 + (y * w + x) * 3);
            b[at] = char(200);       // blue
            b[at + 1] = char(120);   // green
            b[at + 2] = char(x);     // red
        }
    return b;
}

struct recent_colours : testing_support::program_test {
    HWND controller = nullptr;

    void open(int tab, const std::string& sections, const std::string& tutorial = "") {
        testing_support::app_files files;
        files.ini_text = testing_support::program_ini(tab, "copyaction=0\r\n") + sections;
        files.tutorial = tutorial;
        make_folder(files);
        ASSERT_NE(start(), nullptr);
        ASSERT_NE(picker_pane(), nullptr);
        ASSERT_NE(ruler_pane(), nullptr);
        controller = GetDlgItem(picker_pane(), IDC_CONTROLLER);
        ASSERT_TRUE(testing_support::bring_to_front(main));
    }
    void TearDown() override {
        xdotool("mouseup 1");
        program_test::TearDown();
    }

    COLORREF colour() const { return COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0)); }
    HWND well() const { return GetDlgItem(picker_pane(), IDC_WELL); }
    HWND swatch() const { return FindWindowExW(ruler_pane(), nullptr, L"class_cvwell", nullptr); }
    static std::wstring text(HWND w) {
        wchar_t buffer[256] = {};
        SendMessageW(w, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    std::wstring html_field(HWND pane) const {
        return text(GetDlgItem(FindWindowExW(pane, nullptr, controls_bar_class, nullptr), IDC_FIELD_HTML));
    }

    // The program's visible popup menu, if one is open.
    HWND open_menu() const {
        for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
             w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == pid && IsWindowVisible(w)) return w;
        }
        return nullptr;
    }
    // A right click on the window opens the menu; the item that many Down
    // steps from the top is chosen with Return.
    void choose(HWND on, int downs) {
        const POINT c = centre_of(on);
        xdotool("mousemove " + xdotool_at(c) + " sleep 0.2 click 3");
        ASSERT_TRUE(wait_until([&] { return open_menu() != nullptr; })) << "no menu opened";
        // Posted to the menu: keys through the display were now and then
        // lost, choosing another item.
        testing_support::choose_item(downs - 1);
        ASSERT_TRUE(wait_until([&] { return open_menu() == nullptr; }));
    }
    // The whole [recent] section after the program has ended.
    std::vector<std::wstring> saved_list() const {
        std::vector<std::wstring> codes;
        for (int i = 0;; ++i) {
            wchar_t value[32] = {};
            const std::wstring key = L"color" + std::to_wstring(i);
            if (!GetPrivateProfileStringW(L"recent", key.c_str(), L"", value, 32, app->ini_path().c_str())) break;
            codes.push_back(value);
        }
        return codes;
    }
    void close_and_flush() {
        ASSERT_EQ(close_program(), 0u);
        WritePrivateProfileStringW(nullptr, nullptr, nullptr, app->ini_path().c_str());
    }
};

TEST_F(recent_colours, CopyPickAndChoiceEnterTheListInOrderAndItSurvivesARestart) {
    open(0, "currentcolor=197121\r\n", gradient_bitmap_file());  // RGB(1, 2, 3)
    const HWND toolbar = FindWindowExW(ruler_pane(), nullptr, L"class_prtoolbar", nullptr);
    const HWND view = FindWindowExW(ruler_pane(), nullptr, L"class_ruler", nullptr);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(view, nullptr);
    // Two copies, as the copy buttons report them.
    PostMessageW(main, MSG_COLOR_TAKEN, 0, LPARAM(blue_code));
    PostMessageW(main, MSG_COLOR_TAKEN, 0, LPARAM(yellow_code));
    // An eyedropper drag over the view's picture: one colour, at the release.
    testing_support::x_click_window(GetDlgItem(toolbar, IDC_PR_EYEDROPPER));
    RECT v = {};
    GetWindowRect(view, &v);
    const POINT from = {v.left + 30, v.top + 30}, to = {v.left + 80, v.top + 60};
    testing_support::x_drag(from, to);
    COLORREF picked = 0;
    ASSERT_TRUE(wait_until([&] { return (picked = colour()) != RGB(1, 2, 3); })) << "no pick";
    ASSERT_TRUE(wait_until([&] { return html_field(ruler_pane()) == code_of(picked); }));
    ASSERT_NE(picked, blue_code);
    ASSERT_NE(picked, yellow_code);
    // The list is now the pick, yellow, blue: yellow is the second item.
    choose(swatch(), 2);
    EXPECT_TRUE(wait_until([&] { return colour() == yellow_code; }));
    EXPECT_TRUE(wait_until([&] { return html_field(ruler_pane()) == L"#FFCC00"; }));
    close_and_flush();
    const std::vector<std::wstring> after_first = {L"#FFCC00", code_of(picked), L"#0A80FF"};
    EXPECT_EQ(saved_list(), after_first);

    // The next start has the list: its third item is blue.
    ASSERT_NE(start(), nullptr);
    controller = GetDlgItem(picker_pane(), IDC_CONTROLLER);
    ASSERT_TRUE(testing_support::bring_to_front(main));
    choose(swatch(), 3);
    EXPECT_TRUE(wait_until([&] { return colour() == blue_code; }));
    close_and_flush();
    const std::vector<std::wstring> after_second = {L"#0A80FF", L"#FFCC00", code_of(picked)};
    EXPECT_EQ(saved_list(), after_second);
}

TEST_F(recent_colours, ChoiceOnTheColourWellSetsBothTabsWithoutCopying) {
    open(1, two_colours());
    const DWORD clipboard_before = GetClipboardSequenceNumber();
    choose(well(), 2);
    EXPECT_TRUE(wait_until([&] { return colour() == yellow_code; }));
    EXPECT_TRUE(wait_until([&] { return html_field(picker_pane()) == L"#FFCC00"; }));
    // The other tab shows it as soon as it is in view.
    xdotool("key ctrl+Tab");
    EXPECT_TRUE(wait_until([&] { return html_field(ruler_pane()) == L"#FFCC00"; })) << "ruler tab";
    const POINT s = centre_of(swatch());
    EXPECT_TRUE(wait_until([&] { return testing_support::screen_pixel(s.x, s.y) == yellow_code; }));
    EXPECT_EQ(GetClipboardSequenceNumber(), clipboard_before);
    close_and_flush();
    const std::vector<std::wstring> moved = {L"#FFCC00", L"#0A80FF"};
    EXPECT_EQ(saved_list(), moved);
}


// The session's end writes the list; a colour taken after it is not lost
// by the close's rule of writing again only what changed.
TEST_F(recent_colours, TheSessionsEndWritesTheListAndALaterTakeStillReachesTheFile) {
    open(1, "");
    // Sent, not posted: the system's session messages come before posted ones.
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutW(main, MSG_COLOR_TAKEN, 0, LPARAM(blue_code), SMTO_ABORTIFHUNG, 5000, &answer), 0);
    ASSERT_NE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer), 0);
    ASSERT_NE(SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer), 0);
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, app->ini_path().c_str());
    EXPECT_EQ(saved_list(), std::vector<std::wstring>{L"#0A80FF"});
    ASSERT_NE(SendMessageTimeoutW(main, MSG_COLOR_TAKEN, 0, LPARAM(yellow_code), SMTO_ABORTIFHUNG, 5000, &answer), 0);
    close_and_flush();
    const std::vector<std::wstring> both = {L"#FFCC00", L"#0A80FF"};
    EXPECT_EQ(saved_list(), both);
}

TEST_F(recent_colours, DamagedSectionStartsNormallyAndStaysAsItWasUntilTheListChanges) {
    // Kept: color2 and color3 only. Dropped: a bad value, a key repeated,
    // keys past 15 or of another spelling, a line without '='.
    const std::string damaged =
        "[recent]\r\ncolor0=#GG0000\r\ncolor2=#00ff00\r\ncolor2=#FF0000\r\ncolor16=#0000FF\r\n"
        "color01=#0000FF\r\njunk\r\ncolor3= #123abc \r\ncolor5=#00FF00\r\n";
    open(1, damaged);
    close_and_flush();
    const std::string file = app->ini_bytes();
    // Up to the blanks round a value, which the system's own rewrite of
    // the file trims.
    EXPECT_NE(file.find(damaged.substr(0, damaged.find("color3"))), std::string::npos)
        << "a section nobody changed is rewritten:\n" << file;

    ASSERT_NE(start(), nullptr);
    controller = GetDlgItem(picker_pane(), IDC_CONTROLLER);
    ASSERT_TRUE(testing_support::bring_to_front(main));
    choose(well(), 2);
    EXPECT_TRUE(wait_until([&] { return colour() == RGB(0x12, 0x3A, 0xBC); }));
    close_and_flush();
    const std::vector<std::wstring> cleaned = {L"#123ABC", L"#00FF00"};
    EXPECT_EQ(saved_list(), cleaned);
}

TEST_F(recent_colours, ClearEmptiesTheListForGood) {
    open(1, two_colours());
    choose(well(), 4);  // the two colours, "Save as palette...", then this (the separator is skipped)
    close_and_flush();
    EXPECT_EQ(saved_list(), std::vector<std::wstring>{});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(testing_support::bring_to_front(main));
    // Only "No recent colors" and the two commands, all disabled: Down
    // selects nothing and Return closes the menu choosing nothing.
    const COLORREF before = COLORREF(SendMessageW(GetDlgItem(picker_pane(), IDC_CONTROLLER), TSM_GETCOLOR, 0, 0));
    xdotool("mousemove " + xdotool_at(centre_of(well())) + " sleep 0.2 click 3");
    ASSERT_TRUE(wait_until([&] { return open_menu() != nullptr; }));
    xdotool("key Escape");
    ASSERT_TRUE(wait_until([&] { return open_menu() == nullptr; }));
    EXPECT_EQ(COLORREF(SendMessageW(GetDlgItem(picker_pane(), IDC_CONTROLLER), TSM_GETCOLOR, 0, 0)), before);
    close_and_flush();
    EXPECT_EQ(saved_list(), std::vector<std::wstring>{});
}

// The status bar's details compare with the newest recent colour; once
// the list is cleared they compare with none.
TEST_F(recent_colours, ClearingTheListTakesItOutOfTheStatusDetails) {
    open(1, two_colours() + "[extras]\r\nstatusdetails=1\r\n");
    const HWND bar = GetDlgItem(main, IDC_STATUSBAR);
    ASSERT_TRUE(wait_until([&] { return text(bar).find(L" with #") != std::wstring::npos; })) << text(bar);
    choose(well(), 4);  // "Clear recent colors"
    EXPECT_TRUE(wait_until([&] { return !text(bar).empty() && text(bar).find(L" with ") == std::wstring::npos; }))
        << text(bar);
}

TEST_F(recent_colours, SwitchedOffNothingIsKeptOrShownAndTheFileStays) {
    open(1, two_colours() + "[extras]\r\nrecentcolours=0\r\n");
    PostMessageW(main, MSG_COLOR_TAKEN, 0, LPARAM(RGB(1, 2, 3)));
    // A right click on the well, then a click on the red mode button: had
    // a menu opened, that click would only have closed it.
    xdotool("mousemove " + xdotool_at(centre_of(well())) + " sleep 0.2 click 3");
    const HWND red_mode = GetDlgItem(picker_pane(), IDC_MODE_RED);
    testing_support::x_click_window(red_mode);
    EXPECT_TRUE(wait_until([&] { return SendMessageW(red_mode, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    EXPECT_EQ(open_menu(), nullptr);
    close_and_flush();
    const std::vector<std::wstring> as_it_was = {L"#0A80FF", L"#ffcc00"};
    EXPECT_EQ(saved_list(), as_it_was);
}

// Palette files read by the formats' own rules, not by their writer's.
// GIMP: a "GIMP Palette" first line, then "Name:"/"Columns:" headers and
// '#' comments, then lines of red, green and blue (whitespace-separated
// decimals 0 to 255) followed by an optional name.
std::vector<COLORREF> read_gpl(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::vector<COLORREF> colours;
    if (!std::getline(in, line) || line.rfind("GIMP Palette", 0) != 0) return {};
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.rfind("Name:", 0) == 0 || line.rfind("Columns:", 0) == 0) continue;
        std::istringstream fields(line);
        int r = -1, g = -1, b = -1;
        if (!(fields >> r >> g >> b) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return {};
        colours.push_back(RGB(r, g, b));
    }
    return colours;
}

// CSS: declarations "--name: value;" inside the :root rule's braces; a
// custom property's value is the text up to ';', blanks trimmed.
std::vector<COLORREF> read_css(const std::string& text) {
    const std::size_t open = text.find('{'), close = text.rfind('}');
    if (text.compare(0, 5, ":root") != 0 || open == std::string::npos || close == std::string::npos) return {};
    std::vector<COLORREF> colours;
    std::istringstream body(text.substr(open + 1, close - open - 1));
    std::string declaration;
    while (std::getline(body, declaration, ';')) {
        const std::size_t dashes = declaration.find("--"), colon = declaration.find(':');
        if (dashes == std::string::npos || colon == std::string::npos) continue;
        std::string value = declaration.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t\r\n"));
        unsigned rgb = 0;
        if (value.size() != 7 || value[0] != '#' || std::sscanf(value.c_str() + 1, "%6x", &rgb) != 1) return {};
        colours.push_back(RGB(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF));
    }
    return colours;
}

std::vector<COLORREF> read_txt(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::vector<COLORREF> colours;
    while (std::getline(in, line)) {
        unsigned rgb = 0;
        if (std::sscanf(line.c_str(), "#%6x", &rgb) == 1) colours.push_back(RGB(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF));
    }
    return colours;
}

struct palette_case {
    int type_downs;  // steps down the type list from its first entry
    const char* extension;
    const char* bytes;
    std::vector<COLORREF> (*reader)(const std::string&);
};

TEST_F(recent_colours, SaveAsPaletteWritesEachFormatExactly) {
    const palette_case cases[] = {
        {0, "gpl", "GIMP Palette\r\nName: Corvelle\r\nColumns: 1\r\n#\r\n 10 128 255\t#0A80FF\r\n255 204   0\t#FFCC00\r\n",
         read_gpl},
        {1, "css", ":root {\r\n  --color-1: #0A80FF;\r\n  --color-2: #FFCC00;\r\n}\r\n", read_css},
        {2, "txt", "#0A80FF\r\n#FFCC00\r\n", read_txt},
    };
    open(1, two_colours());
    for (const palette_case& c : cases) {
        SCOPED_TRACE(c.extension);
        choose(well(), 3);  // "Save as palette..."
        HWND dialog = nullptr;
        ASSERT_TRUE(wait_until([&] {
            dialog = FindWindowW(L"#32770", nullptr);
            return dialog && IsWindowVisible(dialog);
        }, 15000));
        ASSERT_TRUE(testing_support::bring_to_front(dialog));
        const std::wstring base = app->folder() + L"\\palette";
        xdotool("type --delay 20 '" + std::string(base.begin(), base.end()) + "'");
        const HWND types = GetDlgItem(dialog, 0x470);  // the dialog's "Save as type" list
        ASSERT_NE(types, nullptr);
        testing_support::x_click_window(types);
        std::string keys = "key";
        for (int i = 0; i < c.type_downs; ++i) keys += " Down";
        xdotool(keys + " Return");
        ASSERT_TRUE(wait_until([&] { return int(SendMessageW(types, CB_GETCURSEL, 0, 0)) == c.type_downs; }));
        xdotool("key Return");
        const std::wstring path = base + L"." + std::wstring(c.extension, c.extension + 3);
        // Read once the file can be read: under Wine a read just after the
        // move now and then found it empty.
        std::string bytes;
        ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog) && !(bytes = testing_support::file_bytes(path)).empty(); }, 15000));
        EXPECT_EQ(bytes, c.bytes);
        const std::vector<COLORREF> expected = {blue_code, yellow_code};
        EXPECT_EQ(c.reader(bytes), expected);
    }
}

}  // namespace
