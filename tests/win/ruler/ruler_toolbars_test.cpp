// The windowed ruler toolbar and the full-screen toolbar in test hosts
// that play the ruler pane, the capture view and the main window: clicks
// are sent as the buttons would send them, and what reaches the hosts,
// the buttons' latch and enable flags, the fields and the tooltips are
// checked.
#include "host_window.h"
#include "message_log.h"
#include "ruler/fullscreen_toolbar.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_toolbar.h"
#include "ruler/ruler_toolbar_ids.h"
#include "ui/icon_button.h"
#include "ui/pane_messages.h"
#include "ui/widget_messages.h"
#include "wait.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace corvelle;
using testing_support::host_window;
using testing_support::message_log;
using testing_support::pump_messages;

const icon_button_state& state_of(HWND toolbar, int id) {
    const HWND button = GetDlgItem(toolbar, id);
    EXPECT_NE(button, nullptr) << id;
    return *corvelle::icon_button_state_of(button);
}

// What the toolbar does when that button is clicked.
void click(HWND toolbar, int id, UINT what = MSG_BUTTON_UP) {
    // The button's own window handle travels in lparam, and that is how the toolbar knows which
    // button spoke. SendMessageW returns after the toolbar has handled it, so direct effects can
    // be checked at once; whatever is posted needs pump_messages first.
    SendMessageW(toolbar, what, 0, reinterpret_cast<LPARAM>(GetDlgItem(toolbar, id)));
}

std::wstring text_of(HWND toolbar, int id) {
    wchar_t text[64] = {};
    GetWindowTextW(GetDlgItem(toolbar, id), text, 64);
    return text;
}

// The messages of one kind a host received, in order.
std::vector<testing_support::logged_message> received(const message_log& log, HWND window, UINT msg) {
    // Entries are copied out, so the result stays usable after the test clears the log.
    std::vector<testing_support::logged_message> found;
    for (const auto& e : log.entries())
        if (e.window == window && e.msg == msg) found.push_back(e);
    return found;
}

struct tooltip_search {
    HWND owner, found;
};
// Enumeration callback: p points to the caller's tooltip_search, and returning FALSE stops the
// enumeration at the first match. If nothing matches, found stays null.
BOOL CALLBACK find_tooltip(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<tooltip_search*>(p);
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    // The buttons' own toolbar controls may have tooltip windows of their
    // own, without tools; the toolbar's carries its tools.
    if (GetWindow(w, GW_OWNER) == s->owner && std::wstring(name) == TOOLTIPS_CLASSW &&
        SendMessageW(w, TTM_GETTOOLCOUNT, 0, 0) > 0)
        s->found = w;
    return s->found ? FALSE : TRUE;
}
HWND tooltip_of(HWND toolbar) {
    // A tooltip window is top-level: the system makes the toolbar's root its owner.
    tooltip_search s = {GetAncestor(toolbar, GA_ROOT), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), find_tooltip, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// The tooltip finds a tool by the pair of hwnd and uId. Here hwnd is the control itself and uId is
// the same number for a whole toolbar, so the control is what tells the tools apart. An unknown
// pair leaves text empty and fails the caller's comparison.
std::wstring tool_text(HWND toolbar, int id, UINT_PTR tool_id) {
    wchar_t text[80] = {};
    TTTOOLINFOW info = {};
    // The V2 size leaves out the structure's last reserved member, so both the version 5 and the
    // version 6 common controls accept it.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = GetDlgItem(toolbar, id);
    info.uId = tool_id;
    info.lpszText = text;
    SendMessageW(tooltip_of(toolbar), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    return text;
}

// Which of the tool buttons show latched, in the order of the ids given.
std::vector<int> latched(HWND toolbar, const std::vector<int>& ids) {
    pump_messages();  // the latches are posted
    std::vector<int> flags;
    for (int id : ids) flags.push_back(state_of(toolbar, id).latched);
    return flags;
}

// Both lists run in the same order, and tool_values follows it too. An index therefore means the
// same tool in all three and in only(): index 3 is zoom in, with the value 4.
const std::vector<int> pr_tools = {IDC_PR_EYEDROPPER, IDC_PR_RULER, IDC_PR_HAND, IDC_PR_ZOOM_IN, IDC_PR_ZOOM_OUT};
const std::vector<int> fs_tools = {IDC_FS_EYEDROPPER, IDC_FS_RULER, IDC_FS_HAND, IDC_FS_ZOOM_IN, IDC_FS_ZOOM_OUT};

// The flags expected from latched() when one tool of five is on: only(3) gives 0, 0, 0, 1, 0. The
// index must be below 5.
std::vector<int> only(size_t index) {
    std::vector<int> flags(5, 0);
    flags[index] = 1;
    return flags;
}

// The setting's value for each tool, by list index. The values skip 2, so an index can't stand in
// for a value: index 2, the hand, is 3.
constexpr int tool_values[] = {0, 1, 3, 4, 5};

// Each test gets its own log, hosts and toolbar. The log is declared before the windows that hold
// its address, so it is built first and destroyed last.
class RulerToolbar : public ::testing::Test {
protected:
    message_log log;
    host_window main_window{200, 200, &log};
    host_window pane{400, 300, &log};
    // The toolbar is given the addresses of these two settings. A test changes a setting by
    // writing the variable, and reads the variable to see what a click stored.
    int copy_action = 0;
    int current_action = 1;
    std::unique_ptr<ruler_toolbar_window> bar;

    void SetUp() override {
        bar = create_ruler_toolbar(GetModuleHandleW(nullptr), pane.hwnd(), main_window.hwnd(), &copy_action, &current_action);
        ASSERT_NE(bar->window, nullptr);
        pump_messages();
        // Creation may already have sent messages to the hosts; clearing the log lets a test count
        // only those it causes itself.
        log.clear();
    }
    void TearDown() override {
        // The window goes while its record, the settings and the hosts still exist, because
        // members are destroyed only after TearDown. Pumping then handles whatever is still
        // queued.
        DestroyWindow(bar->window);
        pump_messages();
    }
};

TEST_F(RulerToolbar, IsTheRecordsChildAtItsPlace) {
    wchar_t name[64] = {}, title[64] = {};
    GetClassNameW(bar->window, name, 64);
    GetWindowTextW(bar->window, title, 64);
    EXPECT_STREQ(name, L"class_prtoolbar");
    EXPECT_STREQ(title, L"Pixel Ruler");
    EXPECT_EQ(GetParent(bar->window), pane.hwnd());
    EXPECT_TRUE(IsWindowVisible(bar->window));
    RECT r;
    GetWindowRect(bar->window, &r);
    // Passing 2 points converts both corners of the rectangle, from screen coordinates to the
    // pane's client coordinates.
    MapWindowPoints(HWND_DESKTOP, pane.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 274);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(r.bottom - r.top, 266);
    EXPECT_EQ(text_of(bar->window, IDC_PR_WIDTH_LABEL), L"Width:");
    EXPECT_EQ(text_of(bar->window, IDC_PR_HEIGHT_LABEL), L"Height:");
    EXPECT_EQ(text_of(bar->window, IDC_PR_WIDTH), L"0");
    EXPECT_EQ(text_of(bar->window, IDC_PR_HEIGHT), L"0");
}

TEST_F(RulerToolbar, CaptureButtonDrivesThePaneAndUnlocksFullScreen) {
    pane.answered_message = MSG_CAPTURE_END;  // the pane took a capture
    pane.answer = 1;
    for (int id : pr_tools) EXPECT_EQ(state_of(bar->window, id).enabled, 1) << id;
    EXPECT_EQ(state_of(bar->window, IDC_PR_CAPTURE).enabled, 1);
    EXPECT_EQ(state_of(bar->window, IDC_PR_FULLSCREEN).enabled, 0);

    // Another button's press or hover means nothing to the pane.
    click(bar->window, IDC_PR_RULER, MSG_BUTTON_DOWN);
    click(bar->window, IDC_PR_RULER, MSG_BUTTON_HOVER);
    click(bar->window, IDC_PR_CAPTURE, MSG_BUTTON_DOWN);
    click(bar->window, IDC_PR_CAPTURE, MSG_BUTTON_HOVER);
    click(bar->window, IDC_PR_CAPTURE, MSG_BUTTON_HOVER);
    EXPECT_EQ(state_of(bar->window, IDC_PR_FULLSCREEN).enabled, 0) << "no capture yet";
    click(bar->window, IDC_PR_CAPTURE);
    pump_messages();
    // All kinds of pane message go into one list, because the order between the kinds matters here
    // and received() looks at one kind at a time.
    std::vector<UINT> to_pane;
    for (const auto& e : log.entries())
        if (e.window == pane.hwnd() && e.msg >= MSG_CAPTURE_BEGIN && e.msg <= MSG_ENTER_FULLSCREEN) to_pane.push_back(e.msg);
    // One press, two hovers and one release of the capture button give exactly these four. Had the
    // ruler button's press and hover been passed on, there would be a second begin and a third
    // track.
    EXPECT_EQ(to_pane, (std::vector<UINT>{MSG_CAPTURE_BEGIN, MSG_CAPTURE_TRACK, MSG_CAPTURE_TRACK, MSG_CAPTURE_END}));
    EXPECT_TRUE(received(log, main_window.hwnd(), MSG_COPY_TEXT).empty()) << "the copy request shares the number";
    EXPECT_EQ(state_of(bar->window, IDC_PR_FULLSCREEN).enabled, 1);
    for (int id : pr_tools) EXPECT_EQ(state_of(bar->window, id).enabled, 1) << id;

    log.clear();
    click(bar->window, IDC_PR_FULLSCREEN);
    EXPECT_EQ(received(log, pane.hwnd(), MSG_ENTER_FULLSCREEN).size(), 1u);
    EXPECT_EQ(current_action, 1) << "full screen is no tool";
}

// Full screen waits for a capture that was taken: a capture mode that
// ended without one (Escape, a lost mouse) unlocks nothing.
TEST_F(RulerToolbar, FullScreenStaysLockedWhenThePaneTookNoCapture) {
    // Unlike the test above, the pane is given no answer here, so the release reports the end of
    // capture and finds no capture taken.
    click(bar->window, IDC_PR_CAPTURE, MSG_BUTTON_DOWN);
    click(bar->window, IDC_PR_CAPTURE);
    EXPECT_EQ(received(log, pane.hwnd(), MSG_CAPTURE_END).size(), 1u);
    EXPECT_EQ(state_of(bar->window, IDC_PR_FULLSCREEN).enabled, 0);
    // The capture button losing the mouse asks the pane to end capture mode.
    click(bar->window, IDC_PR_CAPTURE, MSG_BUTTON_CAPTURE_LOST);
    click(bar->window, IDC_PR_RULER, MSG_BUTTON_CAPTURE_LOST);
    // Two buttons reported losing the mouse, but the count is one: the ruler button's loss is not
    // passed on.
    EXPECT_EQ(received(log, pane.hwnd(), MSG_CAPTURE_CANCEL).size(), 1u);
}

TEST_F(RulerToolbar, ToolButtonsAreARadioGroupOverTheSetting) {
    EXPECT_EQ(latched(bar->window, pr_tools), only(1)) << "synced to the ruler at creation";
    // The ruler, index 1, is latched at the start, and no index follows itself. Each click must
    // therefore latch one button and also release another.
    for (size_t i : {3u, 0u, 4u, 2u, 1u}) {
        click(bar->window, pr_tools[i]);
        EXPECT_EQ(current_action, tool_values[i]);
        EXPECT_EQ(latched(bar->window, pr_tools), only(i)) << i;
    }
    EXPECT_EQ(state_of(bar->window, IDC_PR_FULLSCREEN).latched, 0);
}

// The full-screen toolbar may change the tool; the next paint shows it.
TEST_F(RulerToolbar, PaintBringsTheButtonsBackInStep) {
    current_action = 4;
    // RDW_UPDATENOW makes the paint happen before RedrawWindow returns. The latches it posts are
    // then delivered by the pump inside latched().
    RedrawWindow(bar->window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(latched(bar->window, pr_tools), only(3));
    // 2 names no tool: the buttons stay as they were.
    current_action = 2;
    RedrawWindow(bar->window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(latched(bar->window, pr_tools), only(3));
}

TEST_F(RulerToolbar, ShowsTheSizeWithNoSelectionAsZero) {
    const struct {
        int w, h;
        const wchar_t *width, *height;
    } rows[] = {{2, 1, L"2", L"1"}, {1, 1, L"0", L"0"}, {1, 2, L"1", L"2"}, {1280, 1024, L"1280", L"1024"}};
    // Only 1 by 1 counts as no selection; a single side of 1 is shown as it is. That row comes
    // after 2 by 1, so the fields must really go back to zero rather than just keep their first
    // text.
    for (const auto& r : rows) {
        SendMessageW(bar->window, MSG_SHOW_SIZE, WPARAM(r.w), LPARAM(r.h));
        EXPECT_EQ(text_of(bar->window, IDC_PR_WIDTH), r.width) << r.w << " x " << r.h;
        EXPECT_EQ(text_of(bar->window, IDC_PR_HEIGHT), r.height) << r.w << " x " << r.h;
    }
}

TEST_F(RulerToolbar, CopyButtonsPostTheFieldsToTheMainWindow) {
    SendMessageW(bar->window, MSG_SHOW_SIZE, 640, 48);
    click(bar->window, IDC_PR_COPY_WIDTH);
    click(bar->window, IDC_PR_COPY_HEIGHT);
    pump_messages();
    const auto copies = received(log, main_window.hwnd(), MSG_COPY_TEXT);
    ASSERT_EQ(copies.size(), 2u);
    // The message carries a pointer to the text. Both are read after both clicks, so the second
    // copy must not have overwritten the text of the first.
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(copies[0].lparam), L"640");
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(copies[1].lparam), L"48");
    EXPECT_TRUE(received(log, pane.hwnd(), MSG_CAPTURE_BEGIN).empty());
}

TEST_F(RulerToolbar, TooltipsNameEveryControlAndFollowTheCopyAction) {
    const struct {
        int id;
        const wchar_t* text;
    } fixed[] = {{IDC_PR_CAPTURE, L"Capture Screen Area"}, {IDC_PR_EYEDROPPER, L"Eyedropper Tool"},
                 {IDC_PR_RULER, L"Pixel Ruler"},          {IDC_PR_HAND, L"Move captured area"},
                 {IDC_PR_ZOOM_IN, L"Zoom In"},             {IDC_PR_ZOOM_OUT, L"Zoom Out"},
                 {IDC_PR_FULLSCREEN, L"Fullscreen"},       {IDC_PR_WIDTH, L"Width of selection area"},
                 {IDC_PR_HEIGHT, L"Height of selection area"}};
    const HWND tip = tooltip_of(bar->window);
    ASSERT_NE(tip, nullptr);
    for (const auto& f : fixed) EXPECT_EQ(tool_text(bar->window, f.id, PR_TOOLBAR_TOOL_ID), f.text) << f.id;
    // Nine controls have a fixed text and the two copy buttons have a changing one, which makes
    // 11. The count is kept to compare with after each repaint.
    const LRESULT tools = SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0);
    EXPECT_EQ(tools, 11);
    const wchar_t* copy_texts[] = {L"Copy to Clipboard", L"Copy to Clipboard and Hide", L"Copy to Clipboard and Close"};
    // The action is the index into copy_texts. It starts at 0 in the fixture, so beginning with 1
    // makes the very first repaint change the text, and the last step returns to a text shown
    // before.
    for (int action : {1, 2, 0, 1}) {
        copy_action = action;
        RedrawWindow(bar->window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        for (int id : {IDC_PR_COPY_WIDTH, IDC_PR_COPY_HEIGHT})
            EXPECT_EQ(tool_text(bar->window, id, PR_TOOLBAR_TOOL_ID), copy_texts[action]) << action << " " << id;
        EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), tools) << "a sync adds no second tool";
    }
}

// The capture view's part: it receives MSG_LEAVE_FULLSCREEN and notes
// whether the copy request was already waiting in the main window's queue.
struct view_host {
    host_window host;
    // Set by the fixture before the toolbar exists; proc looks for waiting copy requests under
    // this handle.
    HWND main_window = nullptr;
    int leaves = 0;
    int copies_queued_at_leave = 0;
    WNDPROC previous = nullptr;

    // Puts proc in front of the host's own window procedure. The property is set before the
    // switch, because proc finds its view_host through it on every message and uses the pointer
    // unchecked.
    view_host(int width, int height, message_log* log) : host(width, height, log) {
        SetPropW(host.hwnd(), L"view_host", this);
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(host.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&view_host::proc)));
    }
    // Undone in reverse: proc is taken off before the property it relies on is removed. The host
    // member is destroyed after this body, so its last messages go to its own procedure.
    ~view_host() {
        SetWindowLongPtrW(host.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(host.hwnd(), L"view_host");
    }
    static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        auto* self = static_cast<view_host*>(GetPropW(w, L"view_host"));
        if (m == MSG_LEAVE_FULLSCREEN) {
            ++self->leaves;
            MSG queued;
            // PM_NOREMOVE leaves the request in the queue, so it is still delivered and logged
            // later. Every message then goes on to the previous procedure, which keeps the host's
            // logging working.
            if (PeekMessageW(&queued, self->main_window, MSG_COPY_TEXT, MSG_COPY_TEXT, PM_NOREMOVE)) ++self->copies_queued_at_leave;
        }
        return CallWindowProcW(self->previous, w, m, wp, lp);
    }
};

// The same arrangement for the full-screen toolbar. The params record is shared with it: the tests
// write sizes there and then tell the toolbar to read them.
class FullscreenToolbar : public ::testing::Test {
protected:
    message_log log;
    host_window main_window{200, 200, &log};
    view_host view{500, 420, &log};
    int copy_action = 0;
    int current_action = 0;
    fullscreen_toolbar_params params;
    HWND bar = nullptr;

    void SetUp() override {
        view.main_window = main_window.hwnd();
        params.current_action = &current_action;
        params.main_window = main_window.hwnd();
        params.copy_action = &copy_action;
        // The toolbar gets the address of params, not a size or a setting of its own, so the
        // record must stay in place until TearDown has destroyed the window.
        bar = create_fullscreen_toolbar(GetModuleHandleW(nullptr), view.host.hwnd(), &params);
        ASSERT_NE(bar, nullptr);
        pump_messages();
        log.clear();
    }
    void TearDown() override {
        DestroyWindow(bar);
        pump_messages();
    }

    // The toolbar's rectangle in the view's client coordinates, so that expected places don't
    // depend on where the view sits on the screen.
    RECT place() const {
        RECT r;
        GetWindowRect(bar, &r);
        MapWindowPoints(HWND_DESKTOP, view.host.hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

TEST_F(FullscreenToolbar, StartsHiddenAndShowsAtTheTopRightInsideTheMargin) {
    wchar_t name[64] = {};
    GetClassNameW(bar, name, 64);
    EXPECT_STREQ(name, L"class_fsrulertoolbar");
    EXPECT_EQ(GetParent(bar), view.host.hwnd());
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_EQ(text_of(bar, IDC_FS_WIDTH), L"0");
    EXPECT_EQ(text_of(bar, IDC_FS_HEIGHT), L"0");
    EXPECT_EQ(text_of(bar, IDC_FS_HTML), L"#000000");
    EXPECT_EQ(text_of(bar, IDC_FS_HTML_LABEL), L"HTML:");

    // Wherever it was dragged, showing puts it back.
    MoveWindow(bar, 40, 40, 84, 270, FALSE);
    show_fullscreen_toolbar(bar);
    EXPECT_TRUE(IsWindowVisible(bar));
    const RECT r = place();
    // The view's width less the margin less the toolbar's width: 500 - 15 - 84 = 401, which leaves
    // the right edge at 485.
    EXPECT_EQ(r.left, 500 - 15 - 84);
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(r.right - r.left, fullscreen_toolbar_width);
    EXPECT_EQ(r.bottom - r.top, fullscreen_toolbar_height);
}

TEST_F(FullscreenToolbar, PaintsTheGripTheBorderAndTwoSeparators) {
    show_fullscreen_toolbar(bar);
    const testing_support::pixel_grid shown = testing_support::read_window_pixels(bar);
    ASSERT_EQ(shown.width, fullscreen_toolbar_width);
    ASSERT_EQ(shown.height, fullscreen_toolbar_height);
    const COLORREF blue = RGB(0x3F, 0x6F, 0xD1), face = GetSysColor(COLOR_BTNFACE);
    // Points are taken on both sides of an edge to pin it down. The grip is blue at row 11 and
    // plain at row 12; the border is one pixel wide, at columns 0 and 83 and row 269; the
    // separators are single lines at rows 120 and 217.
    const struct {
        int x, y;
        COLORREF colour;
    } points[] = {
        {40, 0, blue},  {40, 11, blue},  {40, 12, face},  // the grip
        {0, 150, blue}, {83, 150, blue}, {1, 150, face}, {82, 150, face}, {40, 269, blue}, {40, 268, face},
        {2, 119, face}, {2, 120, blue},  {2, 121, face}, {81, 120, blue},  // under the tools
        {2, 216, face}, {2, 217, blue},  {2, 218, face},                   // above the HTML field
    };
    for (const auto& p : points) EXPECT_EQ(shown.at(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

TEST_F(FullscreenToolbar, ShowingSyncsTheToolAndTheCopyTooltips) {
    // Both settings change while the toolbar is still hidden, so the show call itself has to bring
    // the buttons and tooltips up to date.
    current_action = 4;
    copy_action = 1;
    show_fullscreen_toolbar(bar);
    EXPECT_EQ(latched(bar, fs_tools), only(3));
    for (int id : {IDC_FS_COPY_WIDTH, IDC_FS_COPY_HEIGHT, IDC_FS_COPY_HTML})
        EXPECT_EQ(tool_text(bar, id, FS_TOOLBAR_TOOL_ID), L"Copy to Clipboard and Hide") << id;
    const struct {
        int id;
        const wchar_t* text;
    } fixed[] = {{IDC_FS_EYEDROPPER, L"Eyedropper Tool"}, {IDC_FS_RULER, L"Ruler Tool"}, {IDC_FS_HAND, L"Hand Tool"},
                 {IDC_FS_ZOOM_IN, L"Zoom In"},           {IDC_FS_ZOOM_OUT, L"Zoom Out"}, {IDC_FS_WINDOWED, L"Windowed"}};
    for (const auto& f : fixed) EXPECT_EQ(tool_text(bar, f.id, FS_TOOLBAR_TOOL_ID), f.text) << f.id;
    // Six fixed texts and three copy buttons make 9. The same count after hiding and showing again
    // proves that a second sync adds no tools.
    EXPECT_EQ(SendMessageW(tooltip_of(bar), TTM_GETTOOLCOUNT, 0, 0), 9);

    ShowWindow(bar, SW_HIDE);
    current_action = 0;
    show_fullscreen_toolbar(bar);
    EXPECT_EQ(latched(bar, fs_tools), only(0));
    EXPECT_EQ(SendMessageW(tooltip_of(bar), TTM_GETTOOLCOUNT, 0, 0), 9);
}

TEST_F(FullscreenToolbar, ToolButtonsSetTheSettingAndLatch) {
    for (int id : fs_tools) EXPECT_EQ(state_of(bar, id).enabled, 1) << id;
    // The eyedropper, index 0, is the current tool at the start, and no index repeats the one
    // before it, so each click has a latch to set and one to clear.
    for (size_t i : {2u, 4u, 1u, 3u, 0u}) {
        click(bar, fs_tools[i]);
        EXPECT_EQ(current_action, tool_values[i]);
        EXPECT_EQ(latched(bar, fs_tools), only(i)) << i;
    }
    EXPECT_EQ(view.leaves, 0);
    // The way back to the window tells the view once and is no tool: the setting keeps the 0 left
    // by the last click of the loop.
    click(bar, IDC_FS_WINDOWED);
    EXPECT_EQ(view.leaves, 1);
    EXPECT_EQ(current_action, 0);
}

TEST_F(FullscreenToolbar, ShowsTheSizeFromItsRecordAndTheColourAsAnUpperCaseCode) {
    const struct {
        int w, h;
        const wchar_t *width, *height;
    } sizes[] = {{1, 1, L"0", L"0"}, {2, 1, L"2", L"1"}, {37, 1, L"37", L"1"}};
    for (const auto& s : sizes) {
        params.width = s.w;
        params.height = s.h;
        // The message carries no size. The toolbar reads width and height from params, so both
        // must be written before it is sent.
        SendMessageW(bar, MSG_FS_SHOW_SIZE, 0, 0);
        EXPECT_EQ(text_of(bar, IDC_FS_WIDTH), s.width) << s.w << " x " << s.h;
        EXPECT_EQ(text_of(bar, IDC_FS_HEIGHT), s.height) << s.w << " x " << s.h;
    }
    // A COLORREF holds red in its lowest byte, while the code starts with red. So 0x00563412 is
    // red 12, green 34, blue 56 and reads #123456.
    const struct {
        COLORREF colour;
        const wchar_t* code;
    } colours[] = {{0x00563412, L"#123456"}, {0x00ABCDEF, L"#EFCDAB"}, {0x00000000, L"#000000"}, {0x00FFFFFF, L"#FFFFFF"}};
    for (const auto& c : colours) {
        SendMessageW(bar, MSG_FS_SET_COLOR, 0, LPARAM(c.colour));
        EXPECT_EQ(text_of(bar, IDC_FS_HTML), c.code);
    }
}

TEST_F(FullscreenToolbar, CopyingLeavesFullScreenBeforeTheRequestIsPosted) {
    params.width = 120;
    params.height = 7;
    SendMessageW(bar, MSG_FS_SHOW_SIZE, 0, 0);
    SendMessageW(bar, MSG_FS_SET_COLOR, 0, LPARAM(0x00C0FFEE));
    // Only the colour's copy tells the main window a colour was taken.
    const struct {
        int id;
        const wchar_t* text;
        size_t taken;
    } rows[] = {{IDC_FS_COPY_WIDTH, L"120", 0}, {IDC_FS_COPY_HEIGHT, L"7", 0}, {IDC_FS_COPY_HTML, L"#EEFFC0", 1}};
    for (const auto& r : rows) {
        log.clear();
        const int leaves = view.leaves;
        click(bar, r.id);
        // Checked before the pump: leaving full screen happens within the click, while the copy
        // request is still to be delivered.
        EXPECT_EQ(view.leaves, leaves + 1) << r.id;
        pump_messages();
        const auto copies = received(log, main_window.hwnd(), MSG_COPY_TEXT);
        ASSERT_EQ(copies.size(), 1u) << r.id;
        EXPECT_STREQ(reinterpret_cast<const wchar_t*>(copies[0].lparam), r.text);
        const auto taken = received(log, main_window.hwnd(), MSG_COLOR_TAKEN);
        ASSERT_EQ(taken.size(), r.taken) << r.id;
        // The list is empty for the two size rows, so its first entry may be read only for the
        // colour. Here lparam is the COLORREF itself, not a pointer to text.
        if (r.taken) {
            EXPECT_EQ(COLORREF(taken[0].lparam), 0x00C0FFEEu);
        }
    }
    // The view looked into the main window's queue at each of the three leaves and found no
    // request. The pump in each row empties the queue, so a request from an earlier row can't be
    // counted.
    EXPECT_EQ(view.copies_queued_at_leave, 0);
}

TEST_F(FullscreenToolbar, DragsByItsGripAndKeepsTheMarginFromEveryEdge) {
    show_fullscreen_toolbar(bar);
    pump_messages();
    RECT start;
    GetWindowRect(bar, &start);
    RECT view_rect;
    GetWindowRect(view.host.hwnd(), &view_rect);
    // Grabbed on the grip, 10 pixels in and 5 down.
    SetCursorPos(start.left + 10, start.top + 5);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_EQ(GetCapture(), bar);
    // The grab point stays under the pointer: 200, 60 less 10, 5 gives 190, 55. Each axis is then
    // held on its own between 15 and the far limit, 401 across and 135 down. The last row lands at
    // 16, 16, one pixel inside the limit, and so is not held.
    const struct {
        int x, y;  // where the pointer goes, in the view
        int left, top;  // where the toolbar lands, in the view
    } moves[] = {
        {200, 60, 190, 55},
        {-40, -40, 15, 15},
        {5, 100, 15, 95},
        {2000, 2000, 500 - 15 - 84, 420 - 15 - 270},
        {300, 2000, 290, 420 - 15 - 270},
        {26, 21, 16, 16},
    };
    for (const auto& m : moves) {
        SetCursorPos(view_rect.left + m.x, view_rect.top + m.y);
        // The position in lparam is 0 for every move, so the places expected can only come from
        // the real cursor set just before.
        SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);
        const RECT r = place();
        EXPECT_EQ(r.left, m.left) << m.x << ", " << m.y;
        EXPECT_EQ(r.top, m.top) << m.x << ", " << m.y;
        EXPECT_EQ(r.right - r.left, fullscreen_toolbar_width);
        EXPECT_EQ(r.bottom - r.top, fullscreen_toolbar_height);
    }
    SendMessageW(bar, WM_LBUTTONUP, 0, 0);
    EXPECT_NE(GetCapture(), bar);
    // Released: moving no longer drags.
    SetCursorPos(view_rect.left + 200, view_rect.top + 200);
    SendMessageW(bar, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(place().left, 16);
    EXPECT_EQ(place().top, 16);
}

// A menu, a message box or another window taking the mouse ends the grip
// drag where it is.
TEST_F(FullscreenToolbar, ALostMouseEndsTheGripDrag) {
    show_fullscreen_toolbar(bar);
    pump_messages();
    RECT start, view_rect;
    GetWindowRect(bar, &start);
    GetWindowRect(view.host.hwnd(), &view_rect);
    // Windows reports the two losses differently: WM_CANCELMODE asks the window to give up the
    // mouse, while a capture by another window takes it and sends WM_CAPTURECHANGED.
    for (bool cancel_mode : {true, false}) {
        SCOPED_TRACE(cancel_mode ? "WM_CANCELMODE" : "another window captures");
        GetWindowRect(bar, &start);
        SetCursorPos(start.left + 10, start.top + 5);
        SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
        ASSERT_EQ(GetCapture(), bar);
        SetCursorPos(view_rect.left + 100, view_rect.top + 60);
        SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);
        const RECT dragged = place();
        if (cancel_mode)
            SendMessageW(bar, WM_CANCELMODE, 0, 0);
        else
            SetCapture(main_window.hwnd());
        EXPECT_NE(GetCapture(), bar);
        SetCursorPos(view_rect.left + 200, view_rect.top + 150);
        // The message still claims that the left button is down, so the toolbar may stay put only
        // because it has forgotten the drag.
        SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);
        EXPECT_EQ(place().left, dragged.left);
        EXPECT_EQ(place().top, dragged.top);
        // In the second round the main window holds the mouse; it is released so that the capture
        // doesn't outlast the test.
        ReleaseCapture();
    }
}

}  // namespace
