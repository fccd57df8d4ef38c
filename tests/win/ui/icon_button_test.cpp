// The icon button: its toolbar button, what it reports to its parent in
// each state, latching, and the copy icon it shows in the program.
#include "app_runner.h"
#include "host_window.h"
#include "input.h"
#include "message_log.h"
#include "wait.h"
#include "res/resource_ids.h"
#include "ui/icon_button.h"
#include "ui/widget_messages.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using namespace corvelle;
using testing_support::check_lparam;
using testing_support::message_log;

// Builds icon buttons in a host window, sends them state messages and mouse input, and compares
// the toolbar state with what the parent receives. A message_log attached to the host records the
// reports, which carry the button's window in lParam. State is checked with sent messages first,
// then once with real pointer input, where waiting is needed because the input arrives
// asynchronously. The last test leaves behaviour aside and counts the pixels of the copy icon.
HINSTANCE self() { return GetModuleHandleW(nullptr); }

constexpr int button_id = 9000;

// TB_GETSTATE looks the button up by command id, not by index, so this works only for buttons
// created with button_id.
LRESULT state_of(const icon_button& b) { return SendMessageW(b.window(), TB_GETSTATE, button_id, 0); }

// A press and release inside the button, preceded by a move, as sent
// mouse messages.
void click(const icon_button& b) {
    // The move is what produces the hover report, which is expected in every state. The point (5,
    // 5) lies well inside the 24 by 24 button.
    SendMessageW(b.window(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageW(b.window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(b.window(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// One row: the messages in sent go to a fresh button in order, toolbar_state is then compared
// exactly, and reports_clicks says whether down and up reach the parent.
struct state_case {
    const char* name;
    std::vector<UINT> sent;
    LRESULT toolbar_state;
    bool reports_clicks;
};

TEST(icon_button, EachStateShowsItsToolbarStateAndReportsClicksOnlyWhileEnabled) {
    // Enabling and latching are independent bits. Enable, latch, disable goes from ENABLED (4) to
    // ENABLED | PRESSED (6) to PRESSED (2). The toolbar bit alone does not decide about clicks: a
    // fresh button already shows ENABLED but reports none until MSG_BUTTON_ENABLE arrives.
    const state_case cases[] = {
        {"never enabled", {}, TBSTATE_ENABLED, false},
        {"enabled", {MSG_BUTTON_ENABLE}, TBSTATE_ENABLED, true},
        {"disabled", {MSG_BUTTON_ENABLE, MSG_BUTTON_DISABLE}, 0, false},
        {"latched, never enabled", {MSG_BUTTON_LATCH}, TBSTATE_PRESSED, false},
        {"enabled and latched", {MSG_BUTTON_ENABLE, MSG_BUTTON_LATCH}, TBSTATE_ENABLED | TBSTATE_PRESSED, true},
        {"latched, then disabled", {MSG_BUTTON_ENABLE, MSG_BUTTON_LATCH, MSG_BUTTON_DISABLE}, TBSTATE_PRESSED, false},
        {"disabled, latched, enabled", {MSG_BUTTON_DISABLE, MSG_BUTTON_LATCH, MSG_BUTTON_ENABLE},
         TBSTATE_ENABLED | TBSTATE_PRESSED, true},
        {"latched and unlatched", {MSG_BUTTON_ENABLE, MSG_BUTTON_LATCH, MSG_BUTTON_UNLATCH}, TBSTATE_ENABLED, true},
        {"disabled, then unlatched while not latched", {MSG_BUTTON_DISABLE, MSG_BUTTON_UNLATCH}, 0, false},
    };
    // Declared before the host, which keeps a pointer to it, so that it is destroyed after the
    // host.
    message_log log({MSG_BUTTON_DOWN, MSG_BUTTON_UP, MSG_BUTTON_HOVER});
    testing_support::host_window host(200, 200, &log);
    for (const state_case& c : cases) {
        SCOPED_TRACE(c.name);
        const icon_button b = create_icon_button(self(), host.hwnd(), button_id, 10, 10, 24, 24, 16, 0, L"T");
        ASSERT_NE(b.window(), nullptr);
        for (UINT msg : c.sent) EXPECT_EQ(SendMessageW(b.window(), msg, 0, 0), 0);
        EXPECT_EQ(state_of(b), c.toolbar_state);

        // Drops anything logged during creation and the state messages, so only the click is
        // compared.
        log.clear();
        click(b);
        const LPARAM from = reinterpret_cast<LPARAM>(b.window());
        if (c.reports_clicks)
            EXPECT_SEQUENCE(log, {{MSG_BUTTON_HOVER, check_lparam, 0, from},
                                  {MSG_BUTTON_DOWN, check_lparam, 0, from},
                                  {MSG_BUTTON_UP, check_lparam, 0, from}});
        else
            EXPECT_SEQUENCE(log, {{MSG_BUTTON_HOVER, check_lparam, 0, from}});
        DestroyWindow(b.window());
    }
}

// Nothing waits to be painted, in the button or behind it in the parent.
bool nothing_to_paint(HWND button) {
    // FALSE keeps the query from sending WM_ERASEBKGND, so asking does not itself draw. The parent
    // is asked too because the button's background comes from there.
    RECT r;
    return !GetUpdateRect(button, &r, FALSE) && !GetUpdateRect(GetParent(button), &r, FALSE);
}

void paint_all(HWND host) {
    // Without RDW_INVALIDATE this paints only what is already pending and adds no new damage.
    RedrawWindow(host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    testing_support::pump_messages();
}

TEST(icon_button, UnlatchingAnUnlatchedButtonChangesNothingAndPaintsNothing) {
    testing_support::host_window host(200, 200);
    const icon_button b = create_icon_button(self(), host.hwnd(), button_id, 10, 10, 24, 24, 16, 0, L"T");
    SendMessageW(b.window(), MSG_BUTTON_ENABLE, 0, 0);
    paint_all(host.hwnd());
    ASSERT_TRUE(nothing_to_paint(b.window()));

    SendMessageW(b.window(), MSG_BUTTON_UNLATCH, 0, 0);
    EXPECT_TRUE(nothing_to_paint(b.window()));
    EXPECT_EQ(state_of(b), TBSTATE_ENABLED);

    // A latched one is unlatched and repainted with what lies behind it.
    SendMessageW(b.window(), MSG_BUTTON_LATCH, 0, 0);
    // Clears the damage left by latching, so the update regions found below come from unlatching
    // alone.
    paint_all(host.hwnd());
    SendMessageW(b.window(), MSG_BUTTON_UNLATCH, 0, 0);
    EXPECT_EQ(state_of(b), TBSTATE_ENABLED);
    RECT button_update, host_update;
    EXPECT_TRUE(GetUpdateRect(b.window(), &button_update, FALSE));
    EXPECT_TRUE(GetUpdateRect(host.hwnd(), &host_update, FALSE));
}

TEST(icon_button, RealClickOnAnEnabledButtonReportsDownThenUpWithItsWindow) {
    message_log log({MSG_BUTTON_DOWN, MSG_BUTTON_UP});
    // Hovers go to a log of their own, because a real pointer may cause more than one and their
    // number is not fixed.
    message_log hover({MSG_BUTTON_HOVER});
    testing_support::host_window host(200, 200, &hover);
    const icon_button b = create_icon_button(self(), host.hwnd(), button_id, 40, 40, 24, 24, 16, 0, L"T");
    SendMessageW(b.window(), MSG_BUTTON_ENABLE, 0, 0);
    ASSERT_TRUE(testing_support::bring_to_front(host.hwnd()));
    RECT client;
    GetClientRect(b.window(), &client);
    const POINT centre = testing_support::screen_centre(b.window(), client);

    // From outside the host, so the pointer really moves onto the button.
    RECT host_place;
    GetWindowRect(host.hwnd(), &host_place);
    testing_support::move_to({host_place.right + 10, host_place.bottom + 10});
    // Waits until the cursor has really left before sending it back; otherwise the two moves could
    // merge and no entry onto the button would be seen.
    ASSERT_TRUE(testing_support::wait_until([&] {
        POINT at;
        return GetCursorPos(&at) && at.x == host_place.right + 10;
    }));
    testing_support::move_to(centre);
    ASSERT_TRUE(testing_support::wait_until([&] { return hover.count(MSG_BUTTON_HOVER) > 0; }));
    const LPARAM from = reinterpret_cast<LPARAM>(b.window());
    EXPECT_EQ(hover.entries().front().lparam, from);

    // From here the host feeds the log that takes only down and up, so further hovers cannot
    // disturb the exact sequence.
    host.set_log(&log);
    testing_support::click_at(centre);
    EXPECT_TRUE(testing_support::wait_until([&] { return log.count(MSG_BUTTON_UP) > 0; }));
    EXPECT_SEQUENCE(log, {{MSG_BUTTON_DOWN, check_lparam, 0, from}, {MSG_BUTTON_UP, check_lparam, 0, from}});
}

TEST(icon_button, TextButtonKeepsNineteenCharactersAndTheSizeItWasGiven) {
    testing_support::host_window host(200, 200);
    const icon_button b =
        create_icon_button(self(), host.hwnd(), button_id, 0, 0, 60, 22, 16, 0, L"A text of twenty-five chars");
    // The 27 characters given are cut after the 19th, which falls inside "five". The button
    // object's copy is checked here and the toolbar's own text below.
    EXPECT_STREQ(b.text.get(), L"A text of twenty-fi");
    wchar_t shown[64] = {};
    SendMessageW(b.window(), TB_GETBUTTONTEXTW, button_id, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"A text of twenty-fi");
    // Icon id 0 makes a text button, so no image list exists.
    EXPECT_EQ(b.images, nullptr);
    EXPECT_EQ(SendMessageW(b.window(), TB_BUTTONCOUNT, 0, 0), 1);
    // The result packs the width in the low word and the height in the high word.
    const LRESULT size = SendMessageW(b.window(), TB_GETBUTTONSIZE, 0, 0);
    EXPECT_EQ(LOWORD(size), 60);
    EXPECT_EQ(HIWORD(size), 22);
    // With a null class cursor the system has no class cursor to put back on each mouse move.
    EXPECT_EQ(GetClassLongPtrW(b.window(), GCLP_HCURSOR), 0);

    // Sent rather than posted, so the window is already gone when the call returns.
    SendMessageW(b.window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(b.window()));
}

// The copy button as the program makes it: icon IDI_COPY of corvelle.exe.
TEST(icon_button, CopyIconIsTwoOutlinedWhitePagesOnTransparency) {
    const std::wstring program = testing_support::build_folder() + L"\\corvelle.exe";
    // Maps the program for its resources only; none of its code runs.
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    testing_support::host_window host(200, 200);
    {
        // The inner block ends this object before FreeLibrary unloads the module it was built
        // from.
        const icon_button b = create_icon_button(module, host.hwnd(), button_id, 71, 165, 20, 20, 16, IDI_COPY, L"");
        ASSERT_NE(b.images, nullptr);
        EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(b.window(), TB_GETIMAGELIST, 0, 0)), b.images);
        EXPECT_EQ(ImageList_GetImageCount(b.images), 1);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(b.images, &cx, &cy);
        EXPECT_EQ(cx, 16);
        EXPECT_EQ(cy, 16);
    }

    auto icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDI_COPY), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info = {};
    // GetIconInfo hands out new bitmaps for colour and mask, which the caller must delete
    // separately from the icon.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm = {};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 16;
    // A negative height asks for rows from the top down, so pixel (x, y) is px[y * 16 + x].
    bi.bmiHeader.biHeight = -16;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    // 16 rows of 16 pixels. At 32 bits each, rows need no padding, so the buffer has exactly 256
    // entries.
    std::vector<DWORD> px(256);
    HDC dc = GetDC(nullptr);
    ASSERT_EQ(GetDIBits(dc, info.hbmColor, 0, 16, px.data(), &bi, DIB_RGB_COLORS), 16);
    ReleaseDC(nullptr, dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    FreeLibrary(module);

    int transparent = 0, outline = 0, white = 0, partial = 0;
    for (DWORD p : px) {
        // Each value reads as 0xAARRGGBB. For example 0xFF202020 has alpha 255 and every channel
        // below 0x80, so it counts as outline. An opaque colour that is neither white nor dark
        // falls into no group.
        const DWORD alpha = p >> 24, rgb = p & 0xFFFFFF;
        if (alpha == 0) ++transparent;
        else if (alpha != 255) ++partial;
        else if (rgb == 0xFFFFFF) ++white;
        else if ((rgb & 0xFF) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb >> 16) < 0x80) ++outline;
    }
    EXPECT_EQ(partial, 0) << "crisp at 100%";
    // Outside the pages; the two corners the pages leave free.
    EXPECT_GT(transparent, 0);
    // Index 15 is the top right pixel and index 240 the bottom left one.
    EXPECT_EQ(px[0 * 16 + 15] >> 24, 0u);
    EXPECT_EQ(px[15 * 16 + 0] >> 24, 0u);
    // Two page outlines cost more than one page's border, and the white
    // fill takes more room than the outlines.
    EXPECT_GT(outline, 2 * (16 + 16));
    EXPECT_GT(white, outline);
}

}  // namespace
