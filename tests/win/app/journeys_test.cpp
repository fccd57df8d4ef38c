// Journeys through the real program as a user takes them, each from a
// fresh folder, with real mouse input (xdotool on the X display) and the
// outside readers a user has (xclip, reg.exe, the settings file): a colour
// picked with the eyedropper from a known picture on the screen and found
// on both tabs and on the clipboard in each HTML format; every option
// changed and kept over a restart; "min" with "Minimize to system tray"
// and the second starts that bring the hidden program back.
#include "keep_desktop.h"
#include "pattern_window.h"
#include "processes.h"
#include "program_fixture.h"
#include "remote.h"
#include "wait.h"

#include "picker/picker_pane.h"
#include "res/resource_ids.h"
#include "ruler/ruler_toolbar_ids.h"
#include "settings/options_dialog_ids.h"
#include "tessel/tessel.h"
#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

using namespace corvelle;
using testing_support::centre_of;
using testing_support::pattern;
using testing_support::wait_until;
using testing_support::window_text;
using testing_support::x_click;
using testing_support::x_click_window;
using testing_support::xdotool;

testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

std::string clipboard() { return testing_support::host_shell("xclip -o -selection clipboard"); }

// Nothing on the clipboard, so that the next copy shows.
void empty_clipboard() {
    ASSERT_TRUE(wait_until([] { return OpenClipboard(nullptr) != FALSE; }));
    EmptyClipboard();
    CloseClipboard();
}

// The code a colour has in an HTML format, as the user reads it.
std::string html_code(COLORREF c, int format) {
    char text[8];
    const bool lower = format >= 2, hash = format % 2 == 0;
    std::snprintf(text, sizeof text, lower ? "%02x%02x%02x" : "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return (hash ? "#" : "") + std::string(text);
}
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

RECT screen_rect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

struct journey : testing_support::program_test {
    void TearDown() override {
        xdotool("mouseup 1");
        program_test::TearDown();
    }
    HWND bar_of(HWND pane) const { return FindWindowExW(pane, nullptr, controls_bar_class, nullptr); }
    // The colour's red, green and blue fields and its HTML field in a bar.
    std::string shown_in(HWND bar, COLORREF c, const std::string& code) const {
        const std::wstring want[] = {std::to_wstring(GetRValue(c)), std::to_wstring(GetGValue(c)),
                                     std::to_wstring(GetBValue(c)), wide(code)};
        const int fields[] = {IDC_FIELD_RED, IDC_FIELD_GREEN, IDC_FIELD_BLUE, IDC_FIELD_HTML};
        std::string wrong;
        wait_until([&] {
            wrong.clear();
            for (int i = 0; i < 4; ++i)
                if (window_text(GetDlgItem(bar, fields[i])) != want[i])
                    wrong += " field " + std::to_string(fields[i]) + " shows " +
                             std::string(window_text(GetDlgItem(bar, fields[i])).begin(), window_text(GetDlgItem(bar, fields[i])).end());
            return wrong.empty();
        });
        return wrong;
    }
    // A click on the copy button, then what the clipboard holds once it
    // changed.
    std::string copied_by(HWND button) {
        empty_clipboard();
        x_click_window(button);
        std::string got;
        wait_until([&] { return !(got = clipboard()).empty(); });
        return got;
    }
};

// The eyedropper over a known picture: the pixel's colour in the ruler
// tab's swatch and fields, in the full-screen toolbar (always "#" and
// upper case), on the "Color Picker" tab, and on the clipboard from each
// copy button, in the stored format; and in the settings file at exit.
TEST_F(journey, AColourPickedFromTheScreenIsFoundEverywhereInEachHtmlFormat) {
    testing_support::pattern_window screen;
    for (int format = 0; format < 4; ++format) {
        SCOPED_TRACE("htmlformat " + std::to_string(format));
        ASSERT_NE(start_with(testing_support::program_ini(0, "htmlformat=" + std::to_string(format) +
                                                                 "\r\ndefzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n"
                                                                 "copyaction=0\r\n")),
                  nullptr);
        HWND pane = ruler_pane();
        ASSERT_NE(pane, nullptr);
        HWND view = FindWindowExW(pane, nullptr, L"class_ruler", nullptr);
        HWND toolbar = FindWindowExW(pane, nullptr, L"class_prtoolbar", nullptr);
        ASSERT_TRUE(view && toolbar);
        ASSERT_TRUE(testing_support::bring_to_front(main));
        ASSERT_TRUE(screen.wait_until_shown(screen_rect(main)));

        // Dragged from "Capture Screen Area" to (300, 250): at zoom 2 with
        // rulers the view shows 112 pixels from (249, 199).
        xdotool("mousemove " + testing_support::xdotool_at(centre_of(GetDlgItem(toolbar, IDC_PR_CAPTURE))) +
                " sleep 0.2 mousedown 1");
        ASSERT_TRUE(wait_until([&] { return IsWindowVisible(FindWindowW(L"mon", L"monitor")) != FALSE; }))
            << "no capture mode";
        xdotool("mousemove 300 250 sleep 0.2 mouseup 1");
        ASSERT_TRUE(wait_until([&] { return IsWindowVisible(main) && IsWindowVisible(view); }));
        const int left = 249, top = 199;
        const RECT v = screen_rect(view);
        const POINT at = {v.left + 15 + 40, v.top + 15 + 60};
        ASSERT_TRUE(wait_until([&] { return testing_support::screen_pixel(at.x, at.y) == pattern(left + 20, top + 30); }))
            << "the view does not show the capture";
        x_click(at);
        const COLORREF picked = pattern(left + 20, top + 30);
        HWND controller = GetDlgItem(picker_pane(), IDC_CONTROLLER);
        ASSERT_TRUE(wait_until([&] { return COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0)) == picked; }));
        HWND ruler_bar = bar_of(pane);
        EXPECT_EQ(shown_in(ruler_bar, picked, html_code(picked, format)), "");
        const POINT swatch = centre_of(FindWindowExW(pane, nullptr, L"class_cvwell", nullptr));
        EXPECT_TRUE(wait_until([&] { return testing_support::screen_pixel(swatch.x, swatch.y) == picked; }));
        EXPECT_EQ(copied_by(GetDlgItem(ruler_bar, IDC_COPY_BUTTON)), html_code(picked, format));

        // In full screen the picture stands at the top-left inside the
        // rulers; a pick there shows in the floating toolbar, whose copy
        // returns to the window first.
        x_click_window(GetDlgItem(toolbar, IDC_PR_FULLSCREEN));
        ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
        HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
        ASSERT_TRUE(wait_until([&] { return floating && IsWindowVisible(floating); }));
        const COLORREF full_screen_pick = pattern(left + 50, top + 40);
        ASSERT_TRUE(wait_until([&] { return testing_support::screen_pixel(115, 95) == full_screen_pick; }));
        x_click({115, 95});
        EXPECT_TRUE(wait_until([&] { return window_text(GetDlgItem(floating, IDC_FS_HTML)) == wide(html_code(full_screen_pick, 0)); }))
            << std::string(window_text(GetDlgItem(floating, IDC_FS_HTML)).begin(), window_text(GetDlgItem(floating, IDC_FS_HTML)).end());
        EXPECT_EQ(copied_by(GetDlgItem(floating, IDC_FS_COPY_HTML)), html_code(full_screen_pick, 0));
        EXPECT_TRUE(wait_until([&] { return GetParent(view) == pane; }));
        EXPECT_EQ(shown_in(ruler_bar, full_screen_pick, html_code(full_screen_pick, format)), "");

        // The other tab, chosen by a click on it, shows the same colour.
        const RECT item = testing_support::remote_rect(tabs(), TCM_GETITEMRECT, 1);
        ASSERT_TRUE(wait_until([&] {
            if (selected_tab() != 1) x_click(testing_support::screen_centre(tabs(), item));
            return wait_until([&] { return selected_tab() == 1; }, 2000);
        }, 10000));
        HWND picker_bar = bar_of(picker_pane());
        EXPECT_EQ(shown_in(picker_bar, full_screen_pick, html_code(full_screen_pick, format)), "");
        EXPECT_EQ(copied_by(GetDlgItem(picker_bar, IDC_COPY_BUTTON)), html_code(full_screen_pick, format));

        ASSERT_EQ(close_program(), 0u);
        EXPECT_EQ(app->ini_value(L"currentcolor"), std::to_wstring(full_screen_pick));
        EXPECT_EQ(app->ini_value(L"htmlformat"), std::to_wstring(format));
        EXPECT_EQ(app->ini_value(L"tabindex"), L"1");
    }
}

std::string run_value() {
    return testing_support::run_captured(
        L"reg.exe query \"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\" /v corvelle");
}
void delete_run_value() {
    testing_support::run_captured(L"reg.exe delete \"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\" /v corvelle /f");
}

// The shell answers a change to an icon only if it has one for that window.
bool has_icon(HWND main) {
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = main;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Whether the display takes notification-area icons at all: Wine shows
// them on a bare X display in windows of their own, but not in every
// session (seen refused late in a long run of the i686 tests).
bool notification_area_takes_icons() {
    HWND owner = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = owner;
    data.uID = 1;
    data.uFlags = NIF_ICON;
    data.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    const bool added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    if (added) Shell_NotifyIconW(NIM_DELETE, &data);
    DestroyWindow(owner);
    return added;
}

// The program's icon came; false also when the display took none at all
// then, which the callers report as a skip.
bool icon_came(HWND main) { return wait_until([&] { return has_icon(main); }); }
constexpr const char* no_icons = "this display refuses notification-area icons now";

struct options_journey : journey {
    void SetUp() override {
        if (!notification_area_takes_icons()) GTEST_SKIP() << no_icons;
    }
    HWND dialog = nullptr;
    void open_options() {
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
        dialog = app->wait_window(pid, L"#32770", L"Corvelle Options");
        ASSERT_NE(dialog, nullptr);
    }
    bool checked(HWND parent, int id) const { return SendMessageW(GetDlgItem(parent, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // A real click on a dialog's box or button, until it shows checked.
    void check(int id) {
        x_click_window(GetDlgItem(dialog, id));
        ASSERT_TRUE(wait_until([&] { return checked(dialog, id); })) << id;
    }
    bool latched(HWND bar, int id) const {
        return (SendMessageW(GetDlgItem(bar, id), TB_GETSTATE, WPARAM(id), 0) & TBSTATE_PRESSED) != 0;
    }
};

// A first start, then every setting of the dialog and of the two tabs
// changed with the mouse; closed, started again, all come back.
TEST_F(options_journey, EveryOptionChangedIsKeptOverARestart) {
    delete_run_value();
    make_folder();
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(testing_support::bring_to_front(main));
    EXPECT_FALSE(has_icon(main));

    // The ruler tab shows first: the hand tool.
    HWND toolbar = FindWindowExW(ruler_pane(), nullptr, L"class_prtoolbar", nullptr);
    ASSERT_NE(toolbar, nullptr);
    x_click_window(GetDlgItem(toolbar, IDC_PR_HAND));
    ASSERT_TRUE(wait_until([&] { return latched(toolbar, IDC_PR_HAND); }));

    open_options();
    for (int id : {IDC_AUTOSTART, IDC_TRAYALWAYS, IDC_TRAYMINIMIZE, IDC_SIDERULERS}) {
        ASSERT_FALSE(checked(dialog, id)) << id << " on at a first start";
        check(id);
    }
    check(IDC_COPY_HIDE);
    check(IDC_FORMAT_HASH_LOWER);
    x_click_window(GetDlgItem(dialog, IDC_ZOOM));
    xdotool("key Down Down Down Return");
    ASSERT_TRUE(wait_until([&] { return SendMessageW(GetDlgItem(dialog, IDC_ZOOM), CB_GETCURSEL, 0, 0) == 3; }));
    x_click_window(GetDlgItem(dialog, IDOK));
    ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    if (!icon_came(main) && !notification_area_takes_icons()) GTEST_SKIP() << no_icons;
    EXPECT_TRUE(has_icon(main)) << "trayalways takes effect on OK";
    EXPECT_NE(run_value().find("corvelle.exe\" min"), std::string::npos) << run_value();

    // The colour tab, its green channel.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_PICKER, 0), 0);
    ASSERT_TRUE(wait_until([&] { return selected_tab() == 1; }));
    x_click_window(GetDlgItem(picker_pane(), IDC_MODE_GREEN));
    ASSERT_TRUE(wait_until([&] { return checked(picker_pane(), IDC_MODE_GREEN); }));
    ASSERT_EQ(close_program(), 0u);

    const std::pair<const wchar_t*, const wchar_t*> saved[] = {
        {L"tabindex", L"1"}, {L"trayalways", L"1"}, {L"trayminimize", L"1"}, {L"hsbrgb", L"1"},
        {L"htmlformat", L"2"}, {L"copyaction", L"1"}, {L"defzoom", L"3"}, {L"siderulers", L"1"},
        {L"currentaction", L"3"}};
    for (const auto& [key, value] : saved) EXPECT_EQ(app->ini_value(key), value) << key;

    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(selected_tab(), 1);
    if (!icon_came(main) && !notification_area_takes_icons()) GTEST_SKIP() << no_icons;
    EXPECT_TRUE(has_icon(main));
    EXPECT_TRUE(wait_until([&] { return checked(picker_pane(), IDC_MODE_GREEN); }));
    EXPECT_TRUE(wait_until([&] { return window_text(GetDlgItem(bar_of(picker_pane()), IDC_FIELD_HTML)) == L"#000000"; }));
    toolbar = FindWindowExW(ruler_pane(), nullptr, L"class_prtoolbar", nullptr);
    EXPECT_TRUE(wait_until([&] { return latched(toolbar, IDC_PR_HAND); }));
    open_options();
    for (int id : {IDC_AUTOSTART, IDC_TRAYALWAYS, IDC_TRAYMINIMIZE, IDC_SIDERULERS, IDC_COPY_HIDE, IDC_FORMAT_HASH_LOWER})
        EXPECT_TRUE(checked(dialog, id)) << id;
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_ZOOM), CB_GETCURSEL, 0, 0), 3);
    x_click_window(GetDlgItem(dialog, IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    // Copy and hide: with "Minimize to system tray" only the icon stays.
    empty_clipboard();
    x_click_window(GetDlgItem(bar_of(picker_pane()), IDC_COPY_BUTTON));
    EXPECT_TRUE(wait_until([&] { return IsIconic(main) && !IsWindowVisible(main); }));
    EXPECT_EQ(clipboard(), "#000000");
    EXPECT_TRUE(has_icon(main));
    EXPECT_EQ(close_program(), 0u);
    delete_run_value();
}

bool hidden_in_tray(HWND main) { return IsIconic(main) && !IsWindowVisible(main) && has_icon(main); }

// "min" with "Minimize to system tray": only the icon. A second start
// brings the window back and ends at once; a third, while the options
// dialog is open behind another window, brings the dialog to the front.
TEST_F(options_journey, StartedWithMinInTheTrayASecondStartBringsItBack) {
    make_folder([] {
        testing_support::app_files f;
        f.ini_text = testing_support::program_ini(1, "trayminimize=1\r\n");
        return f;
    }());
    ASSERT_NE(start(L"min"), nullptr);
    if (!icon_came(main) && !notification_area_takes_icons()) GTEST_SKIP() << no_icons;
    ASSERT_TRUE(wait_until([&] { return hidden_in_tray(main); }));
    EXPECT_TRUE(app->windows_of(pid).empty());

    const DWORD second = app->start();
    EXPECT_EQ(app->wait_exit(second), 0u);
    EXPECT_TRUE(app->windows_of(second).empty());
    EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main) && !IsIconic(main); })) << "not restored";
    EXPECT_TRUE(wait_until([&] { return !has_icon(main); })) << "restoring removes the icon";

    open_options();
    testing_support::pattern_window cover;
    ASSERT_TRUE(testing_support::bring_to_front(cover.hwnd()));
    const DWORD third = app->start();
    EXPECT_EQ(app->wait_exit(third), 0u);
    EXPECT_TRUE(wait_until([&] { return GetForegroundWindow() == dialog; })) << "the dialog is not in front";
    x_click_window(GetDlgItem(dialog, IDCANCEL));
    ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"trayminimize"), L"1");
}

}  // namespace
