// The options dialog of the real program, opened from its menu commands
// and worked with real clicks (xdotool on the X display): its two pages,
// "Cancel" and "OK" with what each leaves in the settings file, the
// registry and the panes, the About page's picture and link, and a close
// that arrives while it is open. Its template is read from the program's
// resources as they are stored.
#include "keep_desktop.h"
#include "processes.h"
#include "program_fixture.h"
#include "remote.h"
#include "wait.h"

#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "res/resource_ids.h"
#include "settings/options_dialog_ids.h"
#include "tessel/tessel.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <psapi.h>

#include <string>
#include <vector>

namespace {

using corvelle::IDC_CONTROLLER;
using corvelle::IDC_FIELD_HTML;
using testing_support::wait_until;
using testing_support::xdotool;
using testing_support::xdotool_at;
using testing_support::x_click;
using testing_support::x_click_window;

// Registered during static initialisation, before main runs; GoogleTest owns the object from then
// on.
testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

// WM_GETTEXT is carried across processes by the system, buffer included, whereas GetWindowTextW
// does not fetch the text of a control in another process. Text beyond 127 characters is cut.
std::wstring text_of(HWND w) {
    wchar_t buffer[128] = {};
    SendMessageW(w, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// Returns the whole output of reg.exe rather than the value alone. The tests only compare two
// readings, so a missing value can be compared in the same way as a present one.
std::string run_value() {
    return testing_support::run_captured(
        L"reg.exe query \"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\" /v corvelle");
}
// /f replaces an existing value without asking; a question would leave reg.exe waiting for an
// answer. The data stands between quotes, so it must not contain any itself.
void set_run_value(const std::wstring& data) {
    testing_support::run_captured(L"reg.exe add \"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\" /v corvelle /d \"" +
                                  data + L"\" /f");
}
// The result is ignored, so this may also be called when the value does not exist.
void delete_run_value() {
    testing_support::run_captured(L"reg.exe delete \"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\" /v corvelle /f");
}

struct options_dialog : testing_support::program_test {
    HWND dialog = nullptr;

    void open_program(const std::string& keys) {
        ASSERT_NE(start_with(testing_support::program_ini(1, "trayminimize=0\r\n" + keys)), nullptr);
    }
    // The menu command, as choosing "&Options..." or "&About..." sends it.
    void open_dialog(int command) {
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        dialog = app->wait_window(pid, L"#32770", L"Corvelle Options");
        ASSERT_NE(dialog, nullptr);
    }
    HWND item(int id) const { return GetDlgItem(dialog, id); }
    bool shown(int id) const { return IsWindowVisible(item(id)) != FALSE; }
    bool checked(int id) const { return SendMessageW(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void press(int id) {
        x_click_window(item(id));
        if (id == IDOK || id == IDCANCEL) {
            ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
        }
    }
    // Ends the program normally, so that it writes its settings.
    void end_program() { ASSERT_EQ(close_program(), 0u); }
    HWND bar_of(HWND pane) const { return FindWindowExW(pane, nullptr, corvelle::controls_bar_class, nullptr); }
};

TEST_F(options_dialog, AboutOpensWithoutButtonsAndTheOptionsTabShowsThem) {
    open_program("");
    open_dialog(IDM_ABOUT);
    HWND tabs = item(IDC_OPTIONS_TABS);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(shown(IDOK));
    EXPECT_FALSE(shown(IDCANCEL));
    EXPECT_FALSE(shown(IDC_AUTOSTART));
    EXPECT_TRUE(shown(IDC_ABOUT_PICTURE));
    EXPECT_EQ(text_of(item(IDC_VERSION)), L"2.07");
    EXPECT_FALSE(text_of(item(IDC_HOME_LINK)).empty());

    // Centred at 434 x 270 pixels, the picture at (23, 46) in 382 x 171.
    RECT frame = {};
    GetWindowRect(dialog, &frame);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(frame.left, (sw - 434) / 2);
    EXPECT_EQ(frame.top, (sh - 270) / 2);
    EXPECT_EQ(frame.right - frame.left, 434);
    EXPECT_EQ(frame.bottom - frame.top, 270);
    RECT picture = {};
    GetWindowRect(item(IDC_ABOUT_PICTURE), &picture);
    POINT origin = {0, 0};
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(picture.left - origin.x, 23);
    EXPECT_EQ(picture.top - origin.y, 46);
    EXPECT_EQ(picture.right - picture.left, 382);
    EXPECT_EQ(picture.bottom - picture.top, 171);

    // The picture is drawn, and its pure green corner is not: the tab's
    // body shows there.
    ASSERT_TRUE(wait_until([&] {
        HDC screen = GetDC(nullptr);
        const COLORREF corner = GetPixel(screen, picture.left, picture.top);
        const COLORREF card = GetPixel(screen, picture.left + 200, picture.top + 10);
        const COLORREF wheel = GetPixel(screen, picture.left + 18 + 44, picture.top + 18 + 20);
        ReleaseDC(nullptr, screen);
        return corner != RGB(0, 255, 0) && card != corner && wheel != card;
    }));

    // Over the link the cursor changes, and changes back beside it. (A
    // cursor handle of another process cannot be compared with our own
    // hand cursor, so the test compares the program's cursors.)
    auto cursor_at = [&](int x, int y) {
        POINT p = {x, y};
        ClientToScreen(dialog, &p);
        xdotool("mousemove " + xdotool_at(p) + " sleep 0.2 mousemove " + xdotool_at({p.x, p.y + 1}) + " sleep 0.2");
        CURSORINFO info = {};
        info.cbSize = sizeof info;
        GetCursorInfo(&info);
        return info.hCursor;
    };
    const HCURSOR beside = cursor_at(250, 130);
    EXPECT_NE(cursor_at(250, 153), beside) << "no other cursor over the link";
    EXPECT_EQ(cursor_at(172, 153), beside) << "left of the link";
    EXPECT_NE(cursor_at(320, 153), beside);
    EXPECT_EQ(cursor_at(250, 166), beside) << "below the link";

    // A real click on the "Options" tab header.
    const RECT header = testing_support::remote_rect(tabs, TCM_GETITEMRECT, 0);
    POINT at = {(header.left + header.right) / 2, (header.top + header.bottom) / 2};
    ClientToScreen(tabs, &at);
    x_click(at);
    ASSERT_TRUE(wait_until([&] { return shown(IDOK); }));
    EXPECT_TRUE(shown(IDCANCEL));
    EXPECT_TRUE(shown(IDC_ZOOM));
    EXPECT_FALSE(shown(IDC_ABOUT_PICTURE));
    EXPECT_FALSE(shown(IDC_HOME_LINK));
    EXPECT_EQ(SendMessageW(item(IDC_ZOOM), CB_GETCOUNT, 0, 0), 5);

    // A second "&Options..." while this one is open opens nothing.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
    Sleep(1000);
    int dialogs = 0;
    for (HWND w : app->windows_of(pid)) dialogs += testing_support::class_of(w) == L"#32770";
    EXPECT_EQ(dialogs, 1);
    press(IDCANCEL);
}

// The program's private bytes: GetGuiResources answers 0 under Wine, so
// the About picture's bitmaps are counted by the memory they take.
SIZE_T private_bytes(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    const bool read = process && GetProcessMemoryInfo(process, &counters, sizeof counters);
    if (process) CloseHandle(process);
    return read ? counters.PagefileUsage : 0;
}

// The picture is loaded once for the dialog: 300 repaints of it leave the
// program's memory where it was within 24 MB. Loading it on every paint
// added about 115 MB here.
TEST_F(options_dialog, RepaintingTheAboutPictureTakesNoMoreMemory) {
    open_program("");
    open_dialog(IDM_ABOUT);
    HWND picture = item(IDC_ABOUT_PICTURE);
    ASSERT_TRUE(IsWindowVisible(picture));
    // Each repaint is sent to the program and drawn before RedrawWindow returns.
    auto repaint = [&](int times) {
        for (int i = 0; i < times; ++i) RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    repaint(20);  // the first paints' own allocations settle
    const SIZE_T before = private_bytes(pid);
    ASSERT_GT(before, 0u);
    repaint(300);
    const SIZE_T after = private_bytes(pid);
    RecordProperty("private_kib_before", int(before / 1024));
    RecordProperty("private_kib_after", int(after / 1024));
    const SIZE_T mb = 1024 * 1024;
    EXPECT_LT(after > before ? after - before : 0, 24 * mb)
        << "before " << before / 1024 << " KiB, after " << after / 1024 << " KiB";
}

TEST_F(options_dialog, CancelKeepsEveryChangeOut) {
    open_program("defzoom=1\r\nsiderulers=1\r\ncopyaction=0\r\n");
    open_dialog(IDM_OPTIONS);
    EXPECT_EQ(SendMessageW(item(IDC_ZOOM), CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(checked(IDC_SIDERULERS));
    EXPECT_TRUE(checked(IDC_COPY));
    x_click_window(item(IDC_SIDERULERS));
    ASSERT_TRUE(wait_until([&] { return !checked(IDC_SIDERULERS); }));
    x_click_window(item(IDC_COPY_CLOSE));
    ASSERT_TRUE(wait_until([&] { return checked(IDC_COPY_CLOSE); }));
    x_click_window(item(IDC_ZOOM));
    xdotool("key Down Down Return");
    ASSERT_TRUE(wait_until([&] { return SendMessageW(item(IDC_ZOOM), CB_GETCURSEL, 0, 0) == 3; }));
    press(IDCANCEL);
    end_program();
    EXPECT_EQ(app->ini_value(L"defzoom"), L"1");
    EXPECT_EQ(app->ini_value(L"siderulers"), L"1");
    EXPECT_EQ(app->ini_value(L"copyaction"), L"0");
}

TEST_F(options_dialog, OkTakesTheChangesOver) {
    open_program("defzoom=1\r\nsiderulers=1\r\ncopyaction=0\r\nhtmlformat=0\r\n");
    open_dialog(IDM_OPTIONS);
    x_click_window(item(IDC_SIDERULERS));
    x_click_window(item(IDC_COPY_HIDE));
    x_click_window(item(IDC_ZOOM));
    xdotool("key Down Return");
    ASSERT_TRUE(wait_until([&] { return SendMessageW(item(IDC_ZOOM), CB_GETCURSEL, 0, 0) == 2; }));
    press(IDOK);
    end_program();
    EXPECT_EQ(app->ini_value(L"defzoom"), L"2");
    EXPECT_EQ(app->ini_value(L"siderulers"), L"0");
    EXPECT_EQ(app->ini_value(L"copyaction"), L"1");
    EXPECT_EQ(app->ini_value(L"htmlformat"), L"0");
}

TEST_F(options_dialog, OkUntouchedLeavesTheRunValueAndRefreshesBothPanes) {
    const std::wstring foreign = L"c:\\elsewhere\\corvelle.exe min";
    struct row { const char* what; bool value_present; };
    for (const row& r : {row{"a foreign Run value", true}, row{"no Run value", false}}) {
        if (r.value_present) set_run_value(foreign); else delete_run_value();
        const std::string before = run_value();
        open_program("currentcolor=0\r\nhtmlformat=0\r\n");
        HWND picker_bar = bar_of(picker_pane()), ruler_bar = bar_of(ruler_pane());
        ASSERT_NE(picker_bar, nullptr);
        ASSERT_NE(ruler_bar, nullptr);
        ASSERT_TRUE(wait_until([&] { return text_of(GetDlgItem(ruler_bar, IDC_FIELD_HTML)) == L"#000000"; }));
        // A colour the panes have not been told about: only a refresh
        // brings it into their fields.
        HWND controller = GetDlgItem(picker_pane(), IDC_CONTROLLER);
        SendMessageW(controller, TSM_SETCOLOR, 0, LPARAM(RGB(0x12, 0x34, 0x56)));
        open_dialog(IDM_OPTIONS);
        press(IDOK);
        EXPECT_TRUE(wait_until([&] { return text_of(GetDlgItem(ruler_bar, IDC_FIELD_HTML)) == L"#123456"; })) << r.what;
        EXPECT_TRUE(wait_until([&] { return text_of(GetDlgItem(picker_bar, IDC_FIELD_HTML)) == L"#123456"; }))
            << r.what;
        end_program();
        EXPECT_EQ(run_value(), before) << r.what;
    }
    delete_run_value();
}

TEST_F(options_dialog, AFormatItCannotShowIsCheckedNowhereAndKept) {
    open_program("htmlformat=9\r\n");
    open_dialog(IDM_OPTIONS);
    for (int id : {IDC_FORMAT_HASH_UPPER, IDC_FORMAT_UPPER, IDC_FORMAT_HASH_LOWER, IDC_FORMAT_LOWER})
        EXPECT_FALSE(checked(id)) << id;
    press(IDOK);
    end_program();
    EXPECT_EQ(app->ini_value(L"htmlformat"), L"9");
}

TEST_F(options_dialog, AChangedFormatRewritesTheHtmlFields) {
    open_program("currentcolor=3381759\r\nhtmlformat=0\r\n");  // 0x3399FF
    HWND picker_bar = bar_of(picker_pane());
    ASSERT_TRUE(wait_until([&] { return text_of(GetDlgItem(picker_bar, IDC_FIELD_HTML)) == L"#FF9933"; }));
    open_dialog(IDM_OPTIONS);
    EXPECT_TRUE(checked(IDC_FORMAT_HASH_UPPER));
    x_click_window(item(IDC_FORMAT_LOWER));
    ASSERT_TRUE(wait_until([&] { return checked(IDC_FORMAT_LOWER); }));
    press(IDOK);
    EXPECT_TRUE(wait_until([&] { return text_of(GetDlgItem(picker_bar, IDC_FIELD_HTML)) == L"ff9933"; }));
    EXPECT_TRUE(wait_until([&] { return text_of(GetDlgItem(bar_of(ruler_pane()), IDC_FIELD_HTML)) == L"ff9933"; }));
    end_program();
    EXPECT_EQ(app->ini_value(L"htmlformat"), L"3");
}

// "E&xit" of the notification-area menu reaches the main window while
// the dialog runs: the dialog ends first and the program closes cleanly.
TEST_F(options_dialog, ExitWhileOpenEndsTheDialogThenTheProgram) {
    open_program("defzoom=1\r\n");
    open_dialog(IDM_OPTIONS);
    x_click_window(item(IDC_ZOOM));
    xdotool("key Down Return");
    ASSERT_TRUE(wait_until([&] { return SendMessageW(item(IDC_ZOOM), CB_GETCURSEL, 0, 0) == 2; }));
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
    EXPECT_EQ(app->wait_exit(pid), 0u);
    EXPECT_EQ(app->ini_value(L"defzoom"), L"1") << "the open dialog's changes are not taken";
}

// The dialog template as the resource compiler stored it.
struct template_reader {
    // The reading position. Every read below moves it on, so the fields must be read in their
    // stored order and none may be left out, even when its value is not checked.
    const BYTE* at;
    WORD word() { const WORD w = *reinterpret_cast<const WORD*>(at); at += 2; return w; }
    DWORD dword() { const DWORD d = *reinterpret_cast<const DWORD*>(at); at += 4; return d; }
    short sword() { return short(word()); }
    std::wstring text() {  // a string, or an ordinal as "#n"
        if (*reinterpret_cast<const WORD*>(at) == 0xFFFF) {
            // Steps over the 0xFFFF marker; the word after it is the ordinal.
            word();
            return L"#" + std::to_wstring(word());
        }
        std::wstring s(reinterpret_cast<const wchar_t*>(at));
        // Two bytes a character and two for the closing null: "OK" takes (2 + 1) * 2 = 6 bytes, an
        // empty string 2.
        at += (s.size() + 1) * 2;
        return s;
    }
    // Rounds the address up to the next multiple of 4 and leaves one that already fits: 6 becomes
    // (6 + 3) & ~3 = 8, and 8 stays 8.
    void align() { at = reinterpret_cast<const BYTE*>((reinterpret_cast<uintptr_t>(at) + 3) & ~uintptr_t(3)); }
};

TEST(options_template, ControlsStandInTemplateOrderWithTheirStylesTextsAndPlaces) {
    const std::wstring program = testing_support::build_folder() + L"\\corvelle.exe";
    // Mapped as data only, so the program's code is not run and its imports are not loaded.
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDD_OPTIONS), MAKEINTRESOURCEW(5));  // RT_DIALOG
    ASSERT_NE(found, nullptr);
    // The pointer leads into the mapped module, so the reader can be used only until FreeLibrary,
    // and there is nothing to free separately.
    template_reader r = {static_cast<const BYTE*>(LockResource(LoadResource(module, found)))};
    EXPECT_EQ(r.word(), 1);       // version
    EXPECT_EQ(r.word(), 0xFFFF);  // extended template
    r.dword();                    // help id
    r.dword();                    // extended style
    EXPECT_EQ(r.dword(), 0x80C808C8u);
    // The count stands before the dialog's position and size, so it is kept here and compared once
    // the table is known.
    const WORD count = r.word();
    EXPECT_EQ(r.sword(), 0);
    EXPECT_EQ(r.sword(), 0);
    EXPECT_EQ(r.sword(), 286);
    EXPECT_EQ(r.sword(), 266);
    EXPECT_EQ(r.text(), L"");  // no menu
    EXPECT_EQ(r.text(), L"");  // the dialog class
    EXPECT_EQ(r.text(), L"Corvelle Options");
    EXPECT_EQ(r.word(), 8);    // points
    EXPECT_EQ(r.word(), 400);  // weight
    r.word();                  // italic and character set
    EXPECT_EQ(r.text(), L"MS Shell Dlg");

    // `ex` defaults to 0, so only an entry with another extended style has to name it. Positions
    // and sizes are in dialog units, not pixels.
    struct control { int id; const wchar_t* cls; DWORD style; int x, y, w, h; const wchar_t* text; DWORD ex = 0; };
    const control want[] = {
        {IDC_OPTIONS_TABS, L"SysTabControl32", 0x50000000, 7, 7, 272, 137, L""},
        {IDOK, L"#128", 0x50010000, 176, 99, 94, 16, L"OK"},
        {IDCANCEL, L"#128", 0x50010000, 176, 119, 94, 16, L"Cancel"},
        {IDC_GROUP_GENERAL, L"#128", 0x50000007, 15, 24, 155, 69, L"General:"},
        {IDC_GROUP_HTML, L"#128", 0x50000007, 15, 94, 155, 41, L"HTML color code format:"},
        {IDC_GROUP_COPY, L"#128", 0x50000007, 176, 24, 94, 54, L"Copy to clipboard buttons:"},
        {IDC_ABOUT_PICTURE, L"#130", 0x5000000D, 272, 224, 7, 6, L""},
        {IDC_AUTOSTART, L"#128", 0x50010003, 25, 35, 132, 10, L"Load minimized on Windows startup"},
        {IDC_TRAYALWAYS, L"#128", 0x50010003, 25, 49, 112, 10, L"Always show system tray icon"},
        {IDC_TRAYMINIMIZE, L"#128", 0x50010003, 25, 63, 104, 10, L"Minimize to system tray"},
        {IDC_SIDERULERS, L"#128", 0x50010003, 25, 77, 129, 10, L"Show side-rulers in window mode"},
        {IDC_COPY, L"#128", 0x50010009, 185, 35, 33, 10, L"Copy"},
        {IDC_COPY_HIDE, L"#128", 0x50010009, 185, 49, 62, 10, L"Copy and hide"},
        {IDC_COPY_CLOSE, L"#128", 0x50010009, 185, 63, 65, 10, L"Copy and close"},
        {IDC_FORMAT_HASH_UPPER, L"#128", 0x50030009, 25, 105, 61, 11, L"e.g. #AABBCC"},
        {IDC_FORMAT_UPPER, L"#128", 0x50010009, 25, 118, 55, 11, L"e.g. AABBCC"},
        {IDC_FORMAT_HASH_LOWER, L"#128", 0x50010009, 99, 106, 57, 11, L"e.g. #aabbcc"},
        {IDC_FORMAT_LOWER, L"#128", 0x50010009, 99, 118, 51, 12, L"e.g. aabbcc"},
        {IDC_VERSION_LABEL, L"#130", 0x5002C000, 17, 147, 27, 8, L"Version:"},
        {IDC_WWW_LABEL, L"#130", 0x50020000, 17, 166, 24, 8, L"WWW:"},
        {IDC_VERSION, L"#130", 0x50020000, 64, 147, 16, 8, L"2.07"},
        {IDC_HOME_LINK, L"#130", 0x50020000, 65, 166, 74, 8, L""},
        {IDC_ZOOM_LABEL, L"#130", 0x50020000, 182, 83, 46, 8, L"Default Zoom:"},
        {IDC_ZOOM, L"#133", 0x50210003, 230, 81, 34, 30, L"", WS_EX_NOPARENTNOTIFY},
    };
    // Fatal on a mismatch, because the loop would otherwise read past the last stored control or
    // leave some unchecked.
    ASSERT_EQ(count, std::size(want));
    for (const control& c : want) {
        // Each control's entry starts on a 4-byte boundary, while the texts and creation data
        // before it can end in between.
        r.align();
        r.dword();  // help id
        EXPECT_EQ(r.dword(), c.ex) << c.id;
        EXPECT_EQ(r.dword(), c.style) << c.id;
        EXPECT_EQ(r.sword(), c.x) << c.id;
        EXPECT_EQ(r.sword(), c.y) << c.id;
        EXPECT_EQ(r.sword(), c.w) << c.id;
        EXPECT_EQ(r.sword(), c.h) << c.id;
        // An extended template stores the identifier as 32 bits, so a whole dword is read.
        EXPECT_EQ(int(r.dword()), c.id);
        std::wstring cls = r.text();
        // The resource compiler may store the predefined classes by name.
        for (auto [name, ordinal] : {std::pair{L"Button", L"#128"}, {L"Static", L"#130"}, {L"ComboBox", L"#133"}})
            if (_wcsicmp(cls.c_str(), name) == 0) cls = ordinal;
        EXPECT_EQ(_wcsicmp(cls.c_str(), c.cls), 0) << c.id << ": " << std::string(cls.begin(), cls.end());
        EXPECT_EQ(r.text(), c.text) << c.id;
        // The right side is evaluated first (C++17), so the position is already past the length
        // word when the length is added. A length of 0 moves it by just those two bytes.
        r.at += r.word();  // creation data
    }
    FreeLibrary(module);
}

}  // namespace
