// The main window made inside the test process: its menus, children,
// commands, tab marks, separator line and clipboard output. Its settings
// file is corvo.ini beside this test program, written fresh by each test.
#include "app_runner.h"
#include "clipboard_holder.h"
#include "host_window.h"
#include "wait.h"

#include "app/clipboard.h"
#include "app/html_help.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/tab_set.h"
#include "ui/creation_error.h"
#include "ui/window_object.h"
#include "ui/winexception.h"
#include "res/resource_ids.h"
#include "ui/pane_messages.h"

#include <commctrl.h>
#include <htmlhelp.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using corvelle::main_window;
using testing_support::build_folder;
using testing_support::wait_until;

// The folder is put in front because the private-profile functions look for a bare file name in
// the Windows directory, not beside the program.
std::wstring ini_path() { return build_folder() + L"\\corvo.ini"; }

// The colour tab's controls are tessel.dll's classes, registered when it
// loads, as at start-up. A window of our own keeps Wine's desktop process
// for the whole run: one still ending after the previous test program
// can refuse the first windows of this one.
class loaded_library : public testing::Environment {
    void SetUp() override {
        ASSERT_NE(module_ = LoadLibraryW(L"tessel.dll"), nullptr);
        // Each try overwrites keep_, so it holds the window that was finally made. The window is a
        // popup without WS_VISIBLE and never shows on the screen.
        ASSERT_TRUE(wait_until([&] {
            return (keep_ = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)) != nullptr;
        }));
    }
    void TearDown() override {
        DestroyWindow(keep_);
        FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
    HWND keep_ = nullptr;
};
// Initialising a namespace-scope variable registers the environment before main runs, which is
// early enough for RUN_ALL_TESTS. GoogleTest takes ownership of the object and deletes it, so
// nothing here may.
testing::Environment* const library = testing::AddGlobalTestEnvironment(new loaded_library);

// Reads one key of [common] as text. The default "<missing>" keeps an absent key apart from one
// stored with an empty value; a value longer than 63 characters would be cut.
std::wstring ini_value(const wchar_t* key) {
    // With section, key and string all null, the call asks the system to write out its cached copy
    // of the file, so the read below does not depend on that cache.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini_path().c_str());
    wchar_t value[64];
    GetPrivateProfileStringW(L"common", key, L"<missing>", value, 64, ini_path().c_str());
    return value;
}

class main_window_test : public testing::Test {
protected:
    // Set by open and not cleared when a test destroys or closes the window, which is why TearDown
    // asks IsWindow before destroying it.
    HWND main = nullptr;

    void SetUp() override { DeleteFileW(ini_path().c_str()); }
    // The file is deleted last, after the window is gone and the pending messages are handled, so
    // that anything written on the way out is removed too.
    void TearDown() override {
        if (main && IsWindow(main)) DestroyWindow(main);
        testing_support::pump_messages();
        DeleteFileW(ini_path().c_str());
    }

    // The window as start-up makes it, with this settings file.
    HWND open(const std::string& ini = "") {
        if (!ini.empty()) {
            FILE* f = _wfopen(ini_path().c_str(), L"wb");
            std::fwrite(ini.data(), 1, ini.size(), f);
            std::fclose(f);
        }
        corvelle::window_record r =
            corvelle::window_record::make(corvelle::main_window_proc, corvelle::main_window_class, GetModuleHandleW(nullptr));
        r.window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        r.title = corvelle::main_window_title;
        r.ex_style = WS_EX_STATICEDGE;
        r.style = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
        r.x = 100;
        r.y = 100;
        r.width = window_width();
        r.height = window_height();
        r.create_param = &start;
        r.register_class();
        main = r.create();
        UpdateWindow(main);
        return main;
    }

    // A fixed 576 plus the border and the edge on both sides: with a border of 1 and an edge of 2
    // this is 576 + 2 * 3 = 582.
    static int window_width() { return 576 + 2 * (GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXEDGE)); }
    // The height asked for at creation, before the window grows for its status bar. With a caption
    // button and a menu of 18 each, a border of 1 and an edge of 2 it is 318 + 18 + 18 + 6 = 360.
    static int window_height() {
        return 318 + GetSystemMetrics(SM_CYSIZE) + GetSystemMetrics(SM_CYMENUSIZE) +
               2 * (GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYEDGE));
    }

    main_window& state() { return *corvelle::main_window_state(main); }
    HWND tabs() { return GetDlgItem(main, corvelle::IDC_MAINTAB); }
    HWND status() { return GetDlgItem(main, corvelle::IDC_STATUSBAR); }
    int selected_tab() { return int(SendMessageW(tabs(), TCM_GETCURSEL, 0, 0)); }
    HMENU view_menu() { return GetSubMenu(GetMenu(main), 2); }
    bool marked(UINT command) { return (GetMenuState(view_menu(), command, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    // Which View item carries the mark: 0 for none.
    UINT mark() { return marked(IDM_VIEW_RULER) ? IDM_VIEW_RULER : marked(IDM_VIEW_PICKER) ? IDM_VIEW_PICKER : 0; }
    void command(int id, int code) { SendMessageW(main, WM_COMMAND, MAKEWPARAM(id, code), 0); }

    corvelle::main_window_start start;
};

// The text comes back with its "&" marks, so the expected strings carry them too. The buffer
// starts zeroed, so an item without text gives an empty string.
std::wstring menu_text(HMENU menu, int position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, UINT(position), text, 128, MF_BYPOSITION);
    return text;
}

// The type is asked for by position (the TRUE argument), since separators have no useful
// identifier. The structure starts zeroed, so a failed query reads as "not a separator".
bool is_separator(HMENU menu, int position) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(menu, UINT(position), TRUE, &info);
    return (info.fType & MFT_SEPARATOR) != 0;
}

// Compares the menu bar with a table by position, so a changed order fails as well as a changed
// text or identifier.
TEST_F(main_window_test, MenuBarHoldsTheFourMenusWithTheirItemsAndIdentifiers) {
    open();
    struct item { UINT id; const wchar_t* text; };  // id 0: separator
    struct popup { const wchar_t* text; std::vector<item> items; };
    const popup expected[] = {
        {L"&File", {{IDM_EXIT, L"E&xit"}}},
        {L"&Edit", {{IDM_OPTIONS, L"&Options..."}}},
        {L"&View", {{IDM_VIEW_RULER, L"Capture and Ruler"}, {IDM_VIEW_PICKER, L"Color Picker"}}},
        {L"&Help",
         {{IDM_HELP, L"&Help..."}, {IDM_HOMEPAGE, L"&Visit Corvelle Home..."}, {0, nullptr}, {IDM_ABOUT, L"&About..."}}},
    };
    HMENU bar = GetMenu(main);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(menu_text(bar, p), expected[p].text);
        HMENU sub = GetSubMenu(bar, p);
        ASSERT_NE(sub, nullptr) << p;
        // The counts must agree before the items are compared by position; with one item too few
        // or too many the following comparisons would all be out of step.
        ASSERT_EQ(GetMenuItemCount(sub), int(expected[p].items.size())) << p;
        for (int i = 0; i < int(expected[p].items.size()); ++i) {
            const item& e = expected[p].items[size_t(i)];
            // A null text in the table stands for a separator, which has neither identifier nor
            // text to compare.
            if (!e.text) {
                EXPECT_TRUE(is_separator(sub, i)) << p << "/" << i;
                continue;
            }
            EXPECT_EQ(GetMenuItemID(sub, i), e.id) << p << "/" << i;
            EXPECT_EQ(menu_text(sub, i), e.text) << p << "/" << i;
        }
    }
}

TEST_F(main_window_test, TabControlAndStatusBarHaveTheirClassesStylesAndPlaces) {
    open();
    ASSERT_NE(tabs(), nullptr);
    ASSERT_NE(status(), nullptr);
    EXPECT_EQ(testing_support::class_of(tabs()), L"SysTabControl32");
    EXPECT_EQ(DWORD(GetWindowLongW(tabs(), GWL_STYLE)), 0x56008008u);
    EXPECT_TRUE(GetWindowLongW(tabs(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    RECT t = {};
    GetWindowRect(tabs(), &t);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&t), 2);
    RECT client = {};
    GetClientRect(main, &client);
    EXPECT_EQ(t.left, 5);
    EXPECT_EQ(t.top, 7);
    EXPECT_EQ(t.right - t.left, client.right - 10);
    // The client height was taken before the menu was attached.
    const int status_height = [&] { RECT s; GetClientRect(status(), &s); return int(s.bottom); }();
    const int client_before_menu = client.bottom - status_height + GetSystemMetrics(SM_CYMENUSIZE);
    EXPECT_NEAR(t.bottom - t.top, client_before_menu - GetSystemMetrics(SM_CYMENUSIZE) - 12, 1);

    EXPECT_EQ(testing_support::class_of(status()), L"msctls_statusbar32");
    EXPECT_EQ(DWORD(GetWindowLongW(status(), GWL_STYLE)) & 0xFFFF000Fu, 0x50000003u);
    EXPECT_EQ(testing_support::window_text(status()), L"");
    // Docked at the bottom of the grown window.
    RECT s = {};
    GetWindowRect(status(), &s);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&s), 2);
    EXPECT_EQ(s.bottom, client.bottom);
    RECT frame = {};
    GetWindowRect(main, &frame);
    EXPECT_EQ(frame.bottom - frame.top, window_height() + status_height);
    EXPECT_EQ(frame.right - frame.left, window_width());

    const HGDIOBJ gui_font = GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(tabs(), WM_GETFONT, 0, 0)), gui_font);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(status(), WM_GETFONT, 0, 0)), gui_font);

    ASSERT_EQ(SendMessageW(tabs(), TCM_GETITEMCOUNT, 0, 0), 2);
    const wchar_t* names[] = {L"Eyedropper and Pixel Ruler", L"Color Picker"};
    for (int i = 0; i < 2; ++i) {
        wchar_t text[64] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tabs(), TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, names[i]);
    }
    EXPECT_EQ(state().settings.tabcount, 2);
    EXPECT_EQ(state().tabs.state->count, 2);
    EXPECT_EQ(state().tabs.state->control_id, corvelle::IDC_MAINTAB);
}

// Compares three things that can differ: the control's own selection, the tab set's `current` and
// the View mark. A tab control selects its first inserted item by itself, so a refused index still
// shows tab 0.
TEST_F(main_window_test, StoredTabIndexSelectsTheTabAndItsViewMark) {
    struct row { const char* ini; int tab, current; UINT mark; };
    // The row with the empty string has to come first: open("") does not remove a file, so after
    // another row it would start from that row's index.
    const row rows[] = {
        {"", 0, 0, IDM_VIEW_RULER},
        {"[common]\r\ntabindex=1\r\n", 1, 1, IDM_VIEW_PICKER},
        // Refused: nothing selected by the program, no mark, 5 kept.
        {"[common]\r\ntabindex=5\r\n", 0, 0, 0},
        // Selected, which leaves no tab selected, but no pane is named.
        {"[common]\r\ntabindex=-1\r\n", -1, -1, 0},
    };
    for (const row& r : rows) {
        open(r.ini);
        EXPECT_EQ(selected_tab(), r.tab) << r.ini;
        EXPECT_EQ(state().tabs.state->current, r.current) << r.ini;
        EXPECT_EQ(mark(), r.mark) << r.ini;
        DestroyWindow(main);
    }
}

// Menu commands act only with code 0, tab accelerators only with code 1;
// every accelerator sets the mark from the tab index again.
TEST_F(main_window_test, CommandsSwitchTabsWithTheWrapRuleAndTheirCode) {
    struct row { const char* name; int start; int id, code; int tab; UINT mark; };
    // There are two tabs, 0 and 1. Going forward from 1 gives 2, past the end, and wraps to 0;
    // going back from 0 gives -1 and wraps to 1. The rows with the wrong code expect the starting
    // tab unchanged.
    const row rows[] = {
        {"Ctrl+Tab", 0, IDA_NEXT_TAB, 1, 1, IDM_VIEW_PICKER},
        {"Ctrl+Tab wraps", 1, IDA_NEXT_TAB, 1, 0, IDM_VIEW_RULER},
        {"Ctrl+Shift+Tab wraps", 0, IDA_PREV_TAB, 1, 1, IDM_VIEW_PICKER},
        {"Ctrl+Shift+Tab", 1, IDA_PREV_TAB, 1, 0, IDM_VIEW_RULER},
        {"Ctrl+F1", 1, IDA_CTRL_F1, 1, 1, IDM_VIEW_PICKER},
        {"next tab as a menu code", 0, IDA_NEXT_TAB, 0, 0, IDM_VIEW_RULER},
        {"View picker", 0, IDM_VIEW_PICKER, 0, 1, IDM_VIEW_PICKER},
        {"View ruler", 1, IDM_VIEW_RULER, 0, 0, IDM_VIEW_RULER},
        {"View picker as an accelerator code", 0, IDM_VIEW_PICKER, 1, 0, IDM_VIEW_RULER},
    };
    for (const row& r : rows) {
        // The starting tab is set through the settings file, so each row begins with selection,
        // index and mark already in step.
        open("[common]\r\ntabindex=" + std::to_string(r.start) + "\r\n");
        command(r.id, r.code);
        EXPECT_EQ(selected_tab(), r.tab) << r.name;
        EXPECT_EQ(state().settings.tabindex, r.tab) << r.name;
        EXPECT_EQ(state().tabs.state->current, r.tab) << r.name;
        EXPECT_EQ(mark(), r.mark) << r.name;
        DestroyWindow(main);
    }
}

// Tab and Shift+Tab walk the controls the way IsDialogMessage does; the
// other tab's pane is parked out of sight but stays visible and enabled,
// and none of its controls may take the focus.
TEST_F(main_window_test, TabNeverMovesTheFocusIntoTheParkedPane) {
    for (int start_tab : {0, 1}) {
        open("[common]\r\ntabindex=" + std::to_string(start_tab) + "\r\n");
        for (int tab : {start_tab, 1 - start_tab, start_tab}) {
            if (selected_tab() != tab) command(IDA_NEXT_TAB, 1);
            ASSERT_EQ(selected_tab(), tab);
            const HWND shown = FindWindowExW(tabs(), nullptr, tab == 0 ? L"class_cruler" : L"class_cpicker", nullptr);
            const HWND parked = FindWindowExW(tabs(), nullptr, tab == 0 ? L"class_cpicker" : L"class_cruler", nullptr);
            ASSERT_TRUE(shown && parked);
            for (BOOL backwards : {FALSE, TRUE}) {
                // From the first control Tab reaches, either way round.
                HWND at = GetNextDlgTabItem(main, nullptr, FALSE);
                int reached_shown = 0;
                for (int step = 0; at && step < 60; ++step, at = GetNextDlgTabItem(main, at, backwards)) {
                    EXPECT_FALSE(IsChild(parked, at)) << "tab " << tab << ", step " << step;
                    reached_shown += IsChild(shown, at) ? 1 : 0;
                }
                EXPECT_GT(reached_shown, 0) << "tab " << tab << ": the shown pane's controls are reached";
            }
        }
        DestroyWindow(main);
    }
}

TEST_F(main_window_test, RefusedTabIndexIsPutRightByTheFirstTabCommand) {
    open("[common]\r\ntabindex=5\r\n");
    // Ctrl+F1 leaves the index alone and sets the mark again from it; 5 names no pane, so there is
    // still no mark.
    command(IDA_CTRL_F1, 1);
    EXPECT_EQ(mark(), 0u);
    EXPECT_EQ(state().settings.tabindex, 5);
    command(IDA_NEXT_TAB, 1);  // 6 wraps to the first tab
    EXPECT_EQ(selected_tab(), 0);
    EXPECT_EQ(state().settings.tabindex, 0);
    EXPECT_EQ(mark(), UINT(IDM_VIEW_RULER));

    DestroyWindow(main);
    // The largest int: adding one before comparing with the tab count would overflow. The expected
    // result is the same wrap to 0 as from 5, and the step back from there wraps to 1.
    open("[common]\r\ntabindex=2147483647\r\n");
    command(IDA_NEXT_TAB, 1);  // no overflow past the int range
    EXPECT_EQ(state().settings.tabindex, 0);
    command(IDA_PREV_TAB, 1);
    EXPECT_EQ(state().settings.tabindex, 1);
}

TEST_F(main_window_test, TabChangeNotificationKeepsIndexAndMarkInStep) {
    open();
    // TCM_SETCURSEL changes the selection without sending TCN_SELCHANGE, so the test sends the
    // notification itself, as the control would after a user's click.
    SendMessageW(tabs(), TCM_SETCURSEL, 1, 0);
    NMHDR header = {tabs(), UINT_PTR(corvelle::IDC_MAINTAB), UINT(TCN_SELCHANGE)};
    SendMessageW(main, WM_NOTIFY, corvelle::IDC_MAINTAB, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(state().settings.tabindex, 1);
    EXPECT_EQ(state().tabs.state->current, 1);
    EXPECT_EQ(mark(), UINT(IDM_VIEW_PICKER));
    // The same code from another control is not a tab change.
    SendMessageW(tabs(), TCM_SETCURSEL, 0, 0);
    NMHDR other = {status(), UINT_PTR(corvelle::IDC_STATUSBAR), UINT(TCN_SELCHANGE)};
    SendMessageW(main, WM_NOTIFY, corvelle::IDC_STATUSBAR, reinterpret_cast<LPARAM>(&other));
    // The control now shows tab 0, so an index still at 1 proves that the notification was ignored
    // because of its sender.
    EXPECT_EQ(state().settings.tabindex, 1);
}

TEST_F(main_window_test, MovesAreRecordedClampedToTheScreen) {
    open();
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    RECT frame = {};
    GetWindowRect(main, &frame);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    struct row { int x, y, recorded_x, recorded_y; };
    // Each row gives a position and what should be recorded, kept between 0 and the screen size
    // less the window size. On a screen 1024 wide a window of 582 is put at 1024 - 291 = 733 and
    // recorded at 1024 - 582 = 442; -50 is recorded as 0.
    const row rows[] = {
        {120, 80, 120, 80},
        {cx - w / 2, 40, cx - w, 40},
        {30, cy - h / 3, 30, cy - h},
        {-50, -20, 0, 0},
    };
    for (const row& r : rows) {
        // SetWindowPos delivers the move message before it returns, so the record can be read at
        // once. Only the record is checked, not where the window stands.
        SetWindowPos(main, nullptr, r.x, r.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(state().settings.x_pos, r.recorded_x) << r.x << "," << r.y;
        EXPECT_EQ(state().settings.y_pos, r.recorded_y) << r.x << "," << r.y;
    }
    ShowWindow(main, SW_MINIMIZE);  // parked wherever the system parks it
    // The last row left 0, 0 in the record, and minimising must not put the parking position
    // there.
    EXPECT_EQ(state().settings.x_pos, 0);
    EXPECT_EQ(state().settings.y_pos, 0);
}

TEST_F(main_window_test, SeparatorLineRunsAlongTheTopOfTheClientArea) {
    open();
    SetForegroundWindow(main);
    // Erases and repaints the window and its children before returning, so the pixels read next
    // are complete.
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const testing_support::pixel_grid pixels = testing_support::read_window_pixels(main);
    // Stops here on a window too narrow for the columns sampled below.
    ASSERT_GT(pixels.width, 10);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                   face = GetSysColor(COLOR_BTNFACE);
    // The first, second, middle and last columns are sampled, so a line that starts late or stops
    // before the right edge fails.
    for (int x : {0, 1, pixels.width / 2, pixels.width - 1}) {
        EXPECT_EQ(pixels.at(x, 0), shadow) << x;
        EXPECT_EQ(pixels.at(x, 1), light) << x;
        EXPECT_EQ(pixels.at(x, 3), face) << x;  // above the tab control (y 7)
    }
}

TEST_F(main_window_test, ExitCommandAndCloseEndTheWindowAndSaveTheSettings) {
    struct row { const char* name; UINT message; WPARAM wparam; };
    const row rows[] = {
        {"File Exit", WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0)},
        {"close box", WM_SYSCOMMAND, SC_CLOSE},
        {"WM_CLOSE", WM_CLOSE, 0},
    };
    for (const row& r : rows) {
        open("[common]\r\ntabindex=1\r\nhtmlformat=3\r\n");
        // Moves from the stored tab 1 to tab 0, so a saved "0" can only come from the running
        // window's state and not from the file it started with. htmlformat is not touched and must
        // come through as 3.
        command(IDM_VIEW_RULER, 0);
        SendMessageW(main, r.message, r.wparam, 0);
        EXPECT_FALSE(IsWindow(main)) << r.name;
        EXPECT_EQ(ini_value(L"tabindex"), L"0") << r.name;
        EXPECT_EQ(ini_value(L"htmlformat"), L"3") << r.name;
        EXPECT_EQ(ini_value(L"x_pos"), L"100") << r.name;
        // A menu Exit arriving as an accelerator code does nothing.
        open();
        // The window opened just before this started from the file the close had saved, since open
        // was given no settings.
        command(IDM_EXIT, 1);
        EXPECT_TRUE(IsWindow(main)) << r.name;
        DestroyWindow(main);
        DeleteFileW(ini_path().c_str());
    }
}

// The panes' settings handed as two addresses: the four after hsbrgb and
// the one after copyaction are the record's, each with its own key, and a
// pane's change through them is what the file gets at exit.
TEST_F(main_window_test, PaneSettingsAreReachedFromTheTwoHandedAddresses) {
    // Five different values, so that a field reached under the wrong key shows up as a wrong
    // number.
    open("[common]\r\nhsbrgb=11\r\nhtmlformat=12\r\ncurrentcolor=13\r\ncopyaction=14\r\ndefzoom=15\r\n");
    const corvelle::tab_state& block = *state().tabs.state;
    const wchar_t* keys[] = {L"hsbrgb", L"htmlformat", L"currentcolor", L"copyaction", L"defzoom"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(block.hsbrgb[i], 11 + i) << i;
    // defzoom is reached by both addresses: as hsbrgb[4] and as copyaction[1]. Both must read 15.
    EXPECT_EQ(block.copyaction[1], 15);
    EXPECT_EQ(block.default_zoom, 15);
    for (int i = 0; i < 5; ++i) block.hsbrgb[i] = 20 + i;
    // Overwrites the 24 that the loop has just put in the same field through hsbrgb[4]. The file
    // must therefore end with 20 to 23 for the first four keys and 30 for defzoom.
    block.copyaction[1] = 30;
    SendMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(main));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ini_value(keys[i]), std::to_wstring(i == 4 ? 30 : 20 + i)) << keys[i];
}

// A message no window answers, thrown at by the frame's test seam.
constexpr UINT throw_message = WM_APP + 0x123;
HWND throw_at = nullptr;
int thrown = 0;
void throw_for_the_test(HWND window, UINT message) {
    if (window != throw_at || message != throw_message) return;
    ++thrown;
    throw std::runtime_error("thrown by the test");
}

BOOL CALLBACK collect_window(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// Every window of this thread, top-level ones and their descendants.
std::vector<HWND> windows_of_this_thread() {
    std::vector<HWND> top, all;
    EnumThreadWindows(GetCurrentThreadId(), collect_window, reinterpret_cast<LPARAM>(&top));
    for (HWND w : top) {
        all.push_back(w);
        EnumChildWindows(w, collect_window, reinterpret_cast<LPARAM>(&all));
    }
    return all;
}

// Every window class of the program is on the one frame: an error thrown
// from a handler stops there, the window goes on working, and the program
// still closes cleanly.
TEST_F(main_window_test, AnErrorThrownInAnyWindowStopsAtTheFrame) {
    open();
    testing_support::pump_messages();
    // The view's full-screen toolbar and the overlay exist from the start.
    const std::set<std::wstring> classes = {
        L"cv_winclass",          L"SysTabControl32", L"class_cpicker", L"class_cruler",
        L"class_\u0441controlsbar", L"class_ruler",     L"class_prtoolbar", L"class_fsrulertoolbar",
        L"class_cvwell",         L"mon",             L"Edit",          L"ToolbarWindow32"};
    std::set<std::wstring> reached;
    corvelle::window_object::fault_hook = throw_for_the_test;
    for (HWND w : windows_of_this_thread()) {
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        if (!classes.count(name) || reached.count(name)) continue;
        throw_at = w;
        const int before = thrown;
        EXPECT_EQ(SendMessageW(w, throw_message, 0, 0), 0) << name;
        if (thrown == before) continue;  // a window of that class not on the frame
        reached.insert(name);
        EXPECT_TRUE(IsWindow(w)) << name;
        EXPECT_GE(SendMessageW(w, WM_GETTEXTLENGTH, 0, 0), 0) << name << " still answers";
    }
    corvelle::window_object::fault_hook = nullptr;
    EXPECT_EQ(reached, classes);
    // Painted and closed as usual afterwards.
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main));
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program would end";
    EXPECT_NE(ini_value(L"tabindex"), L"<missing>") << "the settings were saved";
}

// The help viewer is not loaded at start; the first help request loads it
// from the system's folder.
TEST(html_help, TheViewerIsLoadedFromTheSystemFolderOnFirstUse) {
    ASSERT_EQ(GetModuleHandleW(L"hhctrl.ocx"), nullptr);
    corvelle::html_help(nullptr, nullptr, HH_CLOSE_ALL, 0);
    HMODULE viewer = GetModuleHandleW(L"hhctrl.ocx");
    ASSERT_NE(viewer, nullptr);
    wchar_t system[MAX_PATH] = {}, loaded[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    GetModuleFileNameW(viewer, loaded, MAX_PATH);
    EXPECT_EQ(_wcsnicmp(loaded, system, wcslen(system)), 0) << std::wstring(loaded).c_str();
}

// Stands in for the pane container: it fails while making the panes.
LPARAM block_received = 0;

class failing_container : public corvelle::window_object {
    LRESULT on_message(UINT m, WPARAM wp, LPARAM lp) override {
        if (m == corvelle::MSG_CREATE_PANES) {
            return corvelle::guarded<LRESULT>(0, [&]() -> LRESULT {
                block_received = lp;
                throw corvelle::winexception{int(ERROR_NOT_ENOUGH_MEMORY), L"Pane"};
            });
        }
        return pass_on(m, wp, lp);
    }
};

TEST(tab_set, ErrorWhileThePanesAreMadeReachesTheInstaller) {
    testing_support::host_window host(600, 400);
    corvelle::settings_record settings;
    corvelle::tab_set tabs;
    tabs.create(host.hwnd(), GetModuleHandleW(nullptr), settings, 580, 360);
    try {
        tabs.install_panes(std::make_unique<failing_container>());
        ADD_FAILURE() << "the container's error did not reach install_panes";
    } catch (const corvelle::winexception& e) {
        EXPECT_EQ(e.code, int(ERROR_NOT_ENOUGH_MEMORY));
        EXPECT_STREQ(e.text, L"Pane");
    }
    EXPECT_EQ(block_received, reinterpret_cast<LPARAM>(tabs.state.get()));
    // Still a working tab control behind the container.
    tabs.insert_tab(L"Tab");
    EXPECT_EQ(SendMessageW(tabs.control.window, TCM_GETITEMCOUNT, 0, 0), 1);
}

// The clipboard must be open when this is called. The handle stays the clipboard's property and is
// not freed here. GlobalSize may be larger than the text, so the callers cut at the first null.
std::string clipboard_bytes(UINT format) {
    std::string bytes;
    HANDLE data = GetClipboardData(format);
    if (!data) return "<none>";
    const char* p = static_cast<const char*>(GlobalLock(data));
    const size_t size = GlobalSize(data);
    if (p) bytes.assign(p, size);
    GlobalUnlock(data);
    return bytes;
}

// Without a null in the data, find gives npos and substr keeps everything.
std::string narrow_text(UINT format) {
    const std::string b = clipboard_bytes(format);
    return b.substr(0, b.find('\0'));
}

std::wstring wide_text() {
    const std::string b = clipboard_bytes(CF_UNICODETEXT);
    std::wstring w(reinterpret_cast<const wchar_t*>(b.data()), b.size() / sizeof(wchar_t));
    return w.substr(0, w.find(L'\0'));
}

TEST_F(main_window_test, CopiedTextIsOnTheClipboardInThreeFormsOwnedByTheMainWindow) {
    open();
    struct row { const wchar_t* text; const char* ansi; };
    const row rows[] = {
        {L"#1A2B3C", "#1A2B3C"},
        {L"ffcc00", "ffcc00"},
        {L"", ""},
        // A character the ANSI code page lacks arrives as its replacement
        // in every form.
        {L"\x4e00" L"12", nullptr},
    };
    for (const row& r : rows) {
        SendMessageW(main, corvelle::MSG_COPY_TEXT, 0, reinterpret_cast<LPARAM>(r.text));
        ASSERT_TRUE(OpenClipboard(nullptr));
        // Opening the clipboard with no window does not change its owner, which is still the
        // window that last emptied it.
        EXPECT_EQ(GetClipboardOwner(), main);
        const std::string ansi = narrow_text(CF_TEXT);
        // A null `ansi` marks the row whose replacement depends on the code page. There the test
        // asks only that 0x4E, the high byte of U+4E00, did not come through as a character.
        if (r.ansi) EXPECT_EQ(ansi, r.ansi);
        else EXPECT_EQ(ansi.find('\x4e'), std::string::npos);
        wchar_t back[64] = {};
        MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, ansi.c_str(), -1, back, 64);
        // The Unicode form is compared with the ANSI text widened again, not with the text that
        // was sent, since a replaced character has to be the same in every form.
        EXPECT_EQ(wide_text(), back);
        char oem[64] = {};
        CharToOemBuffA(ansi.c_str(), oem, DWORD(ansi.size() + 1));
        EXPECT_EQ(narrow_text(CF_OEMTEXT), oem);
        // Closed before the next row, or the main window could not open the clipboard for its next
        // copy.
        CloseClipboard();
    }
    EXPECT_TRUE(IsWindow(main));
    EXPECT_FALSE(IsIconic(main));
}

TEST_F(main_window_test, AfterCopyActionFollowsCopyaction) {
    struct row { int copyaction; bool iconic, closed; };
    // 0 leaves the window as it is, 1 minimises it and 2 closes it; 7 stands for a value outside
    // these and must act like 0.
    for (const row& r : {row{0, false, false}, row{1, true, false}, row{2, false, true}, row{7, false, false}}) {
        open("[common]\r\ncopyaction=" + std::to_string(r.copyaction) + "\r\n");
        SendMessageW(main, corvelle::MSG_COPY_TEXT, 0, reinterpret_cast<LPARAM>(L"#000000"));
        testing_support::pump_messages();  // the close is posted
        EXPECT_EQ(!IsWindow(main), r.closed) << r.copyaction;
        if (r.closed) {
            EXPECT_EQ(ini_value(L"copyaction"), L"2");
        } else {
            EXPECT_EQ(IsIconic(main) != FALSE, r.iconic) << r.copyaction;
            DestroyWindow(main);
        }
    }
}

void put_on_clipboard(const wchar_t* text) {
    ASSERT_TRUE(wait_until([] { return OpenClipboard(nullptr) != FALSE; }));
    EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

std::vector<unsigned> sounds_played;
void record_sound(unsigned type) { sounds_played.push_back(type); }

// Another program holding the clipboard: a hold of a moment is waited
// out; one that outlasts the wait leaves the clipboard and the window as
// they were, and the user hears the warning sound.
TEST_F(main_window_test, ACopyWaitsOutAShortHoldAndWarnsWhenTheHoldLasts) {
    struct row { const char* name; bool held; DWORD hold_ms; bool copied; };
    const row rows[] = {
        {"not held", false, 0, true},
        {"held for 300 ms", true, 300, true},
        {"held past the wait", true, INFINITE, false},
    };
    corvelle::copy_failed_sound_hook = record_sound;
    for (const row& r : rows) {
        open("[common]\r\ncopyaction=1\r\n");
        put_on_clipboard(L"before");
        sounds_played.clear();
        {
            std::unique_ptr<testing_support::clipboard_holder> holder;
            if (r.held) {
                holder = std::make_unique<testing_support::clipboard_holder>(r.hold_ms);
                ASSERT_TRUE(holder->holding()) << r.name;
            }
            SendMessageW(main, corvelle::MSG_COPY_TEXT, 0, reinterpret_cast<LPARAM>(L"#123456"));
        }
        ASSERT_TRUE(wait_until([] { return OpenClipboard(nullptr) != FALSE; })) << r.name;
        EXPECT_EQ(wide_text(), r.copied ? L"#123456" : L"before") << r.name;
        CloseClipboard();
        EXPECT_EQ(IsIconic(main) != FALSE, r.copied) << r.name << ": the after-copy action";
        EXPECT_EQ(sounds_played, r.copied ? std::vector<unsigned>{} : std::vector<unsigned>{MB_ICONWARNING}) << r.name;
        DestroyWindow(main);
    }
    corvelle::copy_failed_sound_hook = nullptr;
}

TEST_F(main_window_test, CopyWithoutATextDoesNothing) {
    // With copyaction=2 a copy that went through would close the window, so a window still there
    // after the messages are pumped shows that the action was skipped too.
    open("[common]\r\ncopyaction=2\r\n");
    EXPECT_EQ(SendMessageW(main, corvelle::MSG_COPY_TEXT, 0, 0), 0);
    testing_support::pump_messages();
    EXPECT_TRUE(IsWindow(main));
}

}  // namespace

namespace start_up_close {

// A close sent by another program reaches the main window whenever the
// program waits on someone else (the shell's icon call, the display)
// during start-up. This hook sends it just before the main window's n-th
// message after WM_NCCREATE, which covers every such moment and more. It
// also answers any message box, which would otherwise wait for a user.
HHOOK hook = nullptr;
HWND main_seen = nullptr;
int messages_seen = 0;  // since WM_NCCREATE
int close_at = 0;       // 0: never
int boxes = 0;
std::wstring box_texts;

LRESULT CALLBACK before_each_message(int code, WPARAM wparam, LPARAM lparam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (sent.message == WM_SHOWWINDOW || sent.message == WM_NCCREATE) {
        wchar_t name[32] = {};
        GetClassNameW(sent.hwnd, name, 32);
        if (sent.message == WM_SHOWWINDOW && sent.wParam && lstrcmpW(name, L"#32770") == 0) {
            ++boxes;
            box_texts += testing_support::message_box_text(sent.hwnd) + L"; ";
            PostMessageW(sent.hwnd, WM_COMMAND, IDOK, 0);
        }
        if (sent.message == WM_NCCREATE && lstrcmpW(name, corvelle::main_window_class) == 0) {
            main_seen = sent.hwnd;
            messages_seen = 0;
        }
    } else if (sent.hwnd == main_seen && ++messages_seen == close_at) {
        SendMessageW(sent.hwnd, WM_CLOSE, 0, 0);
    }
    return CallNextHookEx(hook, code, wparam, lparam);
}

// Runs this thread's messages until the quit arrives (wait_until's own
// pump would swallow it); its code, or -1 after ten seconds.
int run_until_quit() {
    const DWORD began = GetTickCount();
    while (GetTickCount() - began < 10000) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return int(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return -1;
}

bool has_icon(HWND main) {
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = main;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

}  // namespace start_up_close

TEST_F(main_window_test, ACloseAtAnyMomentOfStartUpEndsTheProgramAndSavesTheSettings) {
    using namespace start_up_close;
    struct row { const char* name; const char* ini; unsigned char minimised; };
    // The icon is added during WM_CREATE with trayalways, and while the
    // window is shown minimised with trayminimize and "min". The
    // end-to-end start-up test closes the other combinations from outside.
    const row rows[] = {
        {"trayminimize, min", "trayminimize=1\r\n", 1},
        {"no icon", "", 0},
        {"trayalways", "trayalways=1\r\n", 0},
    };
    hook = SetWindowsHookExW(WH_CALLWNDPROC, before_each_message, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (const row& r : rows) {
        // close_at 0 counts the messages of an undisturbed start-up first.
        int start_up_messages = 0;
        for (close_at = 0; close_at <= start_up_messages; ++close_at) {
            const std::string at = std::string(r.name) + ", close before message " + std::to_string(close_at);
            FILE* f = _wfopen(ini_path().c_str(), L"wb");
            const std::string ini = std::string("[common]\r\nx_pos=100\r\ny_pos=100\r\ntabindex=1\r\n") + r.ini;
            std::fwrite(ini.data(), 1, ini.size(), f);
            std::fclose(f);
            main_seen = nullptr;
            boxes = 0;
            box_texts.clear();
            corvelle::window_record record = corvelle::window_record::make(
                corvelle::main_window_proc, corvelle::main_window_class, GetModuleHandleW(nullptr));
            record.style = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
            record.x = record.y = 100;
            record.width = window_width();
            record.height = window_height();
            start = {};
            start.start_minimised = r.minimised;
            HWND opened = nullptr;
            try {
                opened = corvelle::open_main_window(record, start, SW_SHOWNA);
            } catch (const corvelle::winexception& e) {
                ADD_FAILURE() << at << ": start-up failed, error " << e.code;
            }
            if (close_at == 0) {
                start_up_messages = messages_seen;
                ASSERT_NE(opened, nullptr) << at;
                ASSERT_GT(start_up_messages, 5) << at;
            }
            if (main_seen && IsWindow(main_seen)) PostMessageW(main_seen, WM_CLOSE, 0, 0);  // not closed yet
            EXPECT_EQ(run_until_quit(), 0) << at;
            EXPECT_FALSE(IsWindow(main_seen)) << at;
            EXPECT_EQ(boxes, 0) << at << ": " << box_texts;
            EXPECT_FALSE(has_icon(main_seen)) << at << ": the icon outlived the window";
            EXPECT_TRUE(start.ended) << at;
            EXPECT_EQ(ini_value(L"tabindex"), L"1") << at;
            EXPECT_NE(ini_value(L"currentaction"), L"<missing>") << at << ": the settings were not saved";
            main = nullptr;
            DeleteFileW(ini_path().c_str());
        }
    }
    UnhookWindowsHookEx(hook);
}
