// The "Color Picker" tab in the real program: its children where the
// layout puts them, typing into the value fields with real keystrokes
// (xdotool on the X display), dragging the colour controls, the copy
// button with the clipboard read by xclip, and the colour and mode kept
// for the next start.
#include "copy_as_example.h"
#include "keep_desktop.h"
#include "popup_menu.h"
#include "clipboard_texts.h"
#include "processes.h"
#include "program_fixture.h"
#include "remote.h"
#include "wait.h"

#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "picker/picker_pane.h"
#include "tessel/tessel.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace corvelle;
using testing_support::host_shell;
using testing_support::wait_until;
using testing_support::x_drag;
using testing_support::xdotool;

testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

enum field : int {
    hue = IDC_FIELD_HUE, saturation = IDC_FIELD_SATURATION, brightness = IDC_FIELD_BRIGHTNESS, red = IDC_FIELD_RED,
    green = IDC_FIELD_GREEN, blue = IDC_FIELD_BLUE, cyan = IDC_FIELD_CYAN, magenta = IDC_FIELD_MAGENTA,
    yellow = IDC_FIELD_YELLOW, black = IDC_FIELD_BLACK, html = IDC_FIELD_HTML
};

RECT screen_rect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

struct colour_tab : testing_support::program_test {
    HWND pane = nullptr, bar = nullptr, controller = nullptr;

    void open(const std::string& keys = "") {
        ASSERT_NE(start_with(testing_support::program_ini(1, keys)), nullptr);
        ASSERT_NE(pane = picker_pane(), nullptr);
        bar = FindWindowExW(pane, nullptr, controls_bar_class, nullptr);
        controller = GetDlgItem(pane, IDC_CONTROLLER);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(controller, nullptr);
        // The first refresh has written the fields.
        ASSERT_TRUE(wait_until([&] { return !text(html).empty(); }));
    }

    HWND field_window(int id) const { return GetDlgItem(bar, id); }
    // WM_GETTEXT itself: GetWindowTextW of another process's control
    // answers its caption only.
    std::wstring text(int id) const {
        wchar_t buffer[64] = {};
        SendMessageW(field_window(id), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    int caret(int id) const {
        const DWORD sel = DWORD(SendMessageW(field_window(id), EM_GETSEL, 0, 0));
        return LOWORD(sel) == HIWORD(sel) ? LOWORD(sel) : -1;
    }
    COLORREF colour() const { return COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0)); }

    // A real click into the field, near its right end; the caret lands at
    // the end of its text.
    void focus(int id) {
        const RECT r = screen_rect(field_window(id));
        auto focused = [&] {
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) && info.hwndFocus == field_window(id);
        };
        // A click that comes while the program is still busy with its
        // start can be taken for the activation only: click again.
        bool done = false;
        for (int attempt = 0; attempt < 3 && !done; ++attempt) {
            testing_support::x_click({r.right - 4, (r.top + r.bottom) / 2});
            done = wait_until(focused, 3000);
        }
        ASSERT_TRUE(done) << "three clicks never focused field " << id;
        xdotool("key End");
        ASSERT_TRUE(wait_until([&] { return caret(id) == int(text(id).size()); }));
    }

    // Real keystrokes into the focused field, then the field and caret
    // they must leave. A rejected keystroke leaves the text as it was, so
    // an arrow key after it shows when it has been handled: the caret
    // moves one step from where the rejection put it, and back again.
    static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

    void keys(const std::string& what, int id, const std::wstring& want, int want_caret) {
        const bool unchanged = text(id) == want;
        xdotool(what);
        if (unchanged) {
            const bool left = want_caret > 0;
            xdotool(left ? "key Left" : "key Right");
            const int moved = want_caret + (left ? -1 : 1);
            ASSERT_TRUE(wait_until([&] { return caret(id) == moved; }))
                << what << ": caret " << caret(id) << ", wanted " << want_caret << " before the arrow";
            xdotool(left ? "key Right" : "key Left");
            ASSERT_TRUE(wait_until([&] { return caret(id) == want_caret; }));
        } else {
            ASSERT_TRUE(wait_until([&] { return text(id) == want; }))
                << what << ": the field shows \"" << narrow(text(id)) << "\"";
        }
        EXPECT_EQ(text(id), want) << what;
        EXPECT_EQ(caret(id), want_caret) << what;
    }
};

TEST_F(colour_tab, NumberFieldsTakeValidKeystrokesAndUndoTheOthers) {
    open("currentcolor=3381759\r\n");  // 0x3399FF: red 255, green 153, blue 51
    EXPECT_EQ(text(red), L"255");
    focus(red);
    keys("key BackSpace BackSpace BackSpace", red, L"", 0);
    EXPECT_EQ(colour(), RGB(0, 153, 51));
    keys("type 2", red, L"2", 1);
    keys("type 5", red, L"25", 2);
    keys("type 6", red, L"25", 2);  // 256 is past 255
    EXPECT_EQ(colour(), RGB(25, 153, 51));
    keys("type 5", red, L"255", 3);
    keys("type 1", red, L"255", 3);  // a fourth digit
    keys("key Left type x", red, L"255", 2);  // a letter
    EXPECT_EQ(colour(), RGB(255, 153, 51));
    EXPECT_EQ(text(html), L"#FF9933");

    focus(hue);
    keys("key BackSpace BackSpace BackSpace", hue, L"", 0);
    keys("type 36", hue, L"36", 2);
    keys("type 0", hue, L"36", 2);  // 360 degrees
    focus(saturation);
    keys("key BackSpace BackSpace BackSpace type 10", saturation, L"10", 2);
    keys("type 1", saturation, L"10", 2);  // 101 percent
}

TEST_F(colour_tab, HtmlFieldFollowsTheHashRulesOfEachFormat) {
    open("currentcolor=0\r\nhtmlformat=0\r\n");
    focus(html);
    keys("key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace", html, L"#", 1);
    keys("type ff", html, L"#FF", 3);
    EXPECT_EQ(colour(), RGB(255, 0, 0));
    keys("key Home type '#'", html, L"#FF", 1);  // a second '#' next to the first goes again
}

// A '#' typed over a selection after the first one is removed again, in
// both formats with a '#': "##F" would be read as black.
TEST_F(colour_tab, SecondHashTypedOverASelectionIsRemoved) {
    const struct {
        int format;
        const wchar_t* code;   // the field before: three digits typed into "#"
        const wchar_t* after;  // after '#' typed over the first two digits
    } rows[] = {{0, L"#FFF", L"#F"}, {2, L"#fff", L"#f"}};
    for (const auto& r : rows) {
        open("currentcolor=0\r\nhtmlformat=" + std::to_string(r.format) + "\r\n");
        focus(html);
        keys("key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace type fff", html, r.code, 4);
        SendMessageW(field_window(html), EM_SETSEL, 1, 3);
        keys("type '#'", html, r.after, 2);
        EXPECT_EQ(colour(), RGB(0xF0, 0, 0)) << r.format;
        app->end_all();
    }
}

TEST_F(colour_tab, LowerCaseFormatAddsTheHashAndFoldsTheCase) {
    open("currentcolor=0\r\nhtmlformat=2\r\n");
    focus(html);
    SendMessageW(field_window(html), EM_SETSEL, 0, -1);  // the whole code selected
    keys("type ABC", html, L"#abc", 4);
    EXPECT_EQ(colour(), RGB(0xAB, 0xC0, 0x00));
}

TEST_F(colour_tab, FormatWithoutHashTakesNoHash) {
    open("currentcolor=0\r\nhtmlformat=1\r\n");
    EXPECT_EQ(text(html), L"000000");
    focus(html);
    keys("key Home type '#'", html, L"000000", 0);
    keys("key Right Right type '#'", html, L"000000", 2);  // not inside a code either
}

TEST_F(colour_tab, CmykEntryShowsPlainCmyUntilAnotherFieldIsTyped) {
    open("currentcolor=8421504\r\n");  // grey 128: its grey is shown as black
    EXPECT_EQ(text(black), L"49");
    EXPECT_EQ(text(cyan), L"0");
    focus(cyan);
    keys("key BackSpace type 07", cyan, L"7", 1);  // rewritten by the refresh, caret at the end
    keys("key BackSpace type 50", cyan, L"50", 2);
    EXPECT_EQ(text(black), L"0");
    focus(magenta);
    keys("key BackSpace type 50", magenta, L"50", 2);
    focus(yellow);
    keys("key BackSpace type 50", yellow, L"50", 2);
    EXPECT_EQ(colour(), RGB(127, 127, 127));
    EXPECT_EQ(text(black), L"0");  // plain CMY
    focus(red);
    keys("key BackSpace", red, L"12", 2);
    // Black generation again: the common grey moves into black.
    EXPECT_EQ(text(black), L"50");
    EXPECT_EQ(text(magenta), L"0");
    EXPECT_EQ(text(cyan), L"90");
}

TEST_F(colour_tab, CopyButtonCopiesTheHtmlFieldAsShownAndItsTooltipFollowsTheCopyAction) {
    open("currentcolor=240\r\n");  // #F00000
    focus(html);
    keys("key BackSpace BackSpace BackSpace BackSpace", html, L"#F0", 3);
    EXPECT_EQ(colour(), RGB(0xF0, 0, 0));
    testing_support::x_click_window(GetDlgItem(bar, IDC_COPY_BUTTON));
    EXPECT_TRUE(wait_until([] { return host_shell("xclip -o -selection clipboard") == "#F0"; }))
        << host_shell("xclip -o -selection clipboard");
}

std::string clipboard() { return testing_support::x_clipboard(); }

bool put_on_x_clipboard(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += char(unsigned(c) & 0xFF);
    return testing_support::put_on_x_clipboard(narrow);
}
std::string narrow_text(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// The menu on a colour copy button has the colour's 13 forms and each
// copies its own text: the k-th Down key reaches item k, one more wraps
// to the first (the width and height buttons of the ruler tab have no
// such menu: ruler_tab_test).
TEST_F(colour_tab, CopyButtonMenuHasEveryFormAndEachItemCopiesIt) {
    open("currentcolor=16744458\r\n");  // #0A80FF
    const std::wstring hsb = L"hsb(" + text(hue) + L", " + text(saturation) + L"%, " + text(brightness) + L"%)";
    const std::wstring cmyk = L"cmyk(" + text(cyan) + L"%, " + text(magenta) + L"%, " + text(yellow) + L"%, " + text(black) + L"%)";
    EXPECT_EQ(hsb, L"hsb(211, 96%, 100%)");
    std::vector<std::string> want = testing_support::copy_as_example(narrow_text(hsb), narrow_text(cmyk));
    want.push_back(want.front());  // past the last item the keys wrap round
    const HWND button = GetDlgItem(bar, IDC_COPY_BUTTON);
    for (size_t item = 0; item < want.size(); ++item) {
        SCOPED_TRACE(want[item]);
        ASSERT_TRUE(testing_support::put_on_windows_clipboard("none"));
        ASSERT_NE(testing_support::right_click_menu(button), nullptr);
        testing_support::choose_item(int(item));
        // Read as another Windows program reads it: the X display takes it
        // over from Wine, which now and then stalls for seconds.
        EXPECT_TRUE(wait_until([&] { return testing_support::windows_clipboard_text() == want[item]; }, 10000))
            << testing_support::windows_clipboard_text();
        ASSERT_TRUE(testing_support::popup_menu_closed());
    }
    EXPECT_TRUE(wait_until([&] { return clipboard() == want.back(); }, 30000)) << clipboard();
    // Dismissed, the menu copies nothing and leaves the colour.
    ASSERT_TRUE(testing_support::put_on_windows_clipboard("none"));
    ASSERT_NE(testing_support::right_click_menu(button), nullptr);
    testing_support::press_keys({VK_ESCAPE});
    ASSERT_TRUE(testing_support::popup_menu_closed());
    EXPECT_EQ(testing_support::windows_clipboard_text(), "none");
    EXPECT_EQ(colour(), RGB(10, 128, 255));
}

// A stored format outside 0 to 3 is shown, refreshed and copied as format
// 0, and stays in the settings file as it was.
TEST_F(colour_tab, HtmlFormatOutsideTheRangeIsShownAndCopiedAsFormatZero) {
    for (const char* format : {"7", "-1", "999999999"}) {
        open(std::string("currentcolor=3381759\r\nhtmlformat=") + format + "\r\n");  // #FF9933
        EXPECT_EQ(text(html), L"#FF9933") << format;
        focus(red);
        keys("key BackSpace", red, L"25", 2);
        EXPECT_EQ(text(html), L"#199933") << format;
        const RECT button = screen_rect(GetDlgItem(bar, IDC_COPY_BUTTON));
        xdotool("mousemove " + std::to_string((button.left + button.right) / 2) + " " +
                std::to_string((button.top + button.bottom) / 2) + " sleep 0.2 click 1");
        EXPECT_TRUE(wait_until([] { return host_shell("xclip -o -selection clipboard") == "#199933"; }))
            << format << ": " << host_shell("xclip -o -selection clipboard");
        PostMessageW(main, WM_CLOSE, 0, 0);
        ASSERT_EQ(app->wait_exit(pid), 0u);
        EXPECT_EQ(app->ini_value(L"htmlformat"), std::wstring(format, format + std::strlen(format)));
        app->end_all();
    }
}

// #00C9C8 is one of the colours the controls compose back one step away
// (#00C9C9) in the hue, saturation and brightness modes: saved or typed,
// it is shown and saved as it was.
TEST_F(colour_tab, ColoursTheControlsMoveStayAsSavedAndTyped) {
    for (const char* mode : {"3", "4", "5"}) {
        open(std::string("currentcolor=13158656\r\nhsbrgb=") + mode + "\r\n");
        EXPECT_EQ(text(html), L"#00C9C8") << mode;
        EXPECT_EQ(text(blue), L"200") << mode;
        PostMessageW(main, WM_CLOSE, 0, 0);
        ASSERT_EQ(app->wait_exit(pid), 0u);
        EXPECT_EQ(app->ini_value(L"currentcolor"), L"13158656") << mode;
        app->end_all();
    }
    open("currentcolor=16763136\r\nhsbrgb=3\r\n");  // #00C9FF, hue mode
    focus(blue);
    keys("key BackSpace BackSpace BackSpace type 200", blue, L"200", 3);
    EXPECT_EQ(text(html), L"#00C9C8");
    EXPECT_EQ(text(green), L"201");
}

// Each keystroke in one field leaves the other fields of its model as
// shown: in red mode the hue would otherwise be read again from each
// rounded colour (typing 50 into S on #3B6980 gave H 206).
TEST_F(colour_tab, TypingSaturationLeavesHueAndBrightnessAsShown) {
    open("currentcolor=8415547\r\nhsbrgb=0\r\n");  // #3B6980
    EXPECT_EQ(text(hue), L"200");
    const std::wstring shown_brightness = text(brightness);
    focus(saturation);
    keys("key BackSpace BackSpace BackSpace type 50", saturation, L"50", 2);
    EXPECT_EQ(text(hue), L"200");
    EXPECT_EQ(text(brightness), shown_brightness);
}

// A typed H, S or B value is held as shown only until the user moves a
// control. On a grey, on black or on white a move can change hue or
// saturation without changing the colour; the fields then follow the
// controls all the same (hue mode on #808080: S typed, then the hue slider
// dragged, left H at 0).
TEST_F(colour_tab, AControlTheUserMovesEndsTheHoldOfTypedValues) {
    enum move { slider_drag, slider_key, field_click, field_key };
    const struct row {
        const char* what;
        const char* ini;
        int typed;
        const char* keys;  // into the typed field, at the end of its text
        move how;
    } rows[] = {
        {"hue mode, grey, S typed, slider dragged", "currentcolor=8421504\r\nhsbrgb=3\r\n", saturation, "type 0", slider_drag},
        {"hue mode, grey, H typed, slider key", "currentcolor=8421504\r\nhsbrgb=3\r\n", hue, "type 0", slider_key},
        {"hue mode, white, B typed, slider key", "currentcolor=16777215\r\nhsbrgb=3\r\n", brightness, "key BackSpace", slider_key},
        {"brightness mode, black, S typed, field clicked", "currentcolor=0\r\nhsbrgb=5\r\n", saturation, "type 5", field_click},
        {"brightness mode, black, H typed, field key", "currentcolor=0\r\nhsbrgb=5\r\n", hue, "type 9", field_key},
        {"saturation mode, white, H typed, field key", "currentcolor=16777215\r\nhsbrgb=4\r\n", hue, "type 4", field_key},
        {"hue mode, #3B6980, S typed, field clicked", "currentcolor=8415547\r\nhsbrgb=3\r\n", saturation, "key BackSpace type 5", field_click},
    };
    for (const row& r : rows) {
        open(r.ini);
        const HWND picker = GetDlgItem(pane, IDC_PICKER_FIELD), slider = GetDlgItem(pane, IDC_SLIDER);
        focus(r.typed);
        const std::wstring typed_before = text(r.typed);
        xdotool(r.keys);
        ASSERT_TRUE(wait_until([&] { return text(r.typed) != typed_before; })) << r.what;
        const std::wstring typed = text(r.typed);
        const COLORREF before = colour();
        auto hsb = [&] {
            return std::vector<int>{int(SendMessageW(picker, TSM_GETHUE, 0, 0)), int(SendMessageW(picker, TSM_GETSATURATION, 0, 0)),
                                    int(SendMessageW(picker, TSM_GETBRIGHTNESS, 0, 0))};
        };
        // A field stands for its number as it reads ("00" for 0).
        auto shown = [&] {
            return std::vector<int>{_wtoi(text(hue).c_str()), _wtoi(text(saturation).c_str()), _wtoi(text(brightness).c_str())};
        };
        const std::vector<int> held = hsb();
        const RECT f = screen_rect(picker), s = screen_rect(slider);
        const int sx = (s.left + s.right) / 2;
        switch (r.how) {
            case slider_drag: x_drag({sx, s.top + 40}, {sx, s.top + 120}); break;
            case slider_key: PostMessageW(slider, WM_KEYDOWN, VK_PRIOR, 0); break;
            case field_click: testing_support::x_click({f.left + 60, f.top + 50}); break;
            case field_key: PostMessageW(picker, WM_KEYDOWN, VK_PRIOR, 0); break;  // x and y at their largest
        }
        ASSERT_TRUE(wait_until([&] { return hsb() != held; })) << r.what << ": the move changed nothing";
        const bool same_colour = colour() == before;
        const bool followed = wait_until([&] { return shown() == hsb(); });
        EXPECT_TRUE(followed) << r.what << " (typed " << narrow(typed) << ", colour " << (same_colour ? "unchanged" : "changed")
                              << "): H " << narrow(text(hue)) << " S " << narrow(text(saturation)) << " B "
                              << narrow(text(brightness)) << ", the controls " << hsb()[0] << " " << hsb()[1] << " "
                              << hsb()[2];
        app->end_all();
    }
}

// Puts a text on the clipboard, for a paste into the program.
bool put_on_clipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool put = false;
    if (memory) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!put) GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}

// A paste into the HTML field of a whole colour in any Copy-as form (less
// blanks and line breaks around it) sets the colour, and the field shows
// its code in the chosen format, whichever way the paste comes.
TEST_F(colour_tab, PastedColourFormSetsTheColourAndTheFieldShowsItsCode) {
    enum class way { ctrl_v, shift_insert, wm_paste, edit_menu };
    const struct {
        const wchar_t* pasted;
        COLORREF colour;
        way how;
    } cases[] = {
        {L"#0A80FF", RGB(10, 128, 255), way::ctrl_v},
        {L"0a80ff", RGB(10, 128, 255), way::shift_insert},
        {L"rgb(10, 128, 255)", RGB(10, 128, 255), way::wm_paste},
        {L"rgb(100%, 0%, 50%)", RGB(255, 0, 128), way::ctrl_v},
        {L"hsl(120, 100%, 25%)", RGB(0, 128, 0), way::ctrl_v},
        {L"hsb(0, 100%, 100%)", RGB(255, 0, 0), way::ctrl_v},
        {L"cmyk(0%, 100%, 100%, 0%)", RGB(255, 0, 0), way::shift_insert},
        {L"10, 128, 255", RGB(10, 128, 255), way::ctrl_v},
        {L"0x4169E1", RGB(0x41, 0x69, 0xE1), way::wm_paste},
        {L"0.039, 0.502, 1.000", RGB(10, 128, 255), way::ctrl_v},
        {L"royalBLUE", RGB(0x41, 0x69, 0xE1), way::edit_menu},
        {L"  \t#0A80FF \r\n", RGB(10, 128, 255), way::ctrl_v},
    };
    for (const char* format : {"0", "3"}) {
        open(std::string("currentcolor=0\r\nhtmlformat=") + format + "\r\n");
        focus(html);
        for (const auto& c : cases) {
            SCOPED_TRACE(narrow(c.pasted));
            // From a grey none of the cases is, so that each paste shows.
            SendMessageW(controller, TSM_SETCOLOR, 0, LPARAM(RGB(0x33, 0x33, 0x33)));
            ASSERT_TRUE(wait_until([&] { return text(red) == L"51"; }));
            ASSERT_TRUE(put_on_x_clipboard(c.pasted));
            switch (c.how) {
                case way::ctrl_v: testing_support::press_keys({VK_CONTROL, 'V'}); break;
                case way::shift_insert: testing_support::press_keys({VK_SHIFT, VK_INSERT}); break;
                case way::wm_paste: PostMessageW(field_window(html), WM_PASTE, 0, 0); break;
                case way::edit_menu:
                    ASSERT_NE(testing_support::right_click_menu(field_window(html)), nullptr);
                    testing_support::press_keys({'P'});
                    break;
            }
            wchar_t code[8];
            swprintf(code, 8, std::string(format) == "0" ? L"#%02X%02X%02X" : L"%02x%02x%02x", GetRValue(c.colour),
                     GetGValue(c.colour), GetBValue(c.colour));
            EXPECT_TRUE(wait_until([&] { return colour() == c.colour && text(html) == code; }))
                << std::hex << colour() << " " << narrow(text(html));
        }
        app->end_all();
    }
}

// A paste that is no whole colour form follows the typing rules: a pair
// of digits over the selected pair, and text the field refuses changes
// nothing.
TEST_F(colour_tab, PasteOfNoColourFormFollowsTheTypingRules) {
    open("currentcolor=16744458\r\n");  // #0A80FF
    focus(html);
    ASSERT_TRUE(put_on_x_clipboard(L"FF"));
    SendMessageW(field_window(html), EM_SETSEL, 1, 3);
    testing_support::press_keys({VK_CONTROL, 'V'});
    EXPECT_TRUE(wait_until([&] { return text(html) == L"#FF80FF"; })) << narrow(text(html));
    EXPECT_TRUE(wait_until([&] { return colour() == RGB(255, 128, 255); }));
    for (const wchar_t* refused : {L"rgb(10, 128)", L"not a colour", L"CIELAB(54.8, 19.0, -70.8)"}) {
        SCOPED_TRACE(narrow(refused));
        ASSERT_TRUE(put_on_x_clipboard(refused));
        SendMessageW(field_window(html), EM_SETSEL, 0, -1);
        testing_support::press_keys({VK_CONTROL, 'V'});
        // The paste is handled once a key after it has moved the caret.
        testing_support::press_keys({VK_END});
        ASSERT_TRUE(wait_until([&] { return caret(html) == 7; }));
        EXPECT_EQ(text(html), L"#FF80FF");
        EXPECT_EQ(colour(), RGB(255, 128, 255));
    }
}

// A refused key or paste leaves the text, the selection and the caret's
// side of it as they were, as a standard edit does, and the next key lands
// where a standard edit puts it (G "0" selected, q refused, then 9 gave
// 90). The caret's side shows in where Shift+arrow moves the selection.
TEST_F(colour_tab, RefusedKeyLeavesTextSelectionAndCaretAsTheyWere) {
    open("currentcolor=8421504\r\n");
    ASSERT_TRUE(put_on_clipboard(L"9q"));
    const struct {
        int id;
        const wchar_t* text;
        int largest;  // -1: the HTML field
    } kinds[] = {{hue, L"123", 359}, {saturation, L"10", 100}, {brightness, L"100", 100}, {red, L"123", 255},
                 {green, L"0", 255}, {blue, L"12", 255},       {cyan, L"10", 100},        {magenta, L"100", 100},
                 {yellow, L"10", 100}, {black, L"10", 100},    {html, L"#A0B", -1}};
    // What a standard edit makes of a key over the selection, and whether
    // the field takes it as it is (a CMYK field rewrites "05" as "5").
    const auto put = [](const std::wstring& text, int a, int c, wchar_t key) {
        return text.substr(0, size_t(std::min(a, c))) + key + text.substr(size_t(std::max(a, c)));
    };
    const auto takes = [](const std::wstring& t, const std::wstring& before, int largest) {
        if (largest >= 0) return t.size() <= 3 && _wtoi(t.c_str()) <= largest && (t.size() == 1 || t[0] != L'0');
        // A longer code without '#' would get one put back.
        const bool hash = !t.empty() && t[0] == L'#';
        return t.find(L'#', 1) == std::wstring::npos && t.size() - hash <= 6 && (hash || t.size() <= before.size());
    };
    int row = 0;
    for (const auto& k : kinds) {
        focus(k.id);
        const HWND field = field_window(k.id);
        const std::wstring text = k.text;
        const int n = int(text.size());
        const int selections[][2] = {{0, 1}, {n / 2, std::min(n, n / 2 + 1)}, {n, n - 1}, {n, 0}, {0, 0}, {n / 2, n / 2}, {n, n}};
        for (const auto& sel : selections) {
            const int a = sel[0], c = sel[1], lo = std::min(a, c);
            const std::string what = std::to_string(k.id) + " \"" + narrow(text) + "\" selection " + std::to_string(a) + "," +
                                     std::to_string(c) + (row % 2 ? ", paste" : ", q");
            SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            ASSERT_TRUE(wait_until([&] { return this->text(k.id) == text; })) << what << ": " << narrow(this->text(k.id));
            SendMessageW(field, EM_SETSEL, WPARAM(a), LPARAM(c));
            xdotool(row++ % 2 ? "key ctrl+v" : "type q");
            // Shift+arrow moves the caret's end of the selection only.
            const bool right = c < n;
            const auto sel_is = [&](int from, int to) {
                DWORD s0 = 0, s1 = 0;
                SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&s0), reinterpret_cast<LPARAM>(&s1));
                return int(s0) == std::min(from, to) && int(s1) == std::max(from, to);
            };
            xdotool(right ? "key shift+Right" : "key shift+Left");
            EXPECT_TRUE(wait_until([&] { return sel_is(a, right ? c + 1 : c - 1); }, 2000)) << what << ": after the arrow";
            xdotool(right ? "key shift+Left" : "key shift+Right");
            EXPECT_TRUE(wait_until([&] { return sel_is(a, c); }, 2000)) << what << ": the selection";
            EXPECT_EQ(this->text(k.id), text) << what;
            // The next key a field takes lands as in a standard edit.
            for (const wchar_t key : std::wstring(L"5190")) {
                const std::wstring want = put(text, a, c, key);
                if (want == text || !takes(want, text, k.largest)) continue;
                xdotool(std::string("type ") + char(key));
                EXPECT_TRUE(wait_until([&] { return this->text(k.id) == want; }, 2000))
                    << what << ", then " << char(key) << ": \"" << narrow(this->text(k.id)) << "\", wanted \"" << narrow(want) << '"';
                EXPECT_TRUE(sel_is(lo + 1, lo + 1)) << what << ", then " << char(key);
                break;
            }
        }
    }
}

// The program's tooltip controls with at least the six field tools; the
// ruler tab's read-only bar and toolbar have some too.
struct tooltip_search {
    HWND owner;
    std::vector<HWND> found;
};
BOOL CALLBACK find_tooltips(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<tooltip_search*>(p);
    wchar_t name[32] = {};
    GetClassNameW(w, name, 32);
    // A popup made with a child as parent is owned by the child's top-level window.
    if (GetWindow(w, GW_OWNER) == s->owner && _wcsicmp(name, L"tooltips_class32") == 0 &&
        SendMessageW(w, TTM_GETTOOLCOUNT, 0, 0) >= 6)
        s->found.push_back(w);
    return TRUE;
}

std::wstring tool_text(DWORD pid, HWND tooltip, HWND tool);

// The bar's own: the one with a tool for its saturation field.
HWND tooltip_of(DWORD pid, HWND bar) {
    tooltip_search s = {GetAncestor(bar, GA_ROOT), {}};
    EnumWindows(find_tooltips, reinterpret_cast<LPARAM>(&s));
    for (HWND tip : s.found)
        if (!tool_text(pid, tip, GetDlgItem(bar, IDC_FIELD_SATURATION)).empty()) return tip;
    return nullptr;
}

std::wstring tool_text(DWORD pid, HWND tooltip, HWND tool) {
    constexpr size_t chars = 80;
    testing_support::remote_block block(pid, sizeof(TTTOOLINFOW) + chars * sizeof(wchar_t));
    if (!block.valid()) return L"<no memory>";
    TTTOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = tool;
    info.uId = CONTROLS_BAR_TOOL_ID;
    info.lpszText = reinterpret_cast<wchar_t*>(block.address() + sizeof(TTTOOLINFOW));
    std::vector<char> all(sizeof(TTTOOLINFOW) + chars * sizeof(wchar_t), 0);
    std::memcpy(all.data(), &info, sizeof info);
    block.write(all.data(), all.size());
    SendMessageW(tooltip, TTM_GETTEXTW, chars, block.address());
    block.read(all.data(), all.size());
    return reinterpret_cast<const wchar_t*>(all.data() + sizeof(TTTOOLINFOW));
}

TEST_F(colour_tab, CopyButtonTooltipFollowsTheCopyAction) {
    const struct {
        int copy_action;
        const wchar_t* text;  // none: the button is no tool
    } rows[] = {{0, L"Copy to Clipboard"}, {1, L"Copy to Clipboard and Hide"}, {2, L"Copy to Clipboard and Close"}, {3, nullptr}};
    for (const auto& r : rows) {
        open("copyaction=" + std::to_string(r.copy_action) + "\r\n");
        HWND tip = tooltip_of(pid, bar);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), r.text ? 7 : 6) << r.copy_action;
        if (r.text) {
            EXPECT_EQ(tool_text(pid, tip, GetDlgItem(bar, IDC_COPY_BUTTON)), r.text);
        }
        EXPECT_EQ(tool_text(pid, tip, field_window(saturation)), L"Saturation");
        app->end_all();
    }
}

TEST_F(colour_tab, ColourAndModeComeBackAtTheNextStart) {
    open("currentcolor=3381759\r\nhsbrgb=2\r\n");
    EXPECT_EQ(colour(), COLORREF(3381759));
    EXPECT_EQ(SendMessageW(GetDlgItem(pane, IDC_MODE_BLUE), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(controller, TSM_GETMODE, 0, 0), MODE_BLUE | MODE_INVERTED);
    // Dragging in the picker field rewrites the fields and the saved colour.
    HWND picker = GetDlgItem(pane, IDC_PICKER_FIELD);
    const RECT f = screen_rect(picker);
    x_drag({f.left + 30, f.top + 40}, {f.left + 200, f.top + 100});
    ASSERT_TRUE(wait_until([&] { return colour() != COLORREF(3381759); }));
    const COLORREF dragged = colour();
    ASSERT_TRUE(wait_until([&] { return text(red) == std::to_wstring(GetRValue(dragged)); }));
    EXPECT_EQ(text(green), std::to_wstring(GetGValue(dragged)));
    EXPECT_EQ(text(blue), L"51");
    // The slider shows blue here: dragging it rewrites the blue field.
    const RECT s = screen_rect(GetDlgItem(pane, IDC_SLIDER));
    const int sx = (s.left + s.right) / 2;
    x_drag({sx, s.top + 30}, {sx, s.top + 60});
    ASSERT_TRUE(wait_until([&] { return text(blue) != L"51"; }));
    EXPECT_EQ(text(blue), std::to_wstring(GetBValue(colour())));
    const COLORREF dragged_twice = colour();
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"currentcolor"), std::to_wstring(dragged_twice));
    EXPECT_EQ(app->ini_value(L"hsbrgb"), L"2");
}

TEST_F(colour_tab, AModeOutOfRangeChecksSaturationAndShowsIt) {
    open("hsbrgb=9\r\n");
    EXPECT_EQ(SendMessageW(GetDlgItem(pane, IDC_MODE_SATURATION), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The click on "S:" that checks it applies its own mode after the stored one.
    EXPECT_EQ(SendMessageW(controller, TSM_GETMODE, 0, 0), MODE_SATURATION | MODE_INVERTED);
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"hsbrgb"), L"4");
}

TEST_F(colour_tab, ChildrenStandWhereTheLayoutPutsThem) {
    open();
    struct place {
        HWND parent;
        int id;
        const wchar_t* class_name;
        int x, y, width, height;
    };
    const place places[] = {
        {pane, IDC_PICKER_FIELD, L"tessel_picker", 4, 4, 258, 258},
        {pane, IDC_SLIDER, L"tessel_slider", 268, 0, 74, 266},
        {pane, IDC_WELL, L"tessel_well", 347, 3, 100, 62},
        {pane, IDC_CONTROLLER, L"tessel_controller", 435, 3, 10, 10},
        {pane, IDC_HIDE, L"Button", 459, 4, 85, 60},
        {pane, IDC_MODE_HUE, L"Button", 346, 77, 30, 20},
        {pane, IDC_MODE_SATURATION, L"Button", 346, 102, 30, 20},
        {pane, IDC_MODE_BRIGHTNESS, L"Button", 346, 127, 30, 20},
        {pane, IDC_MODE_RED, L"Button", 346, 160, 30, 20},
        {pane, IDC_MODE_GREEN, L"Button", 346, 185, 30, 20},
        {pane, IDC_MODE_BLUE, L"Button", 346, 210, 30, 20},
        {pane, IDC_HTML_LABEL, L"Static", 346, 245, 33, 16},
        {bar, IDC_FIELD_HUE, L"Edit", 0, 0, 43, 20},
        {bar, IDC_FIELD_SATURATION, L"Edit", 0, 25, 43, 20},
        {bar, IDC_FIELD_BRIGHTNESS, L"Edit", 0, 50, 43, 20},
        {bar, IDC_FIELD_RED, L"Edit", 0, 83, 43, 20},
        {bar, IDC_FIELD_GREEN, L"Edit", 0, 108, 43, 20},
        {bar, IDC_FIELD_BLUE, L"Edit", 0, 133, 43, 20},
        {bar, IDC_FIELD_CYAN, L"Edit", 100, 58, 43, 20},
        {bar, IDC_FIELD_MAGENTA, L"Edit", 100, 83, 43, 20},
        {bar, IDC_FIELD_YELLOW, L"Edit", 100, 108, 43, 20},
        {bar, IDC_FIELD_BLACK, L"Edit", 100, 133, 43, 20},
        {bar, IDC_FIELD_HTML, L"Edit", 0, 165, 70, 20},
        {bar, IDC_COPY_BUTTON, L"ToolbarWindow32", 71, 165, 20, 20},
        {bar, IDC_LABEL_FIRST, L"Static", 48, 3, 17, 16},
        {bar, IDC_LABEL_FIRST + 3, L"Static", 81, 61, 14, 16},
        {bar, IDC_LABEL_FIRST + 5, L"Static", 80, 86, 14, 16},
        {bar, IDC_LABEL_LAST, L"Static", 148, 136, 17, 16},
    };
    for (const place& p : places) {
        HWND child = GetDlgItem(p.parent, p.id);
        ASSERT_NE(child, nullptr) << p.id;
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        EXPECT_EQ(_wcsicmp(name, p.class_name), 0) << p.id;
        RECT r = screen_rect(child);
        MapWindowPoints(nullptr, p.parent, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, p.x) << p.id;
        EXPECT_EQ(r.top, p.y) << p.id;
        EXPECT_EQ(r.right - r.left, p.width) << p.id;
        EXPECT_EQ(r.bottom - r.top, p.height) << p.id;
    }
    RECT r = screen_rect(pane);
    MapWindowPoints(nullptr, tabs(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.top, 29);
    RECT b = screen_rect(bar);
    MapWindowPoints(nullptr, pane, reinterpret_cast<POINT*>(&b), 2);
    EXPECT_EQ(b.left, 383);
    EXPECT_EQ(b.top, 77);
    EXPECT_EQ(b.right - b.left, 161);
    EXPECT_EQ(b.bottom - b.top, 185);
}

}  // namespace
