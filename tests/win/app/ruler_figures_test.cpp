// The ruler's figures in the real program, driven with real mouse input
// (xdotool on the X display) over a window of this test that covers the
// screen with a known picture: the status bar follows the pointer over the
// view and a ruler selection with the setting on and shows nothing new
// with it off, the status bar's menu and the Extras page turn it on and
// off and it is stored as statusruler in [extras], and in full screen the
// toolbar shows the same figures in a strip of its own only then.
#include "input.h"
#include "keep_desktop.h"
#include "monitors.h"
#include "pattern_window.h"
#include "popup_menu.h"
#include "program_fixture.h"
#include "remote.h"
#include "wait.h"

#include "app/messages.h"
#include "panel/core/color_details.h"
#include "ruler/core/ruler_figures.h"
#include "ruler/ruler_toolbar_ids.h"
#include "res/resource_ids.h"
#include "settings/options_dialog_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace corvelle;
using testing_support::centre_of;
using testing_support::pattern;
using testing_support::wait_until;
using testing_support::xdotool;

testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

// The capture at (300, 250) with defzoom=1 and the side rulers: zoom 2,
// the picture from (249, 199), 15 pixels of ruler round it.
constexpr int zoom = 2, left = 249, top = 199, band = 15;

RECT screen_rect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}
void mouse_to(int x, int y) {
    const RECT all = testing_support::virtual_screen();
    xdotool("mousemove " + std::to_string(x - all.left) + " " + std::to_string(y - all.top));
}
std::wstring text_of(HWND window) {
    wchar_t buffer[512] = {};
    const LRESULT n = SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
    return std::wstring(buffer, size_t(n > 0 && n < 512 ? n : 0));
}
std::string narrow(const std::wstring& w) {
    std::string n;
    for (wchar_t c : w) n += c < 128 ? char(c) : '?';
    return n;
}
// The pattern's pixel at a screen point, as the figures name it.
pointer_figures pixel_figures(int x, int y) {
    const COLORREF c = pattern(x, y);
    return {x, y, std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c)};
}

struct ruler_figures_test : testing_support::program_test {
    testing_support::pattern_window screen;
    HWND pane = nullptr, view = nullptr, toolbar = nullptr, bar = nullptr;

    // The ruler tab with the eyedropper; extras are keys of [extras].
    void open(const std::string& extras) {
        testing_support::app_files files;
        files.ini_text = testing_support::program_ini(0, "copyaction=0\r\ndefzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n") +
                         (extras.empty() ? "" : "[extras]\r\n" + extras);
        make_folder(files);
        start_shown();
    }
    void start_shown() {
        ASSERT_NE(start(), nullptr);
        ASSERT_NE(pane = ruler_pane(), nullptr);
        view = FindWindowExW(pane, nullptr, L"class_ruler", nullptr);
        toolbar = FindWindowExW(pane, nullptr, L"class_prtoolbar", nullptr);
        bar = GetDlgItem(main, IDC_STATUSBAR);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(toolbar, nullptr);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(testing_support::bring_to_front(main));
        ASSERT_TRUE(screen.wait_until_shown(screen_rect(main)));
    }
    void TearDown() override {
        xdotool("mouseup 1");
        program_test::TearDown();
    }
    std::wstring status() const { return text_of(bar); }
    std::wstring extras_value() const {
        wchar_t value[32] = {};
        GetPrivateProfileStringW(L"extras", L"statusruler", L"<missing>", value, 32, app->ini_path().c_str());
        return value;
    }
    void click_button(HWND on, int id) {
        const POINT c = centre_of(GetDlgItem(on, id));
        mouse_to(c.x, c.y);
        xdotool("click 1");
    }

    // Capture mode from the button to a release at (300, 250).
    void capture() {
        const POINT c = centre_of(GetDlgItem(toolbar, IDC_PR_CAPTURE));
        mouse_to(c.x, c.y);
        xdotool("mousedown 1");
        HWND overlay = FindWindowW(L"mon", L"monitor");
        ASSERT_TRUE(wait_until([&] { return !IsWindowVisible(main) && IsWindowVisible(overlay); }));
        mouse_to(300, 250);
        xdotool("mouseup 1");
        ASSERT_TRUE(wait_until([&] { return IsWindowVisible(main) && IsWindowVisible(view); }));
        ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == main; }));
    }
    // The pointer over the windowed view's picture, (px, py) from its top-left.
    void over_view(int px, int py) {
        const RECT v = screen_rect(view);
        mouse_to(v.left + band + px, v.top + band + py);
    }
    static pointer_figures under(int px, int py) { return pixel_figures(left + px / zoom, top + py / zoom); }
    // A ruler drag from view point (20, 20) to (41, 31): 11 x 6 pixels.
    // During it the figures follow the far corner.
    void select_with_ruler(const std::wstring& while_held, const std::wstring& after) {
        click_button(toolbar, IDC_PR_RULER);
        over_view(20, 20);
        xdotool("mousedown 1");
        over_view(30, 25);
        over_view(41, 31);
        EXPECT_TRUE(wait_until([&] { return status() == while_held; })) << narrow(status());
        xdotool("mouseup 1");
        EXPECT_TRUE(wait_until([&] { return status() == after; })) << narrow(status());
    }
};

const drag_figures eleven_by_six = {0, 0, 10, 5};

TEST_F(ruler_figures_test, FollowThePointerOverTheViewAndASelection) {
    open("statusruler=1\r\n");
    // Before a capture there is no screen to count: nothing shows.
    over_view(50, 50);
    capture();
    over_view(40, 60);
    const std::wstring first = pointer_text(under(40, 60));
    EXPECT_TRUE(wait_until([&] { return status() == first; })) << narrow(status()) << " for " << narrow(first);
    over_view(41, 61);  // the same magnified pixel
    over_view(43, 66);
    const std::wstring second = pointer_text(under(43, 66));
    EXPECT_TRUE(wait_until([&] { return status() == second; })) << narrow(status()) << " for " << narrow(second);

    const std::wstring at_corner = ruler_figures_text({under(41, 31), eleven_by_six});
    select_with_ruler(at_corner, at_corner);
    EXPECT_NE(status().find(L"  \u00B7  11 \u00D7 6  \u00B7  \u0394x 10, \u0394y 5  \u00B7  11.2 px at -26.6\u00B0"),
              std::wstring::npos)
        << narrow(status());
    // Off the view the pointer's part goes and the selection's stays.
    const RECT v = screen_rect(view);
    mouse_to(v.right + 40, v.top + 40);
    EXPECT_TRUE(wait_until([&] { return status() == drag_text(eleven_by_six); })) << narrow(status());
    // The Color Picker tab has no figures.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_PICKER, 0), 0);
    EXPECT_TRUE(wait_until([&] { return selected_tab() == 1 && status().empty(); })) << narrow(status());
}

TEST_F(ruler_figures_test, WithTheColourDetailsTheyComeFirst) {
    open("statusruler=1\r\nstatusdetails=1\r\n");
    capture();
    over_view(40, 60);
    const std::wstring figures = pointer_text(under(40, 60));
    // The ruler tab's colour is black, with no recent colours yet.
    const std::wstring both = figures + L"  \u00B7  " + status_details_text(RGB(0, 0, 0), {}, 0);
    EXPECT_TRUE(wait_until([&] { return status() == both; })) << narrow(status());
    EXPECT_NE(status().find(L"on white "), std::wstring::npos) << narrow(status());
}

TEST_F(ruler_figures_test, OffByDefaultNothingNewShowsWindowedOrInFullScreen) {
    open("");
    capture();
    over_view(40, 60);
    select_with_ruler(L"", L"");
    over_view(70, 20);
    EXPECT_EQ(status(), L"");

    click_button(toolbar, IDC_PR_FULLSCREEN);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
    HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(wait_until([&] { return IsWindowVisible(floating); }));
    const RECT f = screen_rect(floating);
    EXPECT_EQ(f.right - f.left, 84);
    EXPECT_EQ(f.bottom - f.top, 270);
    EXPECT_EQ(f.left, GetSystemMetrics(SM_CXSCREEN) - 15 - 84);
    EXPECT_EQ(f.top, 15);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(floating, IDC_FS_FIGURES)));
    mouse_to(band + 100, band + 80);
    EXPECT_EQ(status(), L"");
}

TEST_F(ruler_figures_test, InFullScreenTheToolbarGrowsByAStripThatFollowsThePointer) {
    open("statusruler=1\r\n");
    capture();
    click_button(toolbar, IDC_PR_FULLSCREEN);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
    HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(wait_until([&] { return IsWindowVisible(floating); }));
    HWND strip = GetDlgItem(floating, IDC_FS_FIGURES);
    ASSERT_TRUE(wait_until([&] { return IsWindowVisible(strip) != FALSE; }));
    const RECT f = screen_rect(floating), s = screen_rect(strip);
    EXPECT_EQ(f.bottom - f.top, 270 + 18);
    EXPECT_EQ(f.right, GetSystemMetrics(SM_CXSCREEN) - 15);
    EXPECT_EQ(f.top, 15);
    // Below the HTML field, on one line the toolbar's width across.
    EXPECT_GE(s.top, screen_rect(GetDlgItem(floating, IDC_FS_HTML)).bottom);
    EXPECT_LE(s.bottom, f.bottom);
    EXPECT_GT(s.right - s.left, 84);
    // The picture keeps its top-left and zoom in full screen.
    mouse_to(band + 100, band + 80);
    const std::wstring here = pointer_text(pixel_figures(left + 50, top + 40));
    EXPECT_TRUE(wait_until([&] { return text_of(strip) == here; })) << narrow(text_of(strip)) << " for " << narrow(here);
    EXPECT_EQ(status(), here);
    mouse_to(band + 101, band + 95);
    const std::wstring there = pointer_text(pixel_figures(left + 50, top + 47));
    EXPECT_TRUE(wait_until([&] { return text_of(strip) == there; })) << narrow(text_of(strip)) << " for " << narrow(there);
}

TEST_F(ruler_figures_test, TheMenuAndTheExtrasPageTurnThemOnAndOffAndTheyAreStored) {
    open("");
    capture();
    ASSERT_NE(testing_support::right_click_menu(bar), nullptr) << "no menu came";
    testing_support::choose_item(1);  // below "Show color details"
    ASSERT_TRUE(testing_support::popup_menu_closed());
    over_view(40, 60);
    const std::wstring figures = pointer_text(under(40, 60));
    EXPECT_TRUE(wait_until([&] { return status() == figures; })) << narrow(status());
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(extras_value(), L"1");

    // Started again from that file: the Extras box is on; off, OK takes them away.
    start_shown();
    capture();
    over_view(40, 60);
    EXPECT_TRUE(wait_until([&] { return status() == figures; })) << narrow(status());
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
    HWND dialog = app->wait_window(pid, L"#32770", L"Corvelle Options");
    ASSERT_NE(dialog, nullptr);
    HWND tabs = GetDlgItem(dialog, IDC_OPTIONS_TABS);
    const RECT item = testing_support::remote_rect(tabs, TCM_GETITEMRECT, 2);
    const POINT page = testing_support::screen_centre(tabs, item);
    mouse_to(page.x, page.y);
    xdotool("click 1");
    HWND box = GetDlgItem(dialog, IDC_STATUSRULER);
    ASSERT_TRUE(wait_until([&] { return IsWindowVisible(box) != FALSE; }));
    EXPECT_EQ(text_of(box), L"Show pointer and ruler figures");
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    click_button(dialog, IDC_STATUSRULER);
    ASSERT_TRUE(wait_until([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
    click_button(dialog, IDOK);
    ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(wait_until([&] { return status().empty(); })) << narrow(status());
    over_view(70, 20);
    EXPECT_EQ(status(), L"");
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(extras_value(), L"0");
}

}  // namespace
