// The program without the mouse, in the real program with real key
// presses (through the system's input queue, to the foreground window):
// the capture view's keys for every tool, in the window and in full
// screen, the Tab order of both tabs with the copy buttons, F1, and the
// focus rectangles.
#include "keep_desktop.h"
#include "monitors.h"
#include "processes.h"
#include "host_window.h"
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
#include "ui/widget_messages.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A 1-pixel checkerboard of black and white in screen coordinates.
COLORREF checker(int x, int y) { return (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); }

// A topmost window of this test showing the checkerboard over a square
// of the screen, never activated, so the program keeps the keyboard.
class checkerboard_window {
public:
    explicit checkerboard_window(RECT place) : place_(place) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"keyboard_test_checkerboard";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP,
                                  place.left, place.top, place.right - place.left, place.bottom - place.top, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
    }
    ~checkerboard_window() { DestroyWindow(window_); }
    checkerboard_window(const checkerboard_window&) = delete;
    checkerboard_window& operator=(const checkerboard_window&) = delete;

    bool shown() const {
        return wait_until([&] {
            for (int k = 0; k < 40; k += 7)
                if (screen_pixel(place_.left + k, place_.top + k + 1) != checker(place_.left + k, place_.top + k + 1))
                    return false;
            return true;
        });
    }

private:
    static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
        if (m != WM_PAINT) return DefWindowProcW(w, m, wp, lp);
        auto* self = reinterpret_cast<checkerboard_window*>(GetWindowLongPtrW(w, GWLP_USERDATA));
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        if (self) {
            const int width = self->place_.right - self->place_.left, height = self->place_.bottom - self->place_.top;
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            info.bmiHeader.biWidth = width;
            info.bmiHeader.biHeight = -height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            std::vector<DWORD> bits(size_t(width) * height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    bits[size_t(y) * width + x] = checker(self->place_.left + x, self->place_.top + y) ? 0xFFFFFF : 0;
            SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, bits.data(), &info, DIB_RGB_COLORS);
        }
        EndPaint(w, &ps);
        return 0;
    }
    RECT place_;
    HWND window_ = nullptr;
};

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
        // As the capture button's release leaves it: full screen offered.
        SendMessageW(GetDlgItem(toolbar, IDC_PR_FULLSCREEN), MSG_BUTTON_ENABLE, 0, 0);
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
// and Space picks exactly that pixel's colour from a 1-pixel checkerboard
// under the view, so a pick one pixel off shows; Shift moves ten, Enter
// picks too.
TEST_F(keyboard, EyedropperPicksByArrowKeysAtEveryZoom) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n");
    const int x = capture_x(), y = capture_y();
    const checkerboard_window board({x, y, x + 300, y + 300});
    ASSERT_TRUE(testing_support::bring_to_front(main));
    ASSERT_TRUE(board.shown());
    for (int zoom : {1, 2, 4, 8, 16}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        capture(x, y, zoom);
        // The middle of the cell of screen pixel (x + 3, y + 2).
        const POINT start = {15 + 3 * zoom + zoom / 2, 15 + 2 * zoom + zoom / 2};
        point_at(start.x, start.y);
        int sx = x + 3, sy = y + 2;
        press_keys({VK_SPACE});
        ASSERT_TRUE(colour_becomes(checker(sx, sy))) << std::hex << current_colour();
        struct step {
            std::initializer_list<WORD> keys;
            int dx, dy;
        };
        const step steps[] = {
            {{VK_RIGHT}, 1, 0}, {{VK_DOWN}, 0, 1},           {{VK_RIGHT}, 1, 0},          {{VK_LEFT}, -1, 0},
            {{VK_UP}, 0, -1},   {{VK_SHIFT, VK_RIGHT}, 10, 0}, {{VK_RIGHT}, 1, 0}, {{VK_SHIFT, VK_DOWN}, 0, 10},
            {{VK_DOWN}, 0, 1},
        };
        for (const step& s : steps) {
            // Moves that would leave the picture stop short; they are the core's tests.
            const POINT before = pointer();
            const RECT v = screen_rect(view);
            if (before.x - v.left + s.dx * zoom > 240 || before.y - v.top + s.dy * zoom > 240) continue;
            press_keys(s.keys);
            const POINT want = {before.x + s.dx * zoom, before.y + s.dy * zoom};
            ASSERT_TRUE(wait_until([&] { return pointer().x == want.x && pointer().y == want.y; }))
                << pointer().x << ", " << pointer().y << " for " << want.x << ", " << want.y;
            sx += s.dx;
            sy += s.dy;
            // Ten pixels on, the square has the colour of the last pick: the
            // single step after it tells where the pointer is.
            if (s.dx + s.dy > 1) continue;
            // A single step gives the other colour than the last pick.
            ASSERT_NE(checker(sx, sy), current_colour());
            press_keys({s.dx + s.dy < 0 ? WORD(VK_RETURN) : WORD(VK_SPACE)});
            ASSERT_TRUE(colour_becomes(checker(sx, sy)))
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

// The width of the checkerboard's squares in the view along a row of the
// picture: the zoom it shows.
int cell_width(HWND view, int py) {
    const testing_support::pixel_grid g = testing_support::read_screen_pixels(screen_rect(view));
    int x = 20;
    while (x < 200 && g.at(x, py) == g.at(x + 1, py)) ++x;  // to a square's right edge
    int run = 1;
    while (x + 1 + run < 240 && g.at(x + 1 + run, py) == g.at(x + 1, py)) ++run;
    return run;
}

// Space zooms about the pointer with the zoom tools; the hand's arrows
// move the picture the way of the arrow, a picture pixel (Shift: ten).
TEST_F(keyboard, ZoomToolsAndHandByKeys) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=4\r\n");
    const int x = capture_x(), y = capture_y();
    const checkerboard_window board({x, y, x + 400, y + 400});
    ASSERT_TRUE(testing_support::bring_to_front(main));
    ASSERT_TRUE(board.shown());
    capture(x + 20, y + 20, 2);
    ASSERT_TRUE(wait_until([&] { return cell_width(view, 100) == 2; })) << cell_width(view, 100);
    point_at(128, 128);
    press_keys({VK_SPACE});
    EXPECT_TRUE(wait_until([&] { return cell_width(view, 100) == 4; })) << cell_width(view, 100);
    press_keys({VK_RETURN});
    EXPECT_TRUE(wait_until([&] { return cell_width(view, 100) == 8; })) << cell_width(view, 100);
    SendMessageW(GetDlgItem(toolbar, IDC_PR_ZOOM_OUT), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(GetDlgItem(toolbar, IDC_PR_ZOOM_OUT), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    point_at(128, 128);
    press_keys({VK_SPACE});
    EXPECT_TRUE(wait_until([&] { return cell_width(view, 100) == 4; })) << cell_width(view, 100);

    // The hand over the test's pattern, whose every pixel differs from its
    // neighbours: the picture follows the arrow by 4 view pixels, 40 with Shift.
    capture(x + 450, y + 100, 4);
    SendMessageW(GetDlgItem(toolbar, IDC_PR_HAND), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(GetDlgItem(toolbar, IDC_PR_HAND), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    point_at(128, 128);
    const RECT v = screen_rect(view);
    auto row = [&] { return testing_support::read_screen_pixels({v.left + 15, v.top + 100, v.left + 241, v.top + 101}); };
    auto moved_by = [&](const testing_support::pixel_grid& before, int dx) {
        const testing_support::pixel_grid now = row();
        for (int i = 60; i < 160; ++i)
            if (now.at(i + dx, 0) != before.at(i, 0)) return false;
        return true;
    };
    testing_support::pixel_grid before = row();
    const POINT p = pointer();
    press_keys({VK_RIGHT});
    EXPECT_TRUE(wait_until([&] { return moved_by(before, 4); })) << "right";
    EXPECT_EQ(pointer().x, p.x) << "the pointer stays";
    before = row();
    press_keys({VK_SHIFT, VK_LEFT});
    EXPECT_TRUE(wait_until([&] { return moved_by(before, -40); })) << "Shift+left";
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

// The value fields of a controls bar that are shown, in their window order.
std::vector<HWND> shown_fields(HWND bar) {
    std::vector<HWND> fields;
    for (HWND w = GetWindow(bar, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (is_value_field(GetDlgCtrlID(w)) && IsWindowVisible(w) && (GetWindowLongPtrW(w, GWL_STYLE) & WS_TABSTOP))
            fields.push_back(w);
    return fields;
}

std::string clipboard() { return host_shell("xclip -selection clipboard -o"); }
bool clipboard_becomes(const std::string& want) {
    return wait_until([&] { return clipboard() == want; }, 10000);
}
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

std::string name_of(HWND w) {
    wchar_t c[64] = {};
    GetClassNameW(w, c, 64);
    return narrow(c) + " " + std::to_string(GetDlgCtrlID(w));
}

// The focus of the program's thread, once it is want.
bool focus_becomes(HWND want) {
    return wait_until([&] { return keyboard::focused(want); });
}
HWND program_focus(HWND any) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(any, nullptr), &info);
    return info.hwndFocus;
}

// Tab goes from each window of the order to the next, Shift+Tab back.
void tabs_through(const std::vector<HWND>& order) {
    for (size_t i = 1; i < order.size(); ++i) {
        press_keys({VK_TAB});
        ASSERT_TRUE(focus_becomes(order[i])) << "Tab " << i << ": " << name_of(program_focus(order[0])) << " for "
                                             << name_of(order[i]);
    }
    for (size_t i = order.size() - 1; i-- > 0;) {
        press_keys({VK_SHIFT, VK_TAB});
        ASSERT_TRUE(focus_becomes(order[i])) << "Shift+Tab to " << i << ": " << name_of(program_focus(order[0]))
                                             << " for " << name_of(order[i]);
    }
}

// On the Color Picker tab Tab goes through the fields, then to the copy
// button, whose Space and Enter copy the colour as its click does.
TEST_F(keyboard, OnTheColorPickerTabTabReachesTheCopyButtonAfterTheFields) {
    open("htmlformat=0\r\ncurrentcolor=16744458\r\n", 1);  // #0A80FF
    HWND bar = FindWindowExW(picker_pane(), nullptr, controls_bar_class, nullptr);
    ASSERT_NE(bar, nullptr);
    std::vector<HWND> order = shown_fields(bar);
    ASSERT_GE(order.size(), 2u);
    order.push_back(GetDlgItem(bar, IDC_COPY_BUTTON));
    const POINT first = centre_of(order[0]);
    mouse_to(first.x, first.y);
    xdotool("click 1");
    ASSERT_TRUE(focus_becomes(order[0]));
    tabs_through(order);
    for (size_t i = 1; i < order.size(); ++i) press_keys({VK_TAB});
    ASSERT_TRUE(focus_becomes(order.back()));
    const std::string code = narrow(text(GetDlgItem(bar, IDC_FIELD_HTML)));
    ASSERT_FALSE(code.empty());
    for (WORD key : {WORD(VK_SPACE), WORD(VK_RETURN)}) {
        ASSERT_TRUE(host_shell("printf none | xclip -selection clipboard").empty());
        press_keys({key});
        EXPECT_TRUE(clipboard_becomes(code)) << key << ": " << clipboard();
    }
    EXPECT_TRUE(IsWindowVisible(main)) << "Enter is the button's, not the dialog manager's";
}

// On the ruler tab: the capture button, the tools, full screen, the view,
// the width and height with their copy buttons, then the colour's fields
// and its copy button; Space on each copy button copies what it shows.
TEST_F(keyboard, OnTheRulerTabTabGoesThroughToolsViewAndEveryCopyButton) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=1\r\nhtmlformat=0\r\n");
    capture(capture_x(), capture_y(), 4);
    // A 6 x 10 selection, so that the two sizes differ.
    point_at(15 + 41, 15 + 82);
    press_keys({VK_SPACE});
    for (int i = 0; i < 5; ++i) press_keys({VK_RIGHT});
    press_keys({VK_SHIFT, VK_DOWN});
    press_keys({VK_UP});
    press_keys({VK_SPACE});
    ASSERT_TRUE(size_shows(L"6", L"10"));

    HWND bar = FindWindowExW(pane, nullptr, controls_bar_class, nullptr);
    ASSERT_NE(bar, nullptr);
    auto tool = [&](int id) { return GetDlgItem(toolbar, id); };
    std::vector<HWND> order = {GetDlgItem(pane, IDC_RULER_HIDE), tool(IDC_PR_CAPTURE), tool(IDC_PR_EYEDROPPER),
                               tool(IDC_PR_RULER), tool(IDC_PR_HAND), tool(IDC_PR_ZOOM_IN), tool(IDC_PR_ZOOM_OUT),
                               tool(IDC_PR_FULLSCREEN), view, tool(IDC_PR_WIDTH), tool(IDC_PR_COPY_WIDTH),
                               tool(IDC_PR_HEIGHT), tool(IDC_PR_COPY_HEIGHT)};
    for (HWND f : shown_fields(bar)) order.push_back(f);
    order.push_back(GetDlgItem(bar, IDC_COPY_BUTTON));
    for (HWND w : order) ASSERT_NE(w, nullptr);
    ASSERT_TRUE(focus_becomes(view));
    const size_t at_view = 8;
    for (size_t i = at_view; i-- > 0;) press_keys({VK_SHIFT, VK_TAB});
    ASSERT_TRUE(focus_becomes(order[0])) << name_of(program_focus(view));
    tabs_through(order);

    auto copies_on = [&](size_t index, const std::string& want) {
        SCOPED_TRACE(want);
        ASSERT_TRUE(host_shell("printf none | xclip -selection clipboard").empty());
        for (size_t i = 0; i < index; ++i) press_keys({VK_TAB});
        ASSERT_TRUE(focus_becomes(order[index])) << name_of(program_focus(view));
        press_keys({VK_SPACE});
        EXPECT_TRUE(clipboard_becomes(want)) << clipboard();
        for (size_t i = 0; i < index; ++i) press_keys({VK_SHIFT, VK_TAB});
        ASSERT_TRUE(focus_becomes(order[0]));
    };
    copies_on(10, "6");
    copies_on(12, "10");
    copies_on(order.size() - 1, narrow(text(GetDlgItem(bar, IDC_FIELD_HTML))));
    // The tool buttons are pressed by Space and Enter too.
    for (size_t i = 0; i < 4; ++i) press_keys({VK_TAB});
    ASSERT_TRUE(focus_becomes(tool(IDC_PR_HAND)));
    press_keys({VK_SPACE});
    EXPECT_TRUE(wait_until([&] {
        return (SendMessageW(tool(IDC_PR_HAND), TB_GETSTATE, IDC_PR_HAND, 0) & TBSTATE_PRESSED) != 0;
    }));
    press_keys({VK_TAB});
    press_keys({VK_RETURN});
    EXPECT_TRUE(wait_until([&] {
        return (SendMessageW(tool(IDC_PR_ZOOM_IN), TB_GETSTATE, IDC_PR_ZOOM_IN, 0) & TBSTATE_PRESSED) != 0;
    }));
    // Full screen by the keyboard: Tab goes round the view and its toolbar there.
    press_keys({VK_TAB});
    press_keys({VK_TAB});
    ASSERT_TRUE(focus_becomes(tool(IDC_PR_FULLSCREEN)));
    press_keys({VK_SPACE});
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
    HWND floating = FindWindowExW(view, nullptr, L"class_fsrulertoolbar", nullptr);
    ASSERT_TRUE(floating && wait_until([&] { return IsWindowVisible(floating); }));
    ASSERT_TRUE(focus_becomes(view));
    press_keys({VK_TAB});
    ASSERT_TRUE(wait_until([&] { return IsChild(floating, program_focus(view)) != 0; })) << name_of(program_focus(view));
    // Round the toolbar's stops back to the view, pressing its copy of the width on the way.
    const HWND fs_copy_width = GetDlgItem(floating, IDC_FS_COPY_WIDTH);
    for (int i = 0; i < 40 && !keyboard::focused(fs_copy_width); ++i) {
        const HWND before = program_focus(view);
        press_keys({VK_TAB});
        ASSERT_TRUE(wait_until([&] { return program_focus(view) != before; }));
    }
    ASSERT_TRUE(focus_becomes(fs_copy_width));
    ASSERT_TRUE(host_shell("printf none | xclip -selection clipboard").empty());
    const std::string shown = narrow(text(GetDlgItem(floating, IDC_FS_WIDTH)));
    press_keys({VK_SPACE});
    EXPECT_TRUE(clipboard_becomes("6")) << clipboard() << " field " << shown;
    EXPECT_TRUE(wait_until([&] { return GetParent(view) == pane; })) << "a copy there leaves full screen, as its click does";
    // The focus comes back with the view, not left on a hidden button.
    EXPECT_TRUE(focus_becomes(view)) << name_of(program_focus(view));
    press_keys({VK_TAB});
    EXPECT_TRUE(focus_becomes(tool(IDC_PR_WIDTH))) << name_of(program_focus(view));
}

// The help window of the program, once one shows.
HWND help_window(const testing_support::app_runner& app, DWORD pid, bool want) {
    HWND found = nullptr;
    wait_until([&] {
        found = nullptr;
        for (HWND w : app.windows_of(pid)) {
            wchar_t c[32] = {};
            GetClassNameW(w, c, 32);
            if (std::wstring(c) == L"HH Parent") found = w;
        }
        return (found != nullptr) == want;
    });
    return found;
}

// F1 opens the help wherever the focus is: the main window, either tab,
// full screen (which ends first, so that the help is not under it) and
// the options dialog. Ctrl+F1 keeps its meaning and opens none.
TEST_F(keyboard, F1OpensTheHelpEverywhereAndCtrlF1DoesNot) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n");
    CopyFileW((testing_support::build_folder() + L"\\help.chm").c_str(), (app->folder() + L"\\help.chm").c_str(), FALSE);
    auto f1_opens_help = [&](const char* where) {
        SCOPED_TRACE(where);
        press_keys({VK_F1});
        HWND help = help_window(*app, pid, true);
        ASSERT_NE(help, nullptr);
        PostMessageW(help, WM_CLOSE, 0, 0);
        ASSERT_EQ(help_window(*app, pid, false), nullptr);
    };
    // The main window, its tab control having the focus.
    ASSERT_TRUE(testing_support::bring_to_front(main));
    f1_opens_help("main window");
    capture(capture_x(), capture_y(), 2);
    point_at(100, 100);
    f1_opens_help("ruler tab, the view");

    // Ctrl+F1 then a tab switch posted behind it: once the switch is done,
    // a help the key had asked for would be open.
    ASSERT_TRUE(testing_support::bring_to_front(main));
    press_keys({VK_CONTROL, VK_F1});
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_PICKER, 0), 0);
    ASSERT_TRUE(wait_until([&] { return selected_tab() == 1; }));
    EXPECT_EQ(help_window(*app, pid, false), nullptr) << "Ctrl+F1 opened the help";

    HWND picker_bar = FindWindowExW(picker_pane(), nullptr, controls_bar_class, nullptr);
    const POINT field = centre_of(GetDlgItem(picker_bar, IDC_FIELD_RED));
    mouse_to(field.x, field.y);
    xdotool("click 1");
    ASSERT_TRUE(focus_becomes(GetDlgItem(picker_bar, IDC_FIELD_RED)));
    f1_opens_help("color tab, a field");

    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_RULER, 0), 0);
    ASSERT_TRUE(wait_until([&] { return selected_tab() == 0; }));
    PostMessageW(view, MSG_SET_FULLSCREEN, 0, 1);
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
    mouse_to(300, 300);
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == view; }));
    f1_opens_help("full screen");
    EXPECT_EQ(GetParent(view), pane);

    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
    HWND dialog = app->wait_window(pid, L"#32770", L"Corvelle Options");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == dialog; }));
    f1_opens_help("options dialog");
    EXPECT_TRUE(IsWindow(dialog));
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
}

// Where two pictures of one window differ: how many pixels, and whether
// they all lie on the outline of the box round them.
struct difference {
    int count = 0;
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool on_outline = true;
};
difference compare(const testing_support::pixel_grid& a, const testing_support::pixel_grid& b) {
    difference d;
    if (a.width != b.width || a.height != b.height) return {-1};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                ++d.count;
                d.box = {std::min<LONG>(d.box.left, x), std::min<LONG>(d.box.top, y), std::max<LONG>(d.box.right, x),
                         std::max<LONG>(d.box.bottom, y)};
            }
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y) && x != d.box.left && x != d.box.right && y != d.box.top && y != d.box.bottom)
                d.on_outline = false;
    return d;
}

// The colour field, the slider and the view draw the dotted focus
// rectangle just inside their frame while they have the focus, and only
// then: with the focus gone every pixel is as before it came.
TEST_F(keyboard, FocusRectangleShowsOnlyWithTheFocus) {
    open("defzoom=1\r\nsiderulers=1\r\ncurrentaction=0\r\n", 1);
    HWND colour_bar = FindWindowExW(picker_pane(), nullptr, controls_bar_class, nullptr);
    const HWND elsewhere = GetDlgItem(colour_bar, IDC_FIELD_RED);
    auto pixels = [](HWND w) { return testing_support::read_screen_pixels(screen_rect(w)); };
    auto check = [&](HWND control, auto give_focus, int inset) {
        // Clicked once, so that the focus given again by a click changes nothing else.
        give_focus();
        ASSERT_TRUE(focus_becomes(control));
        const POINT e = centre_of(elsewhere);
        mouse_to(e.x, e.y);
        xdotool("click 1");
        ASSERT_TRUE(focus_becomes(elsewhere));
        testing_support::pixel_grid without = pixels(control);
        wait_until([&] {
            const testing_support::pixel_grid again = pixels(control);
            const bool same = compare(again, without).count == 0;
            without = again;
            return same;
        });
        give_focus();
        ASSERT_TRUE(focus_becomes(control));
        difference d;
        ASSERT_TRUE(wait_until([&] { return (d = compare(pixels(control), without)).count > 0; })) << "no focus rectangle";
        const RECT r = screen_rect(control);
        const int w = r.right - r.left, h = r.bottom - r.top;
        EXPECT_TRUE(d.on_outline);
        // Dotted: every other pixel of the outline at least, close inside the control's edge.
        const int outline = 2 * (d.box.right - d.box.left + d.box.bottom - d.box.top);
        EXPECT_GE(d.count * 2, outline - 8) << d.count << " of " << outline;
        EXPECT_LE(d.box.left, inset);
        EXPECT_LE(d.box.top, inset);
        EXPECT_GE(d.box.right, w - 1 - inset);
        EXPECT_GE(d.box.bottom, h - 1 - inset);
        mouse_to(centre_of(elsewhere).x, centre_of(elsewhere).y);
        xdotool("click 1");
        ASSERT_TRUE(focus_becomes(elsewhere));
        EXPECT_TRUE(wait_until([&] { return compare(pixels(control), without).count == 0; }))
            << compare(pixels(control), without).count << " pixels still differ";
    };
    const HWND field = GetDlgItem(picker_pane(), IDC_PICKER_FIELD), slider = GetDlgItem(picker_pane(), IDC_SLIDER);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(slider, nullptr);
    auto click_on = [](HWND w, int dx, int dy) {
        return [=] {
            const RECT r = screen_rect(w);
            mouse_to(r.left + dx, r.top + dy);
            xdotool("click 1");
        };
    };
    {
        SCOPED_TRACE("colour field");
        check(field, click_on(field, 60, 70), 12);
    }
    {
        SCOPED_TRACE("slider");
        const RECT r = screen_rect(slider);
        check(slider, click_on(slider, (r.right - r.left) / 2, (r.bottom - r.top) / 2), 12);
    }
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_RULER, 0), 0);
    ASSERT_TRUE(wait_until([&] { return selected_tab() == 0; }));
    capture(capture_x(), capture_y(), 2);
    HWND ruler_bar = FindWindowExW(pane, nullptr, controls_bar_class, nullptr);
    const HWND width_field = GetDlgItem(toolbar, IDC_PR_WIDTH);
    ASSERT_NE(ruler_bar, nullptr);
    SCOPED_TRACE("capture view");
    // The focus the view takes from the pointer passing over it shows
    // nothing; from Tab (or once a key is pressed in it) it shows.
    point_at(100, 100);
    mouse_to(screen_rect(main).right + 300, 600);
    const testing_support::pixel_grid pointer_focus = pixels(view);
    press_keys({VK_TAB});
    ASSERT_TRUE(focus_becomes(width_field));
    testing_support::pixel_grid without = pixels(view);
    wait_until([&] {
        const testing_support::pixel_grid again = pixels(view);
        const bool same = compare(again, without).count == 0;
        without = again;
        return same;
    });
    EXPECT_EQ(compare(pointer_focus, without).count, 0);
    press_keys({VK_SHIFT, VK_TAB});
    ASSERT_TRUE(focus_becomes(view));
    difference d;
    ASSERT_TRUE(wait_until([&] { return (d = compare(pixels(view), without)).count > 0; })) << "no focus rectangle";
    EXPECT_TRUE(d.on_outline);
    EXPECT_EQ(d.box.left, 0);
    EXPECT_EQ(d.box.top, 0);
    EXPECT_EQ(d.box.right, 255);
    EXPECT_EQ(d.box.bottom, 255);
    EXPECT_GE(d.count, 2 * 255);
    press_keys({VK_TAB});
    ASSERT_TRUE(focus_becomes(width_field));
    EXPECT_TRUE(wait_until([&] { return compare(pixels(view), without).count == 0; }))
        << compare(pixels(view), without).count << " pixels still differ";
    // Focused by the pointer again, a key brings the rectangle.
    point_at(100, 100);
    press_keys({VK_LEFT});
    EXPECT_TRUE(wait_until([&] { return compare(pixels(view), without).count >= 2 * 255; }));
}

}  // namespace
