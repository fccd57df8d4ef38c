// Capture mode by the keyboard and the capture hotkey in the real program,
// with real key presses (xdotool on the X display) over a window of this
// test that covers the screen with a known picture: the arrows move the
// pointer and the frame, Enter, Space or a click capture where no held
// button drives capture mode, and the hotkey set on the Extras page
// starts it from anywhere and leaves the program as it was on a cancel.
#include "keep_desktop.h"
#include "monitors.h"
#include "pattern_window.h"
#include "program_fixture.h"
#include "remote.h"
#include "wait.h"

#include "app/messages.h"
#include "res/resource_ids.h"
#include "ruler/ruler_toolbar_ids.h"
#include "settings/options_dialog_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace corvelle;
using testing_support::centre_of;
using testing_support::pattern;
using testing_support::screen_pixel;
using testing_support::wait_until;
using testing_support::xdotool;

testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

// Zoom 2 with the side rulers: 113 screen pixels across, a frame round 112
// of them centred 5 pixels below-right of the pointer.
constexpr int zoom = 2, border = 15, area = 112, half = 56, offset = 5;
// The hotkey the tests set: Ctrl+Alt+K, as the hotkey control stores it
// and as RegisterHotKey takes it.
constexpr int hotkey_value = 'K' | (HOTKEYF_CONTROL | HOTKEYF_ALT) << 8;
constexpr UINT hotkey_modifiers = MOD_CONTROL | MOD_ALT;
constexpr const char* hotkey_keys = "ctrl+alt+k";

// (x, y) in screen coordinates; the X display counts from the virtual
// screen's top-left.
void mouse_to(int x, int y) {
    const RECT all = testing_support::virtual_screen();
    xdotool("mousemove " + std::to_string(x - all.left) + " " + std::to_string(y - all.top));
}
void key(const std::string& keys) { xdotool("key " + keys); }

POINT cursor() {
    POINT p = {};
    GetCursorPos(&p);
    return p;
}

// The frame lies one pixel outside the area, inverted; inside it the
// frozen screen shows unchanged.
bool frame_is_around(int left, int top) {
    auto inverted = [](int x, int y) { return screen_pixel(x, y) != pattern(x, y); };
    return inverted(left - 1, top - 1) && inverted(left + area, top + area) && inverted(left + half, top - 1) &&
           !inverted(left, top) && !inverted(left + area - 1, top + area - 1) && !inverted(left - 2, top - 2) &&
           !inverted(left + area + 1, top + area + 1);
}

// The area's top-left for the pointer at (x, y), away from the screen's edges.
POINT area_for(int x, int y) { return {x + offset - half, y + offset - half}; }

// A key of this test's own, held as another program holds a hotkey.
struct held_hotkey {
    bool held = RegisterHotKey(nullptr, 77, hotkey_modifiers, 'K') != FALSE;
    ~held_hotkey() {
        if (held) UnregisterHotKey(nullptr, 77);
    }
};

struct capture_keys : testing_support::program_test {
    testing_support::pattern_window screen;
    HWND pane = nullptr, view = nullptr, toolbar = nullptr, overlay = nullptr;
    HWND dialog = nullptr;

    void open(int tab, const std::string& keys = "") {
        testing_support::app_files files;
        files.ini_text = testing_support::program_ini(tab, "copyaction=0\r\ndefzoom=1\r\nsiderulers=1\r\n" + keys);
        make_folder(files);
        ASSERT_NE(start(), nullptr);
        ASSERT_NE(pane = ruler_pane(), nullptr);
        view = FindWindowExW(pane, nullptr, L"class_ruler", nullptr);
        toolbar = FindWindowExW(pane, nullptr, L"class_prtoolbar", nullptr);
        overlay = FindWindowW(L"mon", L"monitor");
        ASSERT_NE(view, nullptr);
        ASSERT_NE(toolbar, nullptr);
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(testing_support::bring_to_front(main));
        RECT r = {};
        GetWindowRect(main, &r);
        ASSERT_TRUE(screen.wait_until_shown(r));
    }
    void TearDown() override {
        xdotool("mouseup 1");
        program_test::TearDown();
    }

    // A sent message is handled only once the program is back in its
    // loop: whatever it was doing when the test sent it is done.
    void settle() const { SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr); }
    void show_page(int page) {
        HWND tabs = GetDlgItem(dialog, IDC_OPTIONS_TABS);
        testing_support::x_click(testing_support::screen_centre(tabs, testing_support::remote_rect(tabs, TCM_GETITEMRECT, page)));
    }
    // The hotkey control set to none, as its own clearing does.
    void clear_hotkey() { SendMessageW(GetDlgItem(dialog, IDC_CAPTUREHOTKEY), HKM_SETHOTKEY, 0, 0); }

    HWND capture_button() const { return GetDlgItem(toolbar, IDC_PR_CAPTURE); }
    bool capturing() const { return IsWindowVisible(overlay) != FALSE; }
    bool frame_at(POINT area_top_left) const {
        return wait_until([&] { return frame_is_around(area_top_left.x, area_top_left.y); });
    }
    bool cursor_at(int x, int y) const {
        return wait_until([&] { return cursor().x == x && cursor().y == y; });
    }

    // The keyboard focus on the capture button, where Tab brings it; the
    // test's input joins the program's for the moment it sets it.
    bool focus_capture_button() const {
        const DWORD thread = GetWindowThreadProcessId(main, nullptr);
        auto focused = [&] {
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(thread, &info) && info.hwndFocus == capture_button();
        };
        // The activation's own focus may come after it (the display's focus
        // event arrives late): set again until the focus has stayed on the
        // button through several rounds of the program's messages.
        int stayed = 0;
        return wait_until([&] {
            settle();
            if (focused()) return ++stayed >= 10;
            stayed = 0;
            AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
            SetFocus(capture_button());
            AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
            return false;
        });
    }

    // The view's picture shows the screen from (left, top): "" once it does.
    std::string picture_shows(POINT top_left) const {
        std::string wrong;
        wait_until([&] { return (wrong = picture_differences(top_left)).empty(); });
        return wrong;
    }
    std::string picture_differences(POINT top_left) const {
        RECT v = {};
        GetWindowRect(view, &v);
        int wrong = 0;
        std::string first;
        for (int py = border; py < 256 - border; py += 3)
            for (int px = border; px < 256 - border; px += 3) {
                const COLORREF want = pattern(top_left.x + (px - border) / zoom, top_left.y + (py - border) / zoom);
                if (screen_pixel(v.left + px, v.top + py) != want && !wrong++)
                    first = " first at view (" + std::to_string(px) + ", " + std::to_string(py) + ")";
            }
        return wrong ? std::to_string(wrong) + " pixels wrong," + first : std::string();
    }

    // A key press of the hotkey where the focus is on another program's
    // window (this test's picture): a hotkey reaches the display's
    // programs only while one of their windows has the focus.
    void press_hotkey_from_elsewhere() {
        testing_support::x_click(POINT{GetSystemMetrics(SM_CXSCREEN) - 40, GetSystemMetrics(SM_CYSCREEN) - 40});
        key(hotkey_keys);
    }

    void open_extras_page() {
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_OPTIONS, 0), 0);
        dialog = app->wait_window(pid, L"#32770", L"Corvelle Options");
        ASSERT_NE(dialog, nullptr);
        show_page(2);
        ASSERT_TRUE(wait_until([&] { return IsWindowVisible(GetDlgItem(dialog, IDC_CAPTUREHOTKEY)) != FALSE; }));
    }
    // Types the key into the page's hotkey control as a user does.
    void type_hotkey(const std::string& keys, int value) {
        HWND control = GetDlgItem(dialog, IDC_CAPTUREHOTKEY);
        testing_support::x_click_window(control);
        key(keys);
        ASSERT_TRUE(wait_until([&] { return LOWORD(SendMessageW(control, HKM_GETHOTKEY, 0, 0)) == value; }))
            << "the control holds " << std::hex << SendMessageW(control, HKM_GETHOTKEY, 0, 0);
    }
    bool in_use_note_shown() const { return IsWindowVisible(GetDlgItem(dialog, IDC_CAPTUREHOTKEY_IN_USE)) != FALSE; }
    std::wstring in_use_note() const {
        wchar_t text[128] = {};
        GetWindowTextW(GetDlgItem(dialog, IDC_CAPTUREHOTKEY_IN_USE), text, 128);
        return text;
    }
    void click_dialog_button(int id) { testing_support::x_click_window(GetDlgItem(dialog, id)); }
    int stored_hotkey() const {
        return int(GetPrivateProfileIntW(L"extras", L"capturehotkey", -1, app->ini_path().c_str()));
    }

    // The hotkey set on the page and accepted by OK.
    void set_hotkey_on_page() {
        open_extras_page();
        type_hotkey(hotkey_keys, hotkey_value);
        click_dialog_button(IDOK);
        ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    }
};

// Space on the capture button starts capture mode at the pointer with no
// button held; the arrows move the pointer by a pixel, Shift+arrow by ten,
// and the frame with it; Enter captures what the frame showed.
TEST_F(capture_keys, KeyboardAloneCapturesTheAreaTheFrameShowed) {
    open(0);
    ASSERT_TRUE(focus_capture_button());
    mouse_to(600, 500);
    ASSERT_TRUE(cursor_at(600, 500));
    key("space");
    ASSERT_TRUE(wait_until([&] { return capturing() && !IsWindowVisible(main); }));
    EXPECT_TRUE(frame_at(area_for(600, 500)));
    int x = 600, y = 500;
    struct step {
        const char* keys;
        int dx, dy;
    };
    const step steps[] = {{"Right", 1, 0},  {"Right", 1, 0},   {"Down", 0, 1},     {"Left", -1, 0},
                          {"Up", 0, -1},    {"Up", 0, -1},     {"shift+Right", 10, 0}, {"shift+Down", 0, 10},
                          {"shift+Left", -10, 0}, {"shift+Up", 0, -10}, {"shift+Up", 0, -10}};
    for (const step& s : steps) {
        key(s.keys);
        x += s.dx;
        y += s.dy;
        ASSERT_TRUE(cursor_at(x, y)) << s.keys << ": the pointer is at " << cursor().x << ", " << cursor().y;
        EXPECT_TRUE(frame_at(area_for(x, y))) << s.keys << " to " << x << ", " << y;
    }
    ASSERT_EQ(x, 601);
    ASSERT_EQ(y, 489);
    key("Return");
    ASSERT_TRUE(wait_until([&] { return !capturing() && IsWindowVisible(main) && IsWindowVisible(view); }));
    EXPECT_EQ(picture_shows(area_for(x, y)), "");
    EXPECT_TRUE(wait_until([&] { return GetForegroundWindow() == main; }));
    // A capture exists now: full screen can show it.
    EXPECT_TRUE(wait_until([&] {
        return (SendMessageW(GetDlgItem(toolbar, IDC_PR_FULLSCREEN), TB_GETSTATE, IDC_PR_FULLSCREEN, 0) &
                TBSTATE_ENABLED) != 0;
    }));
}

// The arrows stop at the virtual screen's edges; Space captures there.
TEST_F(capture_keys, ArrowsKeepThePointerOnTheVirtualScreen) {
    const RECT all = testing_support::virtual_screen();
    struct corner {
        POINT from;
        const char* keys;
        POINT to;
        POINT area;  // the area at the corner, inside its monitor
    };
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const corner corners[] = {
        {{all.left + 3, all.top + 4}, "shift+Left shift+Up Left Up", {all.left, all.top}, {all.left, all.top}},
        // The bottom-right of the virtual screen, on the monitor there.
        {{all.right - 4, all.bottom - 3}, "shift+Right shift+Down Right Down", {all.right - 1, all.bottom - 1},
         {all.right - area - 1, all.bottom - area - 1}},
    };
    for (const corner& c : corners) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << ", " << c.to.y);
        open(0);
        ASSERT_TRUE(focus_capture_button());
        mouse_to(c.from.x, c.from.y);
        ASSERT_TRUE(cursor_at(c.from.x, c.from.y));
        key("space");
        ASSERT_TRUE(wait_until([&] { return capturing(); }));
        key(c.keys);
        EXPECT_TRUE(cursor_at(c.to.x, c.to.y)) << "the pointer is at " << cursor().x << ", " << cursor().y;
        key("space");
        ASSERT_TRUE(wait_until([&] { return !capturing() && IsWindowVisible(main); }));
        // One screen of one monitor: its corners are the virtual screen's.
        if (all.right - all.left == w && all.bottom - all.top == h) {
            EXPECT_EQ(picture_shows(c.area), "");
        }
    }
}

// With the button held the arrows and Escape act, Enter and Space do not:
// the release captures.
TEST_F(capture_keys, WithTheButtonHeldOnlyArrowsAndEscapeAct) {
    open(0);
    const POINT c = centre_of(capture_button());
    mouse_to(c.x, c.y);
    xdotool("mousedown 1");
    ASSERT_TRUE(wait_until([&] { return capturing() && !IsWindowVisible(main); }));
    mouse_to(400, 300);
    ASSERT_TRUE(frame_at(area_for(400, 300)));
    // Keys come in order: once the arrow after Enter and Space has moved
    // the frame, they have been handled and changed nothing.
    key("Return space Right");
    ASSERT_TRUE(frame_at(area_for(401, 300)));
    EXPECT_TRUE(capturing()) << "Enter or Space captured with the button held";
    key("shift+Down");
    ASSERT_TRUE(frame_at(area_for(401, 310)));
    xdotool("mouseup 1");
    ASSERT_TRUE(wait_until([&] { return !capturing() && IsWindowVisible(main) && IsWindowVisible(view); }));
    EXPECT_EQ(picture_shows(area_for(401, 310)), "");

    // Escape ends a held capture mode without a capture.
    mouse_to(c.x, c.y);
    xdotool("mousedown 1");
    ASSERT_TRUE(wait_until([&] { return capturing(); }));
    mouse_to(700, 600);
    key("Left");
    ASSERT_TRUE(frame_at(area_for(699, 600)));
    key("Escape");
    ASSERT_TRUE(wait_until([&] { return !capturing() && IsWindowVisible(main); }));
    xdotool("mouseup 1");
    EXPECT_EQ(picture_shows(area_for(401, 310)), "") << "the view kept its picture";
}

// Hidden in the notification area on the Color Picker tab, the program
// starts capture mode on the hotkey; Escape and a right click leave it
// hidden on that tab; a left click and Enter capture and show it on the
// ruler tab.
TEST_F(capture_keys, HotkeyFromTheNotificationAreaAndBack) {
    open(1, "trayminimize=1\r\n");
    set_hotkey_on_page();
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(wait_until([&] { return IsIconic(main) && !IsWindowVisible(main); })) << "not hidden in the tray";

    for (const char* cancel : {"Escape", "right click"}) {
        SCOPED_TRACE(cancel);
        mouse_to(500, 400);
        press_hotkey_from_elsewhere();
        ASSERT_TRUE(wait_until([&] { return capturing(); }, 10000)) << "the hotkey started no capture mode";
        EXPECT_FALSE(IsWindowVisible(main));
        mouse_to(500, 400);
        EXPECT_TRUE(frame_at(area_for(500, 400)));
        // A second press while it is on changes nothing.
        key(hotkey_keys);
        key("Down");
        EXPECT_TRUE(frame_at(area_for(500, 401)));
        if (std::string(cancel) == "Escape")
            key("Escape");
        else
            xdotool("click 3");
        ASSERT_TRUE(wait_until([&] { return !capturing(); }));
        settle();
        EXPECT_TRUE(IsIconic(main) && !IsWindowVisible(main)) << "not hidden again";
        EXPECT_EQ(selected_tab(), 1);
    }

    for (const char* take : {"click", "Return"}) {
        SCOPED_TRACE(take);
        if (std::string(take) == "Return") {
            // Back in the notification area on the Color Picker tab.
            PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_PICKER, 0), 0);
            ASSERT_TRUE(wait_until([&] { return selected_tab() == 1; }));
            PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            ASSERT_TRUE(wait_until([&] { return IsIconic(main) && !IsWindowVisible(main); }));
        }
        mouse_to(450, 350);
        press_hotkey_from_elsewhere();
        ASSERT_TRUE(wait_until([&] { return capturing(); }, 10000));
        mouse_to(450, 350);
        key("Left Left");
        ASSERT_TRUE(frame_at(area_for(448, 350)));
        if (std::string(take) == "click")
            xdotool("click 1");
        else
            key("Return");
        ASSERT_TRUE(wait_until([&] { return !capturing() && IsWindowVisible(main) && !IsIconic(main); }));
        EXPECT_TRUE(wait_until([&] { return selected_tab() == 0; }));
        EXPECT_TRUE(wait_until([&] { return IsWindowVisible(view) != FALSE; }));
        EXPECT_EQ(picture_shows(area_for(448, 350)), "");
    }
}

// Minimised to the taskbar, the program stays minimised on a cancel.
TEST_F(capture_keys, HotkeyWhileMinimisedLeavesItMinimised) {
    open(0, "trayminimize=0\r\n");
    set_hotkey_on_page();
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(wait_until([&] { return IsIconic(main) && IsWindowVisible(main); }));
    press_hotkey_from_elsewhere();
    ASSERT_TRUE(wait_until([&] { return capturing(); }, 10000));
    key("Escape");
    ASSERT_TRUE(wait_until([&] { return !capturing(); }));
    settle();
    EXPECT_TRUE(IsIconic(main) && IsWindowVisible(main)) << "not minimised again";
    EXPECT_EQ(selected_tab(), 0);
}

// In full screen the hotkey leaves full screen first.
TEST_F(capture_keys, HotkeyInFullScreenLeavesItFirst) {
    open(0);
    set_hotkey_on_page();
    ASSERT_TRUE(focus_capture_button());
    key("space");
    ASSERT_TRUE(wait_until([&] { return capturing(); }));
    key("Return");
    ASSERT_TRUE(wait_until([&] { return !capturing() && IsWindowVisible(main); }));
    testing_support::x_click_window(GetDlgItem(toolbar, IDC_PR_FULLSCREEN));
    ASSERT_TRUE(wait_until([&] { return GetParent(view) == nullptr && IsWindowVisible(view); }));
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == view; }));
    mouse_to(300, 300);
    key(hotkey_keys);
    ASSERT_TRUE(wait_until([&] { return capturing(); }, 10000));
    EXPECT_EQ(GetParent(view), pane) << "still in full screen";
    key("Return");
    ASSERT_TRUE(wait_until([&] { return !capturing() && IsWindowVisible(main) && IsWindowVisible(view); }));
    EXPECT_EQ(picture_shows(area_for(300, 300)), "");
}

// A key another program holds is refused on the page: the note beside the
// control, the dialog open on that page, OK doing nothing until the key
// changes; Cancel closes. At start-up the stored key is kept and the page
// says so; the program runs on. The key goes with the program.
TEST_F(capture_keys, KeyHeldByAnotherProgramIsRefused) {
    {
        open(0);
        open_extras_page();
        EXPECT_FALSE(in_use_note_shown());
        // Typed first: a key another program holds never reaches the control.
        type_hotkey(hotkey_keys, hotkey_value);
        const held_hotkey other;
        ASSERT_TRUE(other.held);
        click_dialog_button(IDOK);
        ASSERT_TRUE(wait_until([&] { return in_use_note_shown(); }));
        EXPECT_EQ(in_use_note(), L"This key is in use by another program.");
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_OPTIONS_TABS), TCM_GETCURSEL, 0, 0), 2);
        // OK again, with the same key: nothing more. The clicks are
        // handled in order: once the Options page shows, so were they.
        click_dialog_button(IDOK);
        click_dialog_button(IDOK);
        show_page(0);
        ASSERT_TRUE(wait_until([&] { return !IsWindowVisible(GetDlgItem(dialog, IDC_CAPTUREHOTKEY)); }));
        EXPECT_TRUE(IsWindow(dialog));
        // OK from the Options page brings the note's page back.
        click_dialog_button(IDOK);
        EXPECT_TRUE(wait_until([&] { return in_use_note_shown(); }));
        EXPECT_TRUE(IsWindow(dialog));
        click_dialog_button(IDCANCEL);
        ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
        ASSERT_EQ(close_program(), 0u);
        EXPECT_EQ(stored_hotkey(), -1) << "a refused key was stored";

        // Stored, and held by the other program at start-up: the program
        // runs, the file keeps the key, the page says it is taken.
        WritePrivateProfileStringW(L"extras", L"capturehotkey", std::to_wstring(hotkey_value).c_str(),
                                   app->ini_path().c_str());
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(testing_support::bring_to_front(main));
        open_extras_page();
        EXPECT_TRUE(wait_until([&] { return in_use_note_shown(); })) << "the page does not say the key is taken";
        EXPECT_EQ(LOWORD(SendMessageW(GetDlgItem(dialog, IDC_CAPTUREHOTKEY), HKM_GETHOTKEY, 0, 0)), hotkey_value);
        click_dialog_button(IDOK);
        show_page(0);
        ASSERT_TRUE(wait_until([&] { return !IsWindowVisible(GetDlgItem(dialog, IDC_CAPTUREHOTKEY)); }));
        EXPECT_TRUE(IsWindow(dialog)) << "OK closed the dialog with the taken key";
        click_dialog_button(IDCANCEL);
        ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
        ASSERT_EQ(close_program(), 0u);
        EXPECT_EQ(stored_hotkey(), hotkey_value) << "the stored key was not kept";
    }
    // Released by the other program: the program takes it at start-up,
    // holds it while it runs and gives it back at its end.
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(testing_support::bring_to_front(main));
    {
        const held_hotkey again;
        EXPECT_FALSE(again.held) << "the program did not register its key";
    }
    ASSERT_EQ(close_program(), 0u);
    const held_hotkey after;
    EXPECT_TRUE(after.held) << "the key outlived the program";
}

// The key set on the page is stored at the end and held again at the next
// start; the program's own key counts as free on the page; OK with the
// field cleared gives the key back.
TEST_F(capture_keys, ThePageSetsKeepsAndClearsTheKey) {
    open(0);
    set_hotkey_on_page();
    EXPECT_FALSE(held_hotkey().held) << "OK registered no key";
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(stored_hotkey(), hotkey_value);
    EXPECT_TRUE(held_hotkey().held) << "the key outlived the program";

    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(testing_support::bring_to_front(main));
    EXPECT_TRUE(wait_until([&] { return !held_hotkey().held; })) << "start-up registered no key";
    open_extras_page();
    EXPECT_FALSE(in_use_note_shown()) << "its own key counted as taken";
    click_dialog_button(IDOK);
    ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    EXPECT_FALSE(held_hotkey().held);
    open_extras_page();
    clear_hotkey();
    click_dialog_button(IDOK);
    ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(held_hotkey().held) << "the cleared key is still registered";
    ASSERT_EQ(close_program(), 0u);
    EXPECT_EQ(stored_hotkey(), 0);
}

}  // namespace
