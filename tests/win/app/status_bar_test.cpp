// The status bar of the real program: the colour's details that follow
// a drag and a typed value when the user turns them on (its right-click
// menu or the options' Extras page), nothing while they are off, and the
// note after a copy that gives way to the details again.
#include "keep_desktop.h"
#include "processes.h"
#include "program_fixture.h"
#include "remote.h"
#include "wait.h"

#include "app/messages.h"
#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "panel/core/color_details.h"
#include "picker/picker_pane.h"
#include "res/resource_ids.h"
#include "settings/options_dialog_ids.h"
#include "tessel/tessel.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace corvelle;
using testing_support::wait_until;
using testing_support::x_click;
using testing_support::x_click_window;
using testing_support::xdotool;

// Drives the running program with real mouse and keyboard input and compares its status bar with
// text computed here from the colour its controls hold. Each test calls open first, which starts
// the program and finds the window handles the other helpers use. The helpers act through xdotool
// or the X pointer, then poll until the program shows the effect, because input reaches another
// process with a delay. The second fixture builds on the first and changes the same setting
// through the options dialog instead of the menu.
testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

// The length the answer gives: a status bar without text copies nothing back.
std::wstring text_of(HWND window) {
    wchar_t buffer[256] = {};
    const LRESULT n = SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer));
    // WM_GETTEXT returns the characters copied without the terminator, at most 255 here; any count
    // outside 1 to 255 yields an empty string.
    return std::wstring(buffer, size_t(n > 0 && n < 256 ? n : 0));
}
std::string narrow(const std::wstring& w) {
    std::string n;
    // Failure messages go to a narrow stream, so a character such as U+2248 is printed as a
    // question mark.
    for (wchar_t c : w) n += c < 128 ? char(c) : '?';
    return n;
}

struct status_bar : testing_support::program_test {
    HWND bar = nullptr, panel = nullptr, controller = nullptr;

    // The keys are whole ini lines, each ending in \r\n. This and the other helpers that use
    // ASSERT return void, because a failed ASSERT leaves the function with a plain return.
    void open(const std::string& keys = "") {
        ASSERT_NE(start_with(testing_support::program_ini(1, keys)), nullptr);
        HWND pane = picker_pane();
        ASSERT_NE(pane, nullptr);
        bar = GetDlgItem(main, IDC_STATUSBAR);
        panel = FindWindowExW(pane, nullptr, controls_bar_class, nullptr);
        controller = GetDlgItem(pane, IDC_CONTROLLER);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(panel, nullptr);
        // The HTML field has text only once the controls are filled; reading or typing earlier
        // would race with startup.
        ASSERT_TRUE(wait_until([&] { return !text_of(GetDlgItem(panel, IDC_FIELD_HTML)).empty(); }));
    }
    std::wstring status() const { return text_of(bar); }
    COLORREF colour() const { return COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0)); }
    // The details of the colour the controls hold now; nothing recent yet.
    std::wstring details() const { return status_details_text(colour(), {}, 0); }

    // A real right click on the status bar, then the menu's one item.
    void toggle_from_menu() {
        RECT r = {};
        GetWindowRect(bar, &r);
        // Button 3 is the right button. The point is 40 pixels in from the bar's left edge, at
        // half its height.
        xdotool("mousemove " + std::to_string(r.left + 40) + " " + std::to_string((r.top + r.bottom) / 2) + " click 3");
        ASSERT_NE(app->wait_window(pid, L"#32768"), nullptr) << "no menu came";
        xdotool("key Down Return");
        // An open menu takes the keyboard and mouse, so later input must wait until it has gone.
        ASSERT_TRUE(wait_until([&] { return app->wait_window(pid, L"#32768", nullptr, 0) == nullptr; }));
    }

    void drag_in_field() {
        RECT f = {};
        GetWindowRect(GetDlgItem(GetParent(controller), IDC_PICKER_FIELD), &f);
        // Read before the drag, so that the wait can tell a changed colour from the old one.
        const COLORREF before = colour();
        testing_support::x_drag({f.left + 30, f.top + 40}, {f.left + 150, f.top + 90});
        ASSERT_TRUE(wait_until([&] { return colour() != before; }));
    }

    void type_html(const std::string& digits) {
        HWND field = GetDlgItem(panel, IDC_FIELD_HTML);
        RECT r = {};
        GetWindowRect(field, &r);
        x_click({r.right - 4, (r.top + r.bottom) / 2});
        // Six backspaces from the end remove the six digits and leave the "#", so the argument
        // must be six digits without it.
        xdotool("key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace type " + digits);
        ASSERT_TRUE(wait_until([&] { return text_of(field) == L"#" + std::wstring(digits.begin(), digits.end()); }))
            << narrow(text_of(field));
    }
};

TEST_F(status_bar, ShowsNothingWhileTheDetailsAreOff) {
    open("currentcolor=16744458\r\n");  // #0A80FF
    drag_in_field();
    type_html("FFCC00");
    // Proves that the input did reach the colour, so the empty bar below is not the result of a
    // lost drag or lost typing.
    ASSERT_EQ(colour(), RGB(0xFF, 0xCC, 0x00));
    EXPECT_EQ(status(), L"");
}

TEST_F(status_bar, DetailsFollowADragAndATypedValueAndTheMenuTurnsThemOff) {
    open("currentcolor=16744458\r\n");
    toggle_from_menu();
    // rfind with position 0 tests for a prefix, leaving the rest of the text open. The ini value
    // 16744458 is 0xFF800A, stored blue-green-red, hence #0A80FF. Its relative luminance is about
    // 0.227, giving 1.05 / 0.277 = 3.8 on white and 0.277 / 0.05 = 5.5 on black.
    EXPECT_TRUE(wait_until([&] {
        return status().rfind(L"\u2248 RoyalBlue  \u00b7  on white 3.8:1 AA large  \u00b7  on black 5.5:1 AA", 0) == 0;
    })) << narrow(status());
    drag_in_field();
    // Both sides are read afresh on each poll, so the bar may lag behind the colour for a while.
    EXPECT_TRUE(wait_until([&] { return status() == details(); })) << narrow(status());
    // Equality alone would also hold for two empty texts.
    EXPECT_NE(status().find(L"on white"), std::wstring::npos);
    type_html("FFCC00");
    EXPECT_TRUE(wait_until([&] { return status() == details(); })) << narrow(status());
    EXPECT_EQ(status().rfind(L"\u2248 Gold  \u00b7  on white ", 0), 0u) << narrow(status());
    toggle_from_menu();
    EXPECT_TRUE(wait_until([&] { return status().empty(); })) << narrow(status());
}

TEST_F(status_bar, ACopyShowsWhatWasCopiedThenTheDetailsAgain) {
    open("currentcolor=16744458\r\n");
    // Off, a copy leaves the bar empty.
    x_click_window(GetDlgItem(panel, IDC_COPY_BUTTON));
    // Waiting for the clipboard ensures the copy has happened before the bar is checked for
    // staying empty.
    ASSERT_TRUE(wait_until([] { return testing_support::host_shell("xclip -o -selection clipboard") == "#0A80FF"; }));
    EXPECT_EQ(status(), L"");
    toggle_from_menu();
    ASSERT_TRUE(wait_until([&] { return status() == details(); })) << narrow(status());
    x_click_window(GetDlgItem(panel, IDC_COPY_BUTTON));
    EXPECT_TRUE(wait_until([&] { return status() == L"Copied: #0A80FF"; })) << narrow(status());
    // About three seconds later the details come back on their own.
    EXPECT_TRUE(wait_until([&] { return status() == details(); }, 10000)) << narrow(status());
}

struct extras_page : status_bar {
    HWND dialog = nullptr;
    void open_extras() {
        // Posted, because a sent message would return only after the program's handler had
        // finished.
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
        ASSERT_NE(dialog = app->wait_window(pid, L"#32770", L"Corvelle Options"), nullptr);
        HWND tabs = GetDlgItem(dialog, IDC_OPTIONS_TABS);
        ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
        // The control belongs to another process and this message fills a RECT through a pointer,
        // so the helper fetches it. The result is relative to the tab control and is converted to
        // a screen point for the click.
        RECT item = testing_support::remote_rect(tabs, TCM_GETITEMRECT, 2);
        x_click(testing_support::screen_centre(tabs, item));
        ASSERT_TRUE(wait_until([&] { return IsWindowVisible(GetDlgItem(dialog, IDC_STATUSDETAILS)) != FALSE; }));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_AUTOSTART)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDOK)));
        EXPECT_EQ(text_of(GetDlgItem(dialog, IDC_RECENTCOLOURS)), L"Remember recent colors");
        EXPECT_EQ(text_of(GetDlgItem(dialog, IDC_STATUSDETAILS)), L"Show color details in the status bar");
    }
    bool checked(int id) const { return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void flip(int id) {
        const bool was = checked(id);
        x_click_window(GetDlgItem(dialog, id));
        ASSERT_TRUE(wait_until([&] { return checked(id) != was; })) << id;
    }
    // Waiting for the window to be destroyed keeps the next open_extras from finding the old
    // dialog.
    void close_with(int button) {
        x_click_window(GetDlgItem(dialog, button));
        ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    }
};

TEST_F(extras_page, OkAppliesBothBoxesAndCancelNeither) {
    open("currentcolor=16744458\r\n");
    // Cancel goes first: the second round then opens the dialog and finds both boxes in their
    // starting state, which shows that Cancel kept neither change.
    for (const int button : {IDCANCEL, IDOK}) {
        const bool ok = button == IDOK;
        open_extras();
        EXPECT_TRUE(checked(IDC_RECENTCOLOURS));
        EXPECT_FALSE(checked(IDC_STATUSDETAILS));
        flip(IDC_RECENTCOLOURS);
        flip(IDC_STATUSDETAILS);
        close_with(button);
        if (ok)
            EXPECT_TRUE(wait_until([&] { return status() == details(); })) << narrow(status());
        else
            EXPECT_EQ(status(), L"") << "Cancel applied the details";
    }
    // The dialog shows what OK applied.
    open_extras();
    // Both boxes now hold the opposite of their starting state, since OK was the last button used.
    EXPECT_FALSE(checked(IDC_RECENTCOLOURS));
    EXPECT_TRUE(checked(IDC_STATUSDETAILS));
    flip(IDC_STATUSDETAILS);
    close_with(IDOK);
    EXPECT_TRUE(wait_until([&] { return status().empty(); })) << narrow(status());
}

}  // namespace
