// The colour picker pane in a test host that plays the tab control's
// part, with the real colour controls of tessel.dll or without them: the
// colour it keeps in `currentcolor` and shows in its controls bar.
#include "host_window.h"
#include "message_log.h"
#include "picker/picker_pane.h"
#include "tessel/tessel.h"
#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "ui/pane_messages.h"
#include "ui/pane_settings.h"
#include "ui/widget_messages.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace corvelle;
using testing_support::pump_messages;

struct PickerPane : testing::Test {
    HMODULE library = LoadLibraryW(L"tessel.dll");
    testing_support::message_log log;
    testing_support::host_window tab_control{600, 320, &log};
    int settings[pane_setting_count] = {};  // hsbrgb, htmlformat, currentcolor, copyaction, defzoom
    std::unique_ptr<picker_pane_window> pane;
    std::unique_ptr<color_controls> controls;

    void SetUp() override {
        ASSERT_NE(library, nullptr);
        make_pane();
    }
    void TearDown() override {
        drop_pane();
        if (library) FreeLibrary(library);
    }
    void make_pane() {
        pane = create_picker_pane(GetModuleHandleW(nullptr), tab_control.hwnd(), tab_control.hwnd(), settings,
                                  &settings[copyaction_index]);
    }
    // The controls are the pane's children and go with it.
    void drop_pane() {
        if (pane && IsWindow(pane->window)) DestroyWindow(pane->window);
        pump_messages();
        controls.reset();
        pane.reset();
    }
    // As the pane container does: the controls (when they could be made), then MSG_PANE_INIT.
    void start(bool with_controls, int mode, COLORREF saved) {
        settings[hsbrgb_index] = mode;
        settings[currentcolor_index] = int(saved);
        if (with_controls) controls.reset(create_color_controls(GetModuleHandleW(nullptr), pane->window));
        pane->params.controls = controls.get();
        SendMessageW(pane->window, MSG_PANE_INIT, 0, 0);
        pump_messages();
    }
    COLORREF saved() const { return COLORREF(settings[currentcolor_index]); }
    std::wstring field(int id) const {
        wchar_t text[32] = {};
        GetWindowTextW(GetDlgItem(FindWindowExW(pane->window, nullptr, controls_bar_class, nullptr), id), text, 32);
        return text;
    }
    static std::wstring code_of(COLORREF c) {
        wchar_t text[8];
        swprintf(text, 8, L"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        return text;
    }
};

// The copy button asks the main window (here the host) to copy the code
// as shown, and tells it the colour was taken.
TEST_F(PickerPane, CopyButtonPostsTheCodeAndTheColourTaken) {
    start(true, 0, RGB(10, 128, 255));
    ASSERT_EQ(field(IDC_FIELD_HTML), L"#0A80FF");
    log.clear();
    const HWND bar = FindWindowExW(pane->window, nullptr, controls_bar_class, nullptr);
    SendMessageW(bar, MSG_BUTTON_UP, 0, reinterpret_cast<LPARAM>(GetDlgItem(bar, IDC_COPY_BUTTON)));
    pump_messages();
    std::vector<std::wstring> copies;
    std::vector<COLORREF> taken;
    for (const auto& e : log.entries()) {
        if (e.window != tab_control.hwnd()) continue;
        if (e.msg == MSG_COPY_TEXT) copies.push_back(reinterpret_cast<const wchar_t*>(e.lparam));
        if (e.msg == MSG_COLOR_TAKEN) taken.push_back(COLORREF(e.lparam));
    }
    EXPECT_EQ(copies, std::vector<std::wstring>{L"#0A80FF"});
    EXPECT_EQ(taken, std::vector<COLORREF>{RGB(10, 128, 255)});
}

// Without controls nothing answers: every refresh must leave the colour
// read from the settings file as it was.
TEST_F(PickerPane, WithoutControlsTheSavedColourStays) {
    start(false, 3, RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(saved(), RGB(0x12, 0x34, 0x56)) << "after MSG_PANE_INIT";
    SendMessageW(pane->window, MSG_PICKER_REFRESH, 0, 0);
    EXPECT_EQ(saved(), RGB(0x12, 0x34, 0x56)) << "after MSG_PICKER_REFRESH";
    NMHDR header = {nullptr, UINT_PTR(IDC_CONTROLLER), 0};
    SendMessageW(pane->window, WM_NOTIFY, IDC_CONTROLLER, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(saved(), RGB(0x12, 0x34, 0x56)) << "after a notification";
    SendMessageW(GetDlgItem(pane->window, IDC_MODE_RED), BM_CLICK, 0, 0);
    EXPECT_EQ(settings[hsbrgb_index], 0);
    EXPECT_EQ(saved(), RGB(0x12, 0x34, 0x56)) << "after a mode click";
}

// Colours that the controls move by one step when they compose them back
// in the hue, saturation and brightness modes: the pane keeps and shows
// each as it was saved, through refreshes and mode changes, until the
// user moves a control.
TEST_F(PickerPane, SavedColourIsKeptExactlyInTheHsbModesUntilAControlMoves) {
    const COLORREF moving[] = {RGB(0x00, 0xC9, 0xC8), RGB(0xE4, 0xD6, 0x12), RGB(0xFF, 0x01, 0x51), RGB(0x00, 0xE5, 0x8E)};
    const int radio_of_mode[] = {0, 0, 0, IDC_MODE_HUE, IDC_MODE_SATURATION, IDC_MODE_BRIGHTNESS};
    for (const int mode : {3, 4, 5}) {
        for (const COLORREF c : moving) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", colour " + std::to_string(c));
            drop_pane();
            make_pane();
            start(true, mode, c);
            const HWND controller = controls->controller.window;
            ASSERT_NE(COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0)), c) << "the controls move this colour";
            EXPECT_EQ(saved(), c);
            EXPECT_EQ(field(8010), code_of(c));
            EXPECT_EQ(field(8005), std::to_wstring(GetBValue(c)));
            SendMessageW(pane->window, MSG_PICKER_REFRESH, 0, 0);
            EXPECT_EQ(saved(), c) << "after a refresh";
            // Another HSB mode and back: the colour does not change with the mode.
            const int other = mode == 5 ? 3 : mode + 1;
            SendMessageW(GetDlgItem(pane->window, radio_of_mode[other]), BM_CLICK, 0, 0);
            SendMessageW(GetDlgItem(pane->window, radio_of_mode[mode]), BM_CLICK, 0, 0);
            pump_messages();
            EXPECT_EQ(saved(), c) << "after two mode changes";
            EXPECT_EQ(field(8010), code_of(c));
            // A key in the picker field moves it (down where up is the edge):
            // its colour is the colour now, even where it looks as before.
            const HWND picker = controls->picker.window;
            const LRESULT y = SendMessageW(picker, TSM_GETY, 0, 0);
            SendMessageW(picker, WM_KEYDOWN, VK_UP, 0);
            if (SendMessageW(picker, TSM_GETY, 0, 0) == y) SendMessageW(picker, WM_KEYDOWN, VK_DOWN, 0);
            pump_messages();
            ASSERT_NE(SendMessageW(picker, TSM_GETY, 0, 0), y) << "the field moved";
            const COLORREF moved = COLORREF(SendMessageW(controller, TSM_GETCOLOR, 0, 0));
            EXPECT_EQ(saved(), moved) << "after the picker field moved";
            EXPECT_EQ(field(8010), code_of(moved));
        }
    }
}

}  // namespace
