// The "Eyedropper and Pixel Ruler" tab in the real program, driven with
// real mouse input (xdotool on the X display) over a window of this test
// that covers the screen with a known picture: capture mode with its
// frame and lens, the capture, the eyedropper and the ruler with the
// toolbars and the clipboard, full screen and back, and "Hide".
#include "copy_as_example.h"
#include "keep_desktop.h"
#include "monitors.h"
#include "pattern_window.h"
#include "popup_menu.h"
#include "clipboard_texts.h"
#include "processes.h"
#include "program_fixture.h"
#include "wait.h"

#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "res/resource_ids.h"
#include "ruler/ruler_pane.h"
#include "ruler/ruler_toolbar_ids.h"
#include "settings/options_dialog_ids.h"
#include "tessel/tessel.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace corvelle;
using testing_support::app_files;
using testing_support::app_runner;
using testing_support::centre_of;
using testing_support::host_shell;
using testing_support::pattern;
using testing_support::screen_pixel;
using testing_support::wait_until;
using testing_support::xdotool;

testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

enum button : int {
    capture = IDC_PR_CAPTURE, eyedropper = IDC_PR_EYEDROPPER, ruler = IDC_PR_RULER, hand = IDC_PR_HAND,
    full_screen = IDC_PR_FULLSCREEN, zoom_in = IDC_PR_ZOOM_IN
};
enum fs_button : int { fs_ruler = IDC_FS_RULER, fs_hand = IDC_FS_HAND, fs_copy_width = IDC_FS_COPY_WIDTH };
constexpr int width_field = IDC_PR_WIDTH, height_field = IDC_PR_HEIGHT, copy_width = IDC_PR_COPY_WIDTH,
              copy_height = IDC_PR_COPY_HEIGHT;

RECT screen_rect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

// (x, y) in screen coordinates; the X display counts from the virtual
// screen's top-left, left of or above the primary monitor when one lies there.
void mouse_to(int x, int y) {
    const RECT all = testing_support::virtual_screen();
    xdotool("mousemove " + std::to_string(x - all.left) + " " + std::to_string(y - all.top));
}
void click_at(int x, int y) {
    mouse_to(x, y);
    xdotool("click 1");
}

struct ruler_tab : testing_support::program_test {
    testing_support::pattern_window screen;
    HWND pane = nullptr, view = nullptr, toolbar = nullptr;
    int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);

    void open(const std::string& keys, app_files files = {}) {
        files.ini_text = testing_support::program_ini(0, "copyaction=0\r\n" + keys);
        make_folder(files);
        ASSERT_NE(start(), nullptr);
        ASSERT_NE(pane = ruler_pane(), nullptr);
        view = FindWindowExW(pane, nullptr, L"class_ruler", nullptr);
        toolbar = FindWindowExW(pane, nullptr, L"class_prtoolbar", nullptr);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(toolbar, nullptr);
        ASSERT_TRUE(testing_support::bring_to_front(main));
        ASSERT_TRUE(screen.wait_until_shown(screen_rect(main)));
    }
    void TearDown() override {
        xdotool("mouseup 1");
        program_test::TearDown();
    }

    HWND button_window(HWND bar, int id) const { return GetDlgItem(bar, id); }
    LRESULT button_state(HWND bar, int id) const { return SendMessageW(button_window(bar, id), TB_GETSTATE, WPARAM(id), 0); }
    bool enabled(HWND bar, int id) const { return (button_state(bar, id) & TBSTATE_ENABLED) != 0; }
    bool latched(HWND bar, int id) const { return (button_state(bar, id) & TBSTATE_PRESSED) != 0; }
    void click_button(HWND bar, int id) {
        const POINT c = centre_of(button_window(bar, id));
        click_at(c.x, c.y);
    }
    std::wstring text(HWND w) const {
        wchar_t buffer[64] = {};
        SendMessageW(w, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    std::string clipboard() const { return host_shell("xclip -selection clipboard -o"); }
    // A click on the view's picture at (px, py) from its top-left corner;
    // true once the colour tab holds the colour.
    bool picks_on_the_view(int px, int py, COLORREF colour) {
        const RECT v = screen_rect(view);
        click_at(v.left + 15 + px, v.top + 15 + py);
        HWND controller = GetDlgItem(picker_pane(), IDC_CONTROLLER);
        return wait_until([&] { return COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0)) == colour; });
    }

    // Capture mode from the "Capture Screen Area" button to a release at
    // (x, y); checks run while the button is still held.
    template <typename While>
    void capture_at(int x, int y, While while_held) {
        const POINT c = centre_of(button_window(toolbar, capture));
        const int activations = screen.activations();
        mouse_to(c.x, c.y);
        xdotool("mousedown 1");
        HWND overlay = FindWindowW(L"mon", L"monitor");
        ASSERT_TRUE(wait_until([&] { return !IsWindowVisible(main) && IsWindowVisible(overlay); }));
        mouse_to(x, y);
        while_held();
        xdotool("mouseup 1");
        ASSERT_TRUE(wait_until([&] { return IsWindowVisible(main) && IsWindowVisible(view); }))
            << "after the release: main " << IsWindowVisible(main) << ", view " << IsWindowVisible(view)
            << ", overlay " << IsWindowVisible(overlay);
        // Hiding and showing its windows, the program keeps the activation
        // to itself: the window below never comes forward.
        EXPECT_TRUE(wait_until([&] { return GetForegroundWindow() == main; }));

        EXPECT_EQ(screen.activations(), activations);
    }
    void capture_at(int x, int y) {
        capture_at(x, y, [] {});
    }

    // The view's picture shows the screen from (left, top) at zoom z: ""
    // as soon as it does, else what is wrong after a while.
    std::string picture_shows(int left, int top, int zoom, int border) const {
        std::string wrong;
        wait_until([&] { return (wrong = picture_differences(left, top, zoom, border)).empty(); });
        return wrong;
    }
    std::string picture_differences(int left, int top, int zoom, int border) const {
        const RECT v = screen_rect(view);
        int wrong = 0;
        std::string first;
        for (int py = border; py < 256 - border; py += 3)
            for (int px = border; px < 256 - border; px += 3) {
                const COLORREF want = pattern(left + (px - border) / zoom, top + (py - border) / zoom);
                const COLORREF got = screen_pixel(v.left + px, v.top + py);
                if (got != want && !wrong++) first = " first at view (" + std::to_string(px) + ", " + std::to_string(py) + ")";
            }
        return wrong ? std::to_string(wrong) + " pixels wrong," + first : std::string();
    }
};

// The frame lies one pixel outside the area, inverted; inside it the
// frozen screen shows unchanged.
bool frame_is_around(int left, int top, int size) {
    auto inverted = [](int x, int y) { return screen_pixel(x, y) != pattern(x, y); };
    return inverted(left - 1, top - 1) && inverted(left + size, top + size) && inverted(left + size / 2, top - 1) &&
           !inverted(left, top) && !inverted(left + size - 1, top + size - 1) && !inverted(left - 2, top - 2) &&
           !inverted(left + size + 1, top + size + 1);
}
bool frame_around(int left, int top, int size) {
    return wait_until([&] { return frame_is_around(left, top, size); });
}

// The screen shows the colour at (x, y) within a while; the pixel as it
// stands then.
COLORREF shown_at(int x, int y, COLORREF want) {
    wait_until([&] { return screen_pixel(x, y) == want; });
    return screen_pixel(x, y);
}

// Started at logon, the program's current directory is another folder;
// here one holding a picture of another colour.
TEST_F(ruler_tab, TheTutorialPictureComesFromBesideTheProgramWhateverTheCurrentDirectory) {
    const COLORREF teal = RGB(0, 128, 128), red = RGB(200, 0, 0);
    app_files elsewhere_files;
    elsewhere_files.tutorial = testing_support::one_colour_bitmap_file(red);
    const app_runner elsewhere(elsewhere_files);
    app_files files;
    files.tutorial = testing_support::one_colour_bitmap_file(teal);
    files.current_directory = elsewhere.folder();
    open("", files);
    const RECT v = screen_rect(view);
    auto at = [&](int x, int y) { return screen_pixel(v.left + x, v.top + y); };
    // The view paints after the window came to the front.
    EXPECT_TRUE(wait_until([&] { return at(20, 15) == teal; })) << "shows " << std::hex << at(20, 15);
    for (POINT p : {POINT{2, 2}, POINT{39, 29}}) EXPECT_EQ(at(p.x, p.y), teal) << p.x << ", " << p.y;
    EXPECT_EQ(at(100, 100), RGB(0, 0, 0)) << "beyond the picture";
}

TEST_F(ruler_tab, CaptureModeShowsFrameAndLensAndCapturesFromTheFramesTopLeft) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n");
    EXPECT_FALSE(enabled(toolbar, full_screen));
    // Zoom 2 with rulers: 113 screen pixels, a frame round 112 of them
    // whose centre is 5 pixels past the pointer.
    const int x = 600, y = 500, left = x + 5 - 56, top = y + 5 - 56;
    capture_at(x, y, [&] {
        EXPECT_TRUE(frame_around(left, top, 112));
        // The lens at the top-right shows the area about twice its size
        // (226 pixels for 112 are stretched, not copied in whole blocks).
        const int lens_left = screen_w - 4 - 226;
        EXPECT_EQ(shown_at(lens_left, 4, pattern(left, top)), pattern(left, top));
        auto near_source = [&](int lx, int ly) {
            const COLORREF got = screen_pixel(lens_left + lx, 4 + ly);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (got == pattern(left + lx / 2 + dx, top + ly / 2 + dy)) return true;
            return false;
        };
        for (int k : {60, 100, 150, 200}) EXPECT_TRUE(near_source(k, k)) << k;
        // Near the top-right corner the lens goes left; the right one's
        // place shows the screen again.
        mouse_to(screen_w - 1, 0);
        EXPECT_EQ(shown_at(4, 4, pattern(screen_w - 112, 0)), pattern(screen_w - 112, 0));
        EXPECT_EQ(shown_at(lens_left + 100, 100, pattern(lens_left + 100, 100)), pattern(lens_left + 100, 100));
        mouse_to(0, 0);
        EXPECT_EQ(shown_at(lens_left, 4, pattern(0, 0)), pattern(0, 0));
        mouse_to(x, y);
        EXPECT_TRUE(frame_around(left, top, 112));
    });
    EXPECT_EQ(picture_shows(left, top, 2, 15), "");
    EXPECT_TRUE(wait_until([&] { return enabled(toolbar, full_screen); }));
}

// The release over another monitor ends capture mode there, with the
// frame and the lens on that monitor, and the eyedropper picks from it.
TEST_F(ruler_tab, OnSeveralMonitorsCaptureModeEndsOnEveryMonitor) {
    const std::vector<RECT> monitors = testing_support::monitor_rects();
    if (monitors.size() < 2) GTEST_SKIP() << "one monitor";
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n");
    for (size_t i = 1; i < monitors.size(); ++i) {
        const RECT& m = monitors[i];
        SCOPED_TRACE(testing::Message() << "monitor at " << m.left << ", " << m.top);
        const int x = m.left + 300, y = m.top + 250, left = x + 5 - 56, top = y + 5 - 56;
        capture_at(x, y, [&] {
            EXPECT_TRUE(frame_around(left, top, 112));
            EXPECT_EQ(shown_at(m.right - 4 - 226, m.top + 4, pattern(left, top)), pattern(left, top));
        });
        EXPECT_EQ(picture_shows(left, top, 2, 15), "");
        click_button(toolbar, eyedropper);
        EXPECT_TRUE(picks_on_the_view(40, 60, pattern(left + 20, top + 30)));
    }
}

TEST_F(ruler_tab, WithoutRulersAtZoomSixteenTheFrameIsSixteenPixels) {
    open("defzoom=4\r\nsiderulers=0\r\n");
    const int x = 300, y = 200, left = x + 5 - 8, top = y + 5 - 8;
    capture_at(x, y, [&] {
        EXPECT_TRUE(frame_around(left, top, 16));
        EXPECT_EQ(shown_at(screen_w - 4 - 256, 4, pattern(left, top)), pattern(left, top));
    });
    EXPECT_EQ(picture_shows(left, top, 16, 0), "");
}

TEST_F(ruler_tab, EyedropperColourReachesEveryPlaceAndRulerSizesAreCopied) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n");
    // Far enough from the right and bottom that the full-screen picture
    // needs no pushing back, even on a 1024 x 768 desktop.
    capture_at(300, 250);
    const int left = 249, top = 199;
    const RECT v = screen_rect(view);
    click_button(toolbar, eyedropper);
    click_at(v.left + 15 + 40, v.top + 15 + 60);
    const COLORREF picked = pattern(left + 20, top + 30);
    HWND controller = GetDlgItem(picker_pane(), IDC_CONTROLLER);
    ASSERT_TRUE(wait_until([&] { return COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0)) == picked; }));
    HWND swatch = FindWindowExW(pane, nullptr, L"class_cvwell", nullptr);
    ASSERT_NE(swatch, nullptr);
    const POINT s = centre_of(swatch);
    EXPECT_TRUE(wait_until([&] { return screen_pixel(s.x, s.y) == picked; }));
    HWND bar = FindWindowExW(pane, nullptr, controls_bar_class, nullptr);
    wchar_t html[16];
    swprintf(html, 16, L"#%02X%02X%02X", GetRValue(picked), GetGValue(picked), GetBValue(picked));
    HWND html_field = GetDlgItem(bar, IDC_FIELD_HTML);
    EXPECT_TRUE(wait_until([&] { return text(html_field) == html; })) << text(html_field);

    // A ruler drag over 11 x 6 screen pixels at zoom 2.
    click_button(toolbar, ruler);
    EXPECT_TRUE(wait_until([&] { return latched(toolbar, ruler) && !latched(toolbar, eyedropper); }));
    mouse_to(v.left + 15 + 20, v.top + 15 + 20);
    xdotool("mousedown 1");
    mouse_to(v.left + 15 + 30, v.top + 15 + 25);
    mouse_to(v.left + 15 + 41, v.top + 15 + 31);
    xdotool("mouseup 1");
    ASSERT_TRUE(wait_until([&] { return text(GetDlgItem(toolbar, width_field)) == L"11"; })) << text(GetDlgItem(toolbar, width_field));
    EXPECT_EQ(text(GetDlgItem(toolbar, height_field)), L"6");
    click_button(toolbar, copy_width);
    EXPECT_TRUE(wait_until([&] { return clipboard() == "11"; })) << clipboard();
    click_button(toolbar, copy_height);
    EXPECT_TRUE(wait_until([&] { return clipboard() == "6"; })) << clipboard();

    // The picked colour is the setting kept for the next start.
    app->end(pid);
    EXPECT_EQ(app->ini_value(L"currentcolor"), std::to_wstring(picked));
}

TEST_F(ruler_tab, FullScreenAndBackKeepsTheTopLeftAndTheTool) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n");
    // Far enough from the right and bottom that the full-screen picture
    // needs no pushing back, even on a 1024 x 768 desktop.
    capture_at(300, 250);
    const int left = 249, top = 199;
    click_button(toolbar, full_screen);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
    const RECT whole = screen_rect(view);
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.top, 0);
    EXPECT_EQ(whole.right, screen_w);
    EXPECT_EQ(whole.bottom, screen_h);
    // The picture from the same point, framed by the rulers.
    EXPECT_EQ(shown_at(15 + 100, 15 + 80, pattern(left + 50, top + 40)), pattern(left + 50, top + 40));
    EXPECT_EQ(shown_at(screen_w / 2, 14, RGB(0x64, 0x64, 0x64)), RGB(0x64, 0x64, 0x64));  // the top ruler's baseline

    HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(wait_until([&] { return IsWindowVisible(floating); }));
    RECT f = screen_rect(floating);
    EXPECT_EQ(f.left, screen_w - 15 - 84);
    EXPECT_EQ(f.top, 15);
    // Dragged by its grip far past the top-left corner, it stops 15 pixels in.
    mouse_to(f.left + 40, f.top + 5);
    xdotool("mousedown 1");
    mouse_to(f.left - 200, f.top + 2);
    mouse_to(2, 2);
    xdotool("mouseup 1");
    EXPECT_TRUE(wait_until([&] {
        const RECT r = screen_rect(floating);
        return r.left == 15 && r.top == 15;
    }));

    // The hand chosen here is the windowed toolbar's tool afterwards.
    click_button(floating, fs_hand);
    EXPECT_TRUE(wait_until([&] { return latched(floating, fs_hand); }));
    // Escape through the system's input queue to the foreground view: the
    // X key event of xdotool does not reach a topmost popup of Wine's on a
    // display without a window manager.
    mouse_to(screen_w / 2, screen_h / 2);
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == view; }));
    testing_support::press_keys({VK_ESCAPE});
    ASSERT_TRUE(wait_until([&] {
        const RECT r = screen_rect(view);
        return GetParent(view) == pane && r.right - r.left == 256;
    }));
    const RECT back = screen_rect(view);
    const RECT p = screen_rect(pane);
    EXPECT_EQ(back.left - p.left, 5);
    EXPECT_EQ(back.top - p.top, 5);
    EXPECT_EQ(back.right - back.left, 256);
    EXPECT_EQ(picture_shows(left, top, 2, 15), "");
    EXPECT_TRUE(wait_until([&] { return latched(toolbar, hand) && !latched(toolbar, eyedropper); }));

    // The corner square goes there and back too; a copy there comes back first.
    click_at(back.right - 7, back.top + 7);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr; }));
    Sleep(200);
    click_at(screen_w - 7, 7);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == pane; }));
    click_button(toolbar, full_screen);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(floating); }));
    click_button(floating, fs_copy_width);
    EXPECT_TRUE(wait_until([&] { return GetParent(view) == pane; }));
    EXPECT_TRUE(wait_until([&] { return clipboard() == "0"; })) << clipboard();
}

// The ruler tab's colour copy button and the full-screen toolbar's HTML
// copy button open the Copy-as menu of the colour they copy; the width and
// height buttons open none (a click past an open menu would only close it).
TEST_F(ruler_tab, ColourCopyButtonsOpenTheCopyAsMenuAndSizeButtonsDoNot) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\nhtmlformat=2\r\ncurrentcolor=16744458\r\n");  // #0A80FF
    auto right_click = [](HWND w) {
        const POINT c = centre_of(w);
        mouse_to(c.x, c.y);
        xdotool("sleep 0.2 click 3");
    };
    auto choose = [&](HWND button, int item, const std::string& want) {
        SCOPED_TRACE(want);
        ASSERT_TRUE(testing_support::put_on_windows_clipboard("none"));
        ASSERT_NE(testing_support::right_click_menu(button), nullptr);
        testing_support::choose_item(item);
        // Read as another Windows program reads it: the X display takes it
        // over from Wine, which now and then stalls for seconds.
        EXPECT_TRUE(wait_until([&] { return testing_support::windows_clipboard_text() == want; }, 10000))
            << testing_support::windows_clipboard_text();
        ASSERT_TRUE(testing_support::popup_menu_closed());
    };
    HWND bar = FindWindowExW(pane, nullptr, controls_bar_class, nullptr);
    ASSERT_NE(bar, nullptr);
    // The fields of H, S, B and C, M, Y, K are the colour tab's: this tab
    // shows no such fields, and its menu copies what those show.
    HWND colour_bar = FindWindowExW(picker_pane(), nullptr, controls_bar_class, nullptr);
    ASSERT_NE(colour_bar, nullptr);
    auto field = [&](int id) {
        const std::wstring t = text(GetDlgItem(colour_bar, id));
        return std::string(t.begin(), t.end());
    };
    ASSERT_TRUE(wait_until([&] { return !field(IDC_FIELD_BRIGHTNESS).empty() && !field(IDC_FIELD_CYAN).empty(); }))
        << field(IDC_FIELD_HTML) << " " << field(IDC_FIELD_RED) << " " << field(IDC_FIELD_BRIGHTNESS);
    const std::vector<std::string> example = testing_support::copy_as_example(
        "hsb(" + field(IDC_FIELD_HUE) + ", " + field(IDC_FIELD_SATURATION) + "%, " + field(IDC_FIELD_BRIGHTNESS) + "%)",
        "cmyk(" + field(IDC_FIELD_CYAN) + "%, " + field(IDC_FIELD_MAGENTA) + "%, " + field(IDC_FIELD_YELLOW) + "%, " +
            field(IDC_FIELD_BLACK) + "%)");
    // The options' format first, then the other three in their order.
    std::vector<std::string> want = {example[2], example[0], example[1], example[3]};
    want.insert(want.end(), example.begin() + 4, example.end());
    for (size_t item = 0; item < want.size(); ++item) choose(GetDlgItem(bar, IDC_COPY_BUTTON), int(item), want[item]);

    capture_at(300, 250);
    click_button(toolbar, copy_width);
    EXPECT_TRUE(wait_until([&] { return clipboard() == "0"; }, 30000)) << clipboard();
    for (int size_button : {copy_width, copy_height}) {
        ASSERT_TRUE(testing_support::put_on_windows_clipboard("none"));
        right_click(button_window(toolbar, size_button));
        click_button(toolbar, size_button);
        EXPECT_TRUE(wait_until([&] { return testing_support::windows_clipboard_text() == "0"; }, 10000))
            << size_button << ": " << testing_support::windows_clipboard_text();
    }

    // In full screen: the colour picked last, "#RRGGBB" first whatever the
    // format; choosing goes back to windowed mode, as the button does.
    click_button(toolbar, eyedropper);
    click_button(toolbar, full_screen);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
    HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(wait_until([&] { return IsWindowVisible(floating); }));
    const COLORREF picked = screen_pixel(15 + 100, 15 + 80);
    click_at(15 + 100, 15 + 80);
    HWND controller = GetDlgItem(picker_pane(), IDC_CONTROLLER);
    ASSERT_TRUE(wait_until([&] { return COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0)) == picked; }));
    char code[8], rgb[24];
    snprintf(code, sizeof code, "#%02X%02X%02X", GetRValue(picked), GetGValue(picked), GetBValue(picked));
    snprintf(rgb, sizeof rgb, "rgb(%d, %d, %d)", GetRValue(picked), GetGValue(picked), GetBValue(picked));
    // A code of digits alone has two HTML items, any other four.
    const int html_items = std::string(code).find_first_of("ABCDEF") == std::string::npos ? 2 : 4;
    const HWND fs_html_copy = button_window(floating, IDC_FS_COPY_HTML);
    choose(fs_html_copy, 0, code);
    EXPECT_TRUE(wait_until([&] { return GetParent(view) == pane; }));
    click_button(toolbar, full_screen);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(floating); }));
    choose(fs_html_copy, html_items, rgb);
    EXPECT_TRUE(wait_until([&] { return GetParent(view) == pane; }));
}

// "Show side-rulers in window mode" in the options dialog: on "OK" the
// picture grows by the two 15-pixel bands, or shrinks by them again,
// from the same top-left screen pixel.
TEST_F(ruler_tab, SideRulersOptionGrowsAndShrinksThePicture) {
    open("defzoom=1\r\nsiderulers=1\r\n");
    const int x = 400, y = 300, left = x + 5 - 56, top = y + 5 - 56;
    capture_at(x, y);
    ASSERT_EQ(picture_shows(left, top, 2, 15), "");
    for (int border : {0, 15}) {
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
        HWND dialog = app->wait_window(pid, L"#32770", L"Corvelle Options");
        ASSERT_NE(dialog, nullptr);
        const POINT box = centre_of(GetDlgItem(dialog, IDC_SIDERULERS));
        click_at(box.x, box.y);
        const POINT ok = centre_of(GetDlgItem(dialog, IDOK));
        click_at(ok.x, ok.y);
        ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
        EXPECT_EQ(picture_shows(left, top, 2, border), "") << border;
    }
}

TEST_F(ruler_tab, HideMinimisesTheMainWindow) {
    open("defzoom=1\r\nsiderulers=1\r\n");
    const POINT c = centre_of(GetDlgItem(pane, IDC_RULER_HIDE));
    click_at(c.x, c.y);
    EXPECT_TRUE(wait_until([&] { return IsIconic(main) != 0; }));
}

// In full screen the view is a window of its own over the program: closing
// then, by Alt+F4 on the view or "Exit" (as from the notification-area
// menu), ends the program cleanly and saves what was changed there.
TEST_F(ruler_tab, ClosingInFullScreenEndsTheProgramAndSavesTheSettings) {
    for (bool alt_f4 : {true, false}) {
        SCOPED_TRACE(alt_f4 ? "Alt+F4" : "Exit");
        open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n");
        capture_at(300, 250);
        click_button(toolbar, full_screen);
        ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
        HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
        ASSERT_TRUE(wait_until([&] { return floating && IsWindowVisible(floating); }));
        click_button(floating, fs_hand);
        ASSERT_TRUE(wait_until([&] { return latched(floating, fs_hand); }));
        if (alt_f4) {
            mouse_to(screen_w / 2, screen_h / 2);
            ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == view; }));
            testing_support::press_keys({VK_MENU, VK_F4});
        } else {
            PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
        }
        EXPECT_EQ(app->wait_exit(pid), 0u);
        EXPECT_EQ(app->ini_value(L"currentaction"), L"3") << "the hand chosen in full screen was saved";
        app.reset();
    }
}

}  // namespace

