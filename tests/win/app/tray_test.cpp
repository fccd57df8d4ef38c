// The notification-area icon of corvelle.exe inside a Wine virtual desktop,
// which has a taskbar with a notification area. The icon is looked up the
// way the shell keys it: by its window and identifier.
#include "program_fixture.h"
#include "remote.h"
#include "stand_in_tray.h"
#include "wait.h"

#include "app/messages.h"
#include "ui/pane_messages.h"
#include "res/resource_ids.h"
#include "settings/options_dialog_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>

namespace {

using corvelle::MSG_COPY_TEXT;
using corvelle::MSG_TRAY;
using testing_support::app_files;
using testing_support::wait_until;

constexpr const wchar_t* desktop_name = L"corvelle_tray";

class virtual_desktop : public testing::Environment {
    void SetUp() override { ASSERT_TRUE(testing_support::enter_virtual_desktop(desktop_name, 1024, 768)); }
};
testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new virtual_desktop);

app_files on_desktop(const std::string& ini) {
    app_files f;
    f.ini_text = "[common]\r\nx_pos=100\r\ny_pos=100\r\n" + ini;
    f.desktop = desktop_name;
    return f;
}

// The shell answers a change to an icon only if it has one for that window.
bool has_icon(HWND main) {
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = main;
    data.uID = 0;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

bool minimised_and_hidden(HWND main) { return IsIconic(main) && !IsWindowVisible(main); }
bool shown_normally(HWND main) { return !IsIconic(main) && IsWindowVisible(main); }

struct tray : testing_support::program_test {};

TEST_F(tray, TheFourRowsOfTheTrayTable) {
    struct row { int always, minimize; bool icon_at_start, hidden_when_minimised, icon_when_minimised, icon_after_restore; };
    const row rows[] = {
        {0, 0, false, false, false, false},
        {1, 0, true, false, true, true},
        {0, 1, false, true, true, false},
        {1, 1, true, true, true, true},
    };
    for (const row& r : rows) {
        const std::string name = "trayalways " + std::to_string(r.always) + ", trayminimize " + std::to_string(r.minimize);
        make_folder(on_desktop("trayalways=" + std::to_string(r.always) + "\r\ntrayminimize=" +
                               std::to_string(r.minimize) + "\r\n"));
        ASSERT_NE(start(), nullptr) << name;
        EXPECT_EQ(has_icon(main), r.icon_at_start) << name;

        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);  // the minimise box
        ASSERT_TRUE(wait_until([&] { return IsIconic(main) && IsWindowVisible(main) != r.hidden_when_minimised; }))
            << name;
        EXPECT_TRUE(wait_until([&] { return has_icon(main) == r.icon_when_minimised; })) << name;

        PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_TRUE(wait_until([&] { return shown_normally(main); })) << name;
        // The window shows before its size message has been handled.
        EXPECT_TRUE(wait_until([&] { return has_icon(main) == r.icon_after_restore; })) << name;

        EXPECT_EQ(close_program(), 0u) << name;
        EXPECT_FALSE(has_icon(main)) << name << ": the icon outlived the program";
        EXPECT_EQ(app->ini_value(L"trayalways"), std::to_wstring(r.always)) << name;
        EXPECT_EQ(app->ini_value(L"trayminimize"), std::to_wstring(r.minimize)) << name;
    }
}

TEST_F(tray, StartedWithMinOnlyTheIconShowsAndALeftClickToggles) {
    make_folder(on_desktop("trayalways=0\r\ntrayminimize=1\r\n"));
    pid = app->start(L"min");
    ASSERT_TRUE(wait_until([&] { return (main = FindWindowW(L"cv_winclass", nullptr)) != nullptr; }, 10000));
    ASSERT_TRUE(wait_until([&] { return minimised_and_hidden(main); }));
    EXPECT_TRUE(has_icon(main));
    EXPECT_TRUE(app->windows_of(pid).empty()) << "only the icon may be visible";

    PostMessageW(main, MSG_TRAY, 0, WM_LBUTTONDOWN);
    ASSERT_TRUE(wait_until([&] { return shown_normally(main); }));
    EXPECT_TRUE(wait_until([&] { return !has_icon(main); })) << "restoring removes the icon";
    EXPECT_EQ(GetForegroundWindow(), main);

    PostMessageW(main, MSG_TRAY, 0, WM_LBUTTONDOWN);
    ASSERT_TRUE(wait_until([&] { return minimised_and_hidden(main); }));
    EXPECT_TRUE(has_icon(main));

    // Other mouse messages on the icon do nothing.
    for (UINT other : {UINT(WM_LBUTTONUP), UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONDBLCLK)}) PostMessageW(main, MSG_TRAY, 0, other);
    SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
    EXPECT_TRUE(minimised_and_hidden(main));
    EXPECT_EQ(close_program(), 0u);  // hidden, so closed here rather than by the runner
    EXPECT_FALSE(has_icon(main));
}

// Where a lone icon sits: Wine's taskbar puts the notification area at
// the right end of its bottom bar, the first icon rightmost.
POINT lone_icon_position() {
    RECT desk = {};
    GetWindowRect(GetDesktopWindow(), &desk);
    const int icon = GetSystemMetrics(SM_CXSMICON);
    return {desk.right - icon / 2 - 3, desk.bottom - icon / 2 - 3};
}

// A user's right click on the icon: the pointer comes to it from
// elsewhere. (Wine's taskbar loses a real left click on the icon now and
// then, so the left-click toggle above is driven with the shell's message.)
void right_click_icon() {
    RECT desk = {};
    GetWindowRect(GetDesktopWindow(), &desk);
    testing_support::move_to({desk.right / 2, desk.bottom / 2});
    testing_support::click_at(lone_icon_position(), true);
}

// The popup menu of the icon, chosen with the keyboard as a user may.
// Keys go to the foreground thread, and the menu is shown before its loop
// owns the keyboard: a key sent in between is lost and the wrong row is
// chosen. So wait until the foreground thread is tracking main's menu.
HWND wait_popup_menu(DWORD pid, HWND main) {
    HWND menu = nullptr;
    wait_until([&] {
        menu = FindWindowW(L"#32768", nullptr);
        DWORD owner = 0;
        if (menu) GetWindowThreadProcessId(menu, &owner);
        GUITHREADINFO foreground = {};
        foreground.cbSize = sizeof foreground;
        return menu && owner == pid && IsWindowVisible(menu) && GetGUIThreadInfo(0, &foreground) &&
               (foreground.flags & GUI_INMENUMODE) && foreground.hwndMenuOwner == main;
    });
    return menu;
}

TEST_F(tray, TheIconMenuRestoresTheWindowOnTheChosenTabOrEndsTheProgram) {
    struct row { const char* item; int downs; int start_tab; int tab; bool real_click; };
    const row rows[] = {
        {"Color Picker", 1, 0, 1, true},
        {"Eyedropper and Pixel Ruler", 2, 1, 0, false},
        {"Exit", 3, 1, -1, false},
    };
    for (const row& r : rows) {
        make_folder(on_desktop("trayalways=1\r\ntrayminimize=1\r\ntabindex=" + std::to_string(r.start_tab) + "\r\n"));
        ASSERT_NE(start(), nullptr) << r.item;
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(wait_until([&] { return minimised_and_hidden(main); })) << r.item;

        if (r.real_click) right_click_icon();
        else PostMessageW(main, MSG_TRAY, 0, WM_RBUTTONUP);
        ASSERT_NE(wait_popup_menu(pid, main), nullptr) << r.item;
        for (int i = 0; i < r.downs; ++i) testing_support::press_keys({VK_DOWN});
        testing_support::press_keys({VK_RETURN});

        if (r.tab < 0) {
            EXPECT_EQ(app->wait_exit(pid), 0u) << r.item;
            EXPECT_FALSE(has_icon(main)) << r.item;
            continue;
        }
        EXPECT_TRUE(wait_until([&] { return shown_normally(main); })) << r.item;
        EXPECT_TRUE(wait_until([&] { return selected_tab() == r.tab; })) << r.item;
        EXPECT_TRUE(has_icon(main)) << r.item << ": trayalways keeps the icon";
        EXPECT_EQ(close_program(), 0u) << r.item;
        EXPECT_EQ(app->ini_value(L"tabindex"), std::to_wstring(r.tab)) << r.item;
    }
}

TEST_F(tray, CopyAndHideLeavesOnlyTheIcon) {
    make_folder(on_desktop("trayalways=0\r\ntrayminimize=1\r\ncopyaction=1\r\n"));
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(has_icon(main));
    testing_support::remote_text text(pid, L"#102030");
    ASSERT_TRUE(text.valid());
    PostMessageW(main, MSG_COPY_TEXT, 0, text.address());
    EXPECT_TRUE(wait_until([&] { return minimised_and_hidden(main); }));
    EXPECT_TRUE(has_icon(main));
    EXPECT_EQ(close_program(), 0u);
}

// "Always show system tray icon" in the options dialog takes effect on
// "OK", also while "Minimize to system tray" stays on.
TEST_F(tray, TheOptionsCheckBoxAddsAndRemovesTheIconAtOnce) {
    make_folder(on_desktop("trayalways=0\r\ntrayminimize=1\r\n"));
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(has_icon(main));
    for (bool want_icon : {true, false}) {
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
        HWND dialog = app->wait_window(pid, L"#32770", L"Corvelle Options");
        ASSERT_NE(dialog, nullptr);
        PostMessageW(GetDlgItem(dialog, IDC_TRAYALWAYS), BM_CLICK, 0, 0);
        ASSERT_TRUE(wait_until([&] {
            return (SendMessageW(GetDlgItem(dialog, IDC_TRAYALWAYS), BM_GETCHECK, 0, 0) == BST_CHECKED) == want_icon;
        }));
        EXPECT_EQ(has_icon(main), !want_icon) << "before OK";
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        EXPECT_TRUE(wait_until([&] { return has_icon(main) == want_icon; })) << want_icon;
        EXPECT_TRUE(shown_normally(main));
    }
    EXPECT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"trayalways"), L"0");
    EXPECT_EQ(app->ini_value(L"trayminimize"), L"1");
}

// Returns once main has handled what was sent or posted to it before -
// unless it is inside a call to the shell then, which answers sent
// messages while it waits.
bool settle(HWND main) { return SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr) != 0; }

// Minimises as the minimise box does.
bool minimise(HWND main) {
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return wait_until([&] { return IsIconic(main) != FALSE; }) && settle(main);
}

// The tray boxes of the options dialog must show these; then the box named
// (0 for none) is clicked and the dialog closed with OK.
void options_round(HWND main, DWORD pid, const testing_support::app_runner& app, bool always_shown,
                   bool minimize_shown, int click_box) {
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
    HWND dialog = app.wait_window(pid, L"#32770", L"Corvelle Options");
    ASSERT_NE(dialog, nullptr);
    auto checked = [&](int box) { return SendMessageW(GetDlgItem(dialog, box), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    EXPECT_EQ(checked(IDC_TRAYALWAYS), always_shown);
    EXPECT_EQ(checked(IDC_TRAYMINIMIZE), minimize_shown);
    if (click_box) {
        const bool before = checked(click_box);
        PostMessageW(GetDlgItem(dialog, click_box), BM_CLICK, 0, 0);
        ASSERT_TRUE(wait_until([&] { return checked(click_box) != before; }));
    }
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
}

// At logon the shell may not have its notification area yet. The refusal
// makes this run minimise normally and shows nothing, but the user's
// choice stays: the options show it and the file keeps it.
TEST_F(tray, ARefusedIconMinimisesNormallyAndKeepsTheUsersTraySettings) {
    testing_support::refusing_tray refusing;
    ASSERT_NE(refusing.window(), nullptr);
    ASSERT_EQ(FindWindowW(L"Shell_TrayWnd", nullptr), refusing.window()) << "the real notification area would answer";

    make_folder(on_desktop("trayalways=1\r\ntrayminimize=1\r\n"));
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(wait_until([&] { return refusing.requests() > 0; })) << "the icon was never asked for";

    ASSERT_TRUE(minimise(main));
    EXPECT_TRUE(IsWindowVisible(main)) << "hidden with no icon to bring it back";
    EXPECT_EQ(app->windows_of(pid).size(), 1u) << "no message is shown";
    PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(wait_until([&] { return shown_normally(main); }));

    // The user turns "Minimize to system tray" off and on again: the second
    // change asks the shell afresh, and the choice is kept although the
    // shell refuses again.
    options_round(main, pid, *app, true, true, IDC_TRAYMINIMIZE);
    const int asked = refusing.requests();
    options_round(main, pid, *app, true, false, IDC_TRAYMINIMIZE);
    EXPECT_TRUE(wait_until([&] { return refusing.requests() > asked; })) << "a changed setting asks for the icon again";
    ASSERT_TRUE(settle(main));
    ASSERT_TRUE(minimise(main));
    EXPECT_TRUE(IsWindowVisible(main)) << "refused again, yet hidden";

    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"trayalways"), L"1");
    EXPECT_EQ(app->ini_value(L"trayminimize"), L"1");
}

// Once the shell (re)starts, it broadcasts "TaskbarCreated": the program
// then adds the icon its settings want, and hides in it as usual from then
// on. A second broadcast (a shell that restarts again) re-adds the icon
// without losing track of it.
TEST_F(tray, AfterARefusalTheStartingShellGetsTheIconTheSettingsWant) {
    struct row { int always, minimize; bool minimised, icon, hidden; };
    const row rows[] = {
        {1, 1, false, true, false},
        {1, 1, true, true, true},
        {0, 1, true, true, true},
        {0, 1, false, false, false},
        {1, 0, true, true, false},
        {0, 0, true, false, false},
    };
    for (const row& r : rows) {
        const std::string name = "trayalways " + std::to_string(r.always) + ", trayminimize " +
                                 std::to_string(r.minimize) + (r.minimised ? ", minimised" : "");
        testing_support::refusing_tray refusing;
        ASSERT_EQ(FindWindowW(L"Shell_TrayWnd", nullptr), refusing.window()) << name;
        make_folder(on_desktop("trayalways=" + std::to_string(r.always) + "\r\ntrayminimize=" +
                               std::to_string(r.minimize) + "\r\n"));
        ASSERT_NE(start(), nullptr) << name;
        if (r.minimised) {
            ASSERT_TRUE(minimise(main)) << name;
        }
        const bool asked = r.always || (r.minimize && r.minimised);
        EXPECT_TRUE(wait_until([&] { return (refusing.requests() > 0) == asked; })) << name;
        ASSERT_TRUE(settle(main)) << name;  // the refusal has been answered
        EXPECT_TRUE(IsWindowVisible(main)) << name << ": refused, yet hidden";

        refusing.remove();
        ASSERT_NE(FindWindowW(L"Shell_TrayWnd", nullptr), nullptr) << name << ": Wine's notification area";
        for (int broadcast = 1; broadcast <= 2; ++broadcast) {
            const std::string at = name + ", broadcast " + std::to_string(broadcast);
            ASSERT_TRUE(testing_support::broadcast_taskbar_created()) << at;
            EXPECT_EQ(has_icon(main), r.icon) << at;
            EXPECT_EQ(IsWindowVisible(main) == FALSE, r.hidden) << at;
            EXPECT_EQ(IsIconic(main) != FALSE, r.minimised) << at;
        }

        // Restorable and minimisable as the settings say, now with the shell.
        if (r.minimised) {
            if (r.hidden) PostMessageW(main, MSG_TRAY, 0, WM_LBUTTONDOWN);
            else PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
            ASSERT_TRUE(wait_until([&] { return shown_normally(main); })) << name;
        }
        ASSERT_TRUE(minimise(main)) << name;
        // With trayminimize the icon is added inside the minimise: wait for the hide.
        EXPECT_TRUE(wait_until([&] { return (IsWindowVisible(main) == FALSE) == (r.minimize == 1); }))
            << name << ": minimised again";
        EXPECT_EQ(has_icon(main), r.always || r.minimize) << name << ": minimised again";

        EXPECT_EQ(close_program(), 0u) << name;
        EXPECT_FALSE(has_icon(main)) << name << ": the icon outlived the program";
        EXPECT_EQ(app->ini_value(L"trayalways"), std::to_wstring(r.always)) << name;
        EXPECT_EQ(app->ini_value(L"trayminimize"), std::to_wstring(r.minimize)) << name;
    }
}

// Hidden in its icon when a shell starts that refuses icons: the window
// comes back to the taskbar, minimised, rather than staying out of reach.
TEST_F(tray, AHiddenWindowWhoseIconTheStartingShellRefusesReturnsToTheTaskbar) {
    make_folder(on_desktop("trayalways=0\r\ntrayminimize=1\r\n"));
    ASSERT_NE(start(), nullptr);
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(wait_until([&] { return minimised_and_hidden(main); }));

    testing_support::refusing_tray refusing;
    ASSERT_EQ(FindWindowW(L"Shell_TrayWnd", nullptr), refusing.window());
    ASSERT_TRUE(testing_support::broadcast_taskbar_created());
    EXPECT_GT(refusing.requests(), 0) << "the icon was never asked for";
    EXPECT_TRUE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(main)) << "hidden with no icon to bring it back";

    PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(wait_until([&] { return shown_normally(main); }));
    EXPECT_EQ(close_program(), 0u);
    EXPECT_EQ(app->ini_value(L"trayminimize"), L"1");
}

}  // namespace
