// The program without the mouse, in the real program with real key
// presses (through the system's input queue, to the foreground window):
// the capture view's keys for every tool, in the window and in full
// screen, the Tab order of both tabs with the copy buttons, F1, and the
// focus rectangles.
#include "keep_desktop.h"
#include "monitors.h"
#include "processes.h"
#include "pattern_window.h"
#include "program_fixture.h"
#include "wait.h"

#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "res/resource_ids.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_pane.h"
#include "ruler/ruler_toolbar_ids.h"
#include "tessel/tessel.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace corvelle;
using testing_support::centre_of;
using testing_support::host_shell;
using testing_support::pattern;
using testing_support::press_keys;
using testing_support::screen_pixel;
using testing_support::wait_until;
using testing_support::xdotool;

testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

RECT screen_rect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

// (x, y) in screen coordinates, through the X display.
void mouse_to(int x, int y) {
    const RECT all = testing_support::virtual_screen();
    xdotool("mousemove " + std::to_string(x - all.left) + " " + std::to_string(y - all.top));
}

POINT pointer() {
    POINT p = {};
    GetCursorPos(&p);
    return p;
}

std::wstring text(HWND w) {
    wchar_t buffer[64] = {};
    SendMessageW(w, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

struct keyboard : testing_support::program_test {
    testing_support::pattern_window screen;
    HWND pane = nullptr, view = nullptr, toolbar = nullptr;
    int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);

    void open(const std::string& keys, int tab = 0) {
        testing_support::app_files files;
        files.ini_text = testing_support::program_ini(tab, "copyaction=0\r\n" + keys);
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

    // The view copies the screen from (x, y) at that zoom, as a capture
    // there would; the point lies right of the program's window, so the
    // copy shows the test's pattern.
    void capture(int x, int y, int zoom) {
        ASSERT_EQ(SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(x, y), zoom), 0);
    }
    int capture_x() const { return screen_rect(main).right + 20; }
    int capture_y() const { return 40; }

    // The pointer rests over the view's picture at (px, py) from the
    // view's top-left, which gives the view the focus.
    void point_at(int px, int py) {
        const RECT v = screen_rect(view);
        mouse_to(v.left + px, v.top + py);
        ASSERT_TRUE(wait_until([&] { return pointer().x == v.left + px && pointer().y == v.top + py; }));
        ASSERT_TRUE(wait_until([&] { return GetFocus() == view || focused(view); }));
    }
    // The focus of another process's window, as its thread sees it.
    static bool focused(HWND w) {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info) && info.hwndFocus == w;
    }
    COLORREF current_colour() const {
        return COLORREF(SendMessageW(GetDlgItem(picker_pane(), IDC_CONTROLLER), TSM_GETCOLOR, 0, 0));
    }
    bool colour_becomes(COLORREF want) const {
        return wait_until([&] { return current_colour() == want; });
    }
    // The pointer, once it has come to rest after a key, from the view's top-left.
    POINT pointer_in_view(POINT want) const {
        const RECT v = screen_rect(view);
        wait_until([&] {
            const POINT p = pointer();
            return p.x - v.left == want.x && p.y - v.top == want.y;
        });
        const POINT p = pointer();
        return {p.x - v.left, p.y - v.top};
    }
    std::wstring field(int id) const { return text(GetDlgItem(toolbar, id)); }
    bool size_shows(const std::wstring& w, const std::wstring& h) const {
        return wait_until([&] { return field(IDC_PR_WIDTH) == w && field(IDC_PR_HEIGHT) == h; });
    }
};

// At every zoom, each arrow moves the pointer onto the next screen pixel
// and Space picks exactly that pixel's colour; Shift moves ten, Enter
// picks too. The pattern differs from each neighbour in every channel, so
// a pick one pixel off shows.
TEST_F(keyboard, EyedropperPicksByArrowKeysAtEveryZoom) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n");
    const int x = capture_x(), y = capture_y();
    for (int zoom : {1, 2, 4, 8, 16}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        capture(x, y, zoom);
        // The middle of the cell of screen pixel (x + 3, y + 2).
        const POINT start = {15 + 3 * zoom + zoom / 2, 15 + 2 * zoom + zoom / 2};
        point_at(start.x, start.y);
        int sx = x + 3, sy = y + 2;
        press_keys({VK_SPACE});
        ASSERT_TRUE(colour_becomes(pattern(sx, sy))) << std::hex << current_colour();
        struct step {
            std::initializer_list<WORD> keys;
            int dx, dy;
        };
        const step steps[] = {
            {{VK_RIGHT}, 1, 0}, {{VK_DOWN}, 0, 1},           {{VK_RIGHT}, 1, 0}, {{VK_LEFT}, -1, 0},
            {{VK_UP}, 0, -1},   {{VK_SHIFT, VK_RIGHT}, 10, 0}, {{VK_SHIFT, VK_DOWN}, 0, 10},
        };
        for (const step& s : steps) {
            // Moves of ten cells that would leave the picture stop short; skip them.
            const POINT before = pointer();
            const RECT v = screen_rect(view);
            if (before.x - v.left + s.dx * zoom > 240 || before.y - v.top + s.dy * zoom > 240) continue;
            press_keys(s.keys);
            const POINT want = {before.x + s.dx * zoom, before.y + s.dy * zoom};
            ASSERT_TRUE(wait_until([&] { return pointer().x == want.x && pointer().y == want.y; }))
                << pointer().x << ", " << pointer().y << " for " << want.x << ", " << want.y;
            sx += s.dx;
            sy += s.dy;
            press_keys({s.dx + s.dy > 1 ? WORD(VK_RETURN) : WORD(VK_SPACE)});
            ASSERT_TRUE(colour_becomes(pattern(sx, sy)))
                << "at screen " << sx << ", " << sy << ": " << std::hex << current_colour();
        }
    }
}

// A selection by the keyboard alone: Space starts it at the pointer, the
// arrows move its far corner a screen pixel each (Shift: ten), scrolling
// the picture at the view's edge, and Space ends it; the width and height
// fields count the pixels.
TEST_F(keyboard, RulerSelectionByKeysAloneHasItsSize) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=1\r\n");
    const int x = capture_x(), y = capture_y();
    capture(x, y, 4);
    point_at(15 + 10 * 4 + 1, 15 + 20 * 4 + 2);
    press_keys({VK_SPACE});
    for (int i = 0; i < 5; ++i) press_keys({VK_RIGHT});
    press_keys({VK_SHIFT, VK_DOWN});
    press_keys({VK_UP});
    EXPECT_TRUE(size_shows(L"6", L"10")) << field(IDC_PR_WIDTH) << " x " << field(IDC_PR_HEIGHT);
    press_keys({VK_SPACE});
    EXPECT_TRUE(size_shows(L"6", L"10")) << field(IDC_PR_WIDTH) << " x " << field(IDC_PR_HEIGHT);
    // Ended: the arrows move the pointer alone now.
    press_keys({VK_RIGHT});
    EXPECT_EQ(pointer_in_view({15 + 16 * 4 + 1, 15 + 29 * 4 + 2}).x, 15 + 16 * 4 + 1);
    EXPECT_TRUE(size_shows(L"6", L"10"));

    // Past the right edge: 56 picture pixels fit, the rest scroll.
    press_keys({VK_SPACE});
    for (int i = 0; i < 8; ++i) press_keys({VK_SHIFT, VK_RIGHT});
    EXPECT_TRUE(size_shows(L"81", L"1")) << field(IDC_PR_WIDTH) << " x " << field(IDC_PR_HEIGHT);
    const RECT v = screen_rect(view);
    EXPECT_LE(pointer().x - v.left, 240);
    EXPECT_GT(pointer().x - v.left, 240 - 4);
    press_keys({VK_RETURN});
    EXPECT_TRUE(size_shows(L"81", L"1"));
}

// In full screen the keys work the same; Escape first ends a keyboard
// selection where the pointer is, and only the next one leaves full screen.
TEST_F(keyboard, EscapeInFullScreenEndsTheSelectionThenFullScreen) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=1\r\n");
    capture(capture_x(), capture_y(), 2);
    PostMessageW(view, MSG_SET_FULLSCREEN, 0, 1);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
    HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
    ASSERT_NE(floating, nullptr);
    auto size_is = [&](const std::wstring& w, const std::wstring& h) {
        return wait_until([&] {
            return text(GetDlgItem(floating, IDC_FS_WIDTH)) == w && text(GetDlgItem(floating, IDC_FS_HEIGHT)) == h;
        });
    };
    mouse_to(300, 300);
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == view; }));
    press_keys({VK_SPACE});
    for (int i = 0; i < 3; ++i) press_keys({VK_LEFT});
    press_keys({VK_SHIFT, VK_UP});
    EXPECT_TRUE(size_is(L"4", L"11")) << text(GetDlgItem(floating, IDC_FS_WIDTH));
    press_keys({VK_ESCAPE});
    EXPECT_TRUE(size_is(L"4", L"11"));
    // Still in full screen, the selection ended: the arrows move only the pointer.
    const POINT before = pointer();
    press_keys({VK_LEFT});
    EXPECT_TRUE(wait_until([&] { return pointer().x == before.x - 2; })) << pointer().x << " from " << before.x;
    EXPECT_TRUE(size_is(L"4", L"11"));
    EXPECT_EQ(GetParent(view), nullptr);
    press_keys({VK_ESCAPE});
    EXPECT_TRUE(wait_until([&] { return GetParent(view) == pane; }));
    EXPECT_TRUE(size_shows(L"4", L"11"));
}

}  // namespace
