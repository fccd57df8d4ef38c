// The plain builders (radio button, push button, label) and tooltip
// registration.
#include "app_runner.h"
#include "host_window.h"
#include "wait.h"
#include "ui/framed_edit.h"
#include "ui/icon_button.h"
#include "ui/tooltip.h"
#include "ui/widgets.h"
#include "ui/winexception.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

using namespace corvelle;

HINSTANCE self() { return GetModuleHandleW(nullptr); }

// The zeroed buffer makes the result an empty string if the call fails; a name longer than 63
// characters would be cut.
std::wstring class_name_of(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return name;
}

// Mapping two points converts both corners of the rectangle at once, from the screen to the
// parent's client area. That is the system the builders take x and y in, so a control placed at 5,
// 6 and sized 30 x 16 reads back as {5, 6, 35, 22}.
RECT place_in_parent(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// One row of expectations. The record is held by reference, so the built control must outlive the
// table. `style` is what the builder asked for, and the window itself must show it together with
// `added_style`.
struct built_control {
    const char* name;
    const window_record& record;
    const wchar_t* class_name;
    DWORD style;
    DWORD added_style;  // what the system class adds by itself
    DWORD ex_style;
    int id;
    const wchar_t* text;
    RECT place;
};

TEST(widgets, BuildersMakeTheirControlsWithClassStyleIdTextPlaceAndGuiFont) {
    testing_support::host_window host(300, 300);
    const HWND parent = host.hwnd();
    const widget radio = create_radio_button(L"H", self(), parent, 801, 5, 6, 30, 16);
    const widget push = create_push_button(L"OK", self(), parent, 802, 0, 40, 6, 60, 22);
    const widget default_push = create_push_button(L"Apply", self(), parent, 803, 1, 40, 30, 60, 22);
    // Only a flag of exactly 1 gives the default button style: 0 and 2 both end in 0x50010C00,
    // while 1 ends in 0x50010C01.
    const widget other_flag = create_push_button(L"Two", self(), parent, 804, 2, 40, 54, 60, 22);
    const widget label = create_label(self(), parent, 8500, L"\u00b0", 48, 3, 17, 16);
    const framed_edit edit = create_framed_edit(self(), parent, 8000, 0, 100, 43, 20, ES_NUMBER, 0x00B6A97F,
                                                GetSysColor(COLOR_WINDOW));
    const icon_button icon = create_icon_button(self(), parent, 9000, 71, 165, 20, 20, 16, 0, L"Go");

    const built_control table[] = {
        {"radio button", radio.record, L"Button", 0x50008009, 0, 0, 801, L"H", {5, 6, 35, 22}},
        {"push button", push.record, L"Button", 0x50010C00, 0, 0, 802, L"OK", {40, 6, 100, 28}},
        {"default push button", default_push.record, L"Button", 0x50010C01, 0, 0, 803, L"Apply", {40, 30, 100, 52}},
        {"push button, is-default 2", other_flag.record, L"Button", 0x50010C00, 0, 0, 804, L"Two", {40, 54, 100, 76}},
        {"label", label.record, L"Static", 0x50000000, 0, WS_EX_TRANSPARENT, 8500, L"\u00b0", {48, 3, 65, 19}},
        {"framed edit", edit.record, L"Edit", 0x50010000 | ES_NUMBER, 0, WS_EX_CLIENTEDGE, 8000, L"", {0, 100, 43, 120}},
        // A Tab stop, pressed by Space and Enter.
        {"icon button", icon.record, L"ToolbarWindow32", 0x5000895C | WS_TABSTOP, CCS_TOP, WS_EX_TRANSPARENT, 9000, L"",
         {71, 165, 91, 185}},
    };
    const HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const built_control& c : table) {
        SCOPED_TRACE(c.name);
        const HWND window = c.record.window;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(c.record.style, c.style) << std::hex << "style asked for";
        EXPECT_EQ(GetParent(window), parent);
        // Window class names ignore case, and the system reports the spelling the class was
        // registered with, so the comparison ignores case too.
        EXPECT_EQ(_wcsicmp(class_name_of(window).c_str(), c.class_name), 0) << "class";
        EXPECT_EQ(DWORD(GetWindowLongW(window, GWL_STYLE)), c.style | c.added_style) << std::hex << "style";
        EXPECT_EQ(DWORD(GetWindowLongW(window, GWL_EXSTYLE)), c.ex_style) << std::hex << "ex style";
        EXPECT_EQ(GetDlgCtrlID(window), c.id);
        EXPECT_EQ(testing_support::window_text(window), c.text);
        // A control that was never sent a font answers null here, so this fails for a builder that
        // leaves the font out.
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), gui) << "font";
        const RECT r = place_in_parent(window);
        EXPECT_EQ(r.left, c.place.left);
        EXPECT_EQ(r.top, c.place.top);
        EXPECT_EQ(r.right, c.place.right);
        EXPECT_EQ(r.bottom, c.place.bottom);
    }
}

// Shared by the test and its worker thread. It lives on the test's stack, so the worker has to
// finish before the test leaves; `returned` is set last, once the result is stored.
struct push_attempt {
    widget result;
    bool returned = false;
};

DWORD WINAPI push_without_parent(LPVOID param) {
    auto* attempt = static_cast<push_attempt*>(param);
    // A child style with no parent: the system refuses the window.
    attempt->result = create_push_button(L"OK", self(), nullptr, 802, 0, 0, 0, 60, 22);
    attempt->returned = true;
    return 0;
}

// The box blocks, so the builder runs on a second thread while this one
// reads and closes it.
TEST(widgets, PushButtonThatCannotBeMadeShowsTheExceptionBoxAndReturns) {
    push_attempt attempt;
    HANDLE worker = CreateThread(nullptr, 0, push_without_parent, &attempt, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    HWND box = nullptr;
    // The box appears at some moment after the thread starts, so the test polls for it. The lambda
    // keeps the handle it finds for the steps below.
    ASSERT_TRUE(testing_support::wait_until([&] { return (box = FindWindowW(L"#32770", L"Exception")) != nullptr; }));
    EXPECT_EQ(testing_support::message_box_text(box), L"Internal error: Window Creation Failed. Error 1406");
    // The builder must still be inside the box at this point, which shows that it waits for the
    // user before returning.
    EXPECT_FALSE(attempt.returned);
    // Posted, not sent: the worker's own message loop picks it up as a press of OK, and this
    // thread does not wait on it.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // Waiting for the thread to end also makes its writes to `attempt` visible to the checks that
    // follow.
    ASSERT_EQ(WaitForSingleObject(worker, 5000), WAIT_OBJECT_0);
    CloseHandle(worker);
    EXPECT_TRUE(attempt.returned);
    EXPECT_EQ(attempt.result.window(), nullptr);
}

// The same null parent makes each of these builders throw, where the push button's reports the
// failure in a box and returns an empty widget. Their callers have to expect the exception.
TEST(widgets, OtherBuildersLetTheCreationErrorPass) {
    EXPECT_THROW(create_label(self(), nullptr, 1, L"x", 0, 0, 10, 10), winexception);
    EXPECT_THROW(create_radio_button(L"x", self(), nullptr, 1, 0, 0, 10, 10), winexception);
    EXPECT_THROW(create_framed_edit(self(), nullptr, 1, 0, 0, 10, 10, 0, 0, 0), winexception);
    EXPECT_THROW(create_icon_button(self(), nullptr, 1, 0, 0, 10, 10, 16, 0, L""), winexception);
}

// What the tooltip control holds for the tool at an index.
struct tool {
    // Read the text from `text`, not through info.lpszText: tool_at points that at its local
    // object's buffer, and copying the struct does not adjust the pointer.
    TTTOOLINFOW info = {};
    wchar_t text[80] = {};
};

// Asks the control for the tool by its zero-based position. The control either copies the text
// into the buffer or, for a tool whose text is asked for on demand, replaces the lpszText pointer
// itself.
tool tool_at(HWND tooltip, int index) {
    tool t;
    t.info.cbSize = TTTOOLINFOW_V2_SIZE;
    t.info.lpszText = t.text;
    EXPECT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, WPARAM(index), reinterpret_cast<LPARAM>(&t.info)));
    return t;
}

// Both tools share the id 9500, so the window handle is what tells them apart.
TEST(tooltip, ToolsWithAToolIdAreKnownByWindowAndIdOverTheirRectangle) {
    testing_support::host_window host(300, 300);
    tooltip_control tip = make_tooltip_control(self(), host.hwnd(), 9500);
    EXPECT_STREQ(tip.record.class_name, L"tooltips_class32");
    EXPECT_EQ(tip.record.style, 0u);
    EXPECT_EQ(tip.record.ex_style, 0u);
    EXPECT_EQ(tip.record.parent, host.hwnd());
    EXPECT_EQ(tip.record.x, int(CW_USEDEFAULT));
    // The checks above read only the record; the window must exist before tools can be added to
    // it.
    ASSERT_NE(tip.record.create(), nullptr);

    const framed_edit hue = create_framed_edit(self(), host.hwnd(), 8000, 0, 0, 43, 20, 0, 0, 0);
    const framed_edit red = create_framed_edit(self(), host.hwnd(), 8003, 0, 83, 43, 20, 0, 0, 0);
    EXPECT_TRUE(add_tooltip(tip, hue.window(), nullptr, L"Hue"));
    // Kept as given, while the null rectangle passed for the hue edit stands for its whole client
    // area.
    const RECT part = {2, 3, 20, 15};
    EXPECT_TRUE(add_tooltip(tip, red.window(), &part, L"Red"));
    ASSERT_EQ(SendMessageW(tip.window(), TTM_GETTOOLCOUNT, 0, 0), 2);

    RECT client;
    GetClientRect(hue.window(), &client);
    const struct {
        HWND window;
        RECT rect;
        const wchar_t* text;
    } expected[] = {{hue.window(), client, L"Hue"}, {red.window(), part, L"Red"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const tool t = tool_at(tip.window(), i);
        // Compared whole, so a stray TTF_IDISHWND would fail: with it the control would take uId
        // as a window handle, not a number.
        EXPECT_EQ(t.info.uFlags, UINT(TTF_SUBCLASS | TTF_TRANSPARENT));
        EXPECT_EQ(t.info.hwnd, expected[i].window);
        EXPECT_EQ(t.info.uId, UINT_PTR(9500));
        EXPECT_TRUE(EqualRect(&t.info.rect, &expected[i].rect));
        EXPECT_STREQ(t.text, expected[i].text);
    }
}

// With a tool id of 0 the button's handle becomes the id and the parent becomes the owner, which
// is the window the tooltip asks when it needs the text.
TEST(tooltip, ToolsWithoutAToolIdAreKnownByHandleAndMayAskForTheirText) {
    testing_support::host_window host(300, 300);
    tooltip_control tip = make_tooltip_control(self(), host.hwnd(), 0);
    ASSERT_NE(tip.record.create(), nullptr);
    const icon_button button = create_icon_button(self(), host.hwnd(), 6001, 10, 10, 24, 24, 16, 0, L"");
    EXPECT_TRUE(add_tooltip(tip, button.window(), nullptr, nullptr));
    ASSERT_EQ(SendMessageW(tip.window(), TTM_GETTOOLCOUNT, 0, 0), 1);

    const tool t = tool_at(tip.window(), 0);
    EXPECT_EQ(t.info.uFlags, UINT(TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT));
    EXPECT_EQ(t.info.hwnd, host.hwnd());
    EXPECT_EQ(t.info.uId, reinterpret_cast<UINT_PTR>(button.window()));
    // A null text is registered as this marker. It is a special pointer value, not a string, so it
    // is compared as a pointer and must not be read.
    EXPECT_EQ(t.info.lpszText, LPSTR_TEXTCALLBACKW);
}

}  // namespace
