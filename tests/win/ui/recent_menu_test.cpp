// The recent colours' popup menu as a screen reader's menu object reads
// it: each owner-drawn colour item carries its HTML code as its text.
#include "host_window.h"
#include "wait.h"
#include "panel/recent_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace corvelle;

// The items of the menu that opened, read while it is open, then closed.
std::vector<std::wstring>* read_items = nullptr;

int ticks = 0;

// A thread timer's tick, which the menu's own loop dispatches: the open
// menu is read and closed; after 200 ticks without one the loop ends too.
void CALLBACK on_tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND window = nullptr;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr))
        if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() && IsWindowVisible(w)) window = w;
    if (!window) {
        if (++ticks > 200) EndMenu();
        return;
    }
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        wchar_t text[32] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 32;
        if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) continue;
        if (info.fType & MFT_SEPARATOR) continue;
        read_items->push_back(std::wstring(info.fType & MFT_OWNERDRAW ? L"drawn " : L"") + text);
    }
    EndMenu();
}

TEST(recent_menu, EachColourItemIsDrawnByItsOwnerAndCarriesItsCodeAsText) {
    testing_support::host_window owner(300, 200);
    recent_colors colours;
    colours.take(0x00FF800A);  // #0A80FF
    colours.take(0x0000CCFF);  // #FFCC00, newest
    const bool kept = true;
    const recent_list list = {&colours, &kept};
    std::vector<std::wstring> items;
    read_items = &items;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, on_tick);
    ASSERT_NE(timer, 0u);
    struct row {
        int htmlformat;
        std::vector<std::wstring> expected;
    };
    const row rows[] = {
        {0, {L"drawn #FFCC00", L"drawn #0A80FF", L"Save as palette...", L"Clear recent colors"}},
        {3, {L"drawn ffcc00", L"drawn 0a80ff", L"Save as palette...", L"Clear recent colors"}},
    };
    for (const row& r : rows) {
        items.clear();
        ticks = 0;
        const auto chosen = track_recent_menu(owner.hwnd(), owner.hwnd(), {20, 20}, list, r.htmlformat);
        EXPECT_FALSE(chosen.has_value());
        EXPECT_EQ(items, r.expected) << r.htmlformat;
    }
    KillTimer(nullptr, timer);
    read_items = nullptr;
}

}  // namespace
