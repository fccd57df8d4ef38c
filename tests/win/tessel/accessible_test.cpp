// The library's controls as a screen reader meets them: each control's
// client object read through AccessibleObjectFromWindow, in this process
// and from another one, and the value-change events of a drag.
#include "accessible_reader.h"
#include "colour_tab_set.h"
#include "mouse_input.h"
#include "tessel_session.h"
#include "wait.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace testing_support;

// Flattens one in-process reading to "name|role|value", with the role as a decimal number: 51 is
// ROLE_SYSTEM_SLIDER and 40 is ROLE_SYSTEM_GRAPHIC.
std::string read(HWND window) { return reading_text(read_accessible(window)); }

// 30, 144 and 255 are 1E, 90 and FF in hex, so the well reads #1E90FF although a COLORREF keeps
// red in its lowest byte.
constexpr COLORREF dodger_blue = RGB(30, 144, 255);

struct accessible_test : tessel_fixture {};

TEST_F(accessible_test, EachControlTellsItsNameRoleAndValueInTheUnitsTheFieldsShow) {
    const colour_tab_set set(host.hwnd());
    ASSERT_TRUE(set.complete());
    struct row {
        int mode;
        const char *slider, *picker;
    };
    // DodgerBlue: hue 209.6 degrees, saturation 88.2 %, brightness 100 %.
    const row rows[] = {
        {MODE_HUE, "Hue|51|210", "Color field|40|Saturation 88, brightness 100"},
        {MODE_SATURATION, "Saturation|51|88", "Color field|40|Hue 210, brightness 100"},
        {MODE_BRIGHTNESS, "Brightness|51|100", "Color field|40|Hue 210, saturation 88"},
        {MODE_RED, "Red|51|30", "Color field|40|Blue 255, green 144"},
        {MODE_GREEN, "Green|51|144", "Color field|40|Blue 255, red 30"},
        {MODE_BLUE, "Blue|51|255", "Color field|40|Red 30, green 144"},
    };
    // The colour stays the same and only the mode changes: the slider must speak the mode's own
    // component, the picker the two others, and the well must not change at all.
    for (const row& r : rows) {
        SCOPED_TRACE(r.mode);
        set.start_with(dodger_blue, r.mode);
        EXPECT_EQ(read(set.slider), r.slider);
        EXPECT_EQ(read(set.picker), r.picker);
        EXPECT_EQ(read(set.well), "Color|40|#1E90FF, DodgerBlue");
    }
    // One step of blue away from the named colour, so the name has to be given as an
    // approximation.
    set.start_with(RGB(30, 144, 254), MODE_HUE);
    EXPECT_EQ(read(set.well), "Color|40|#1E90FE, about DodgerBlue");
    // Hue at its top: 359.5 degrees is 359, as the field shows it.
    send(set.controller, TSM_SETCOLOR, 0, LPARAM(RGB(255, 0, 2)));
    // The hue is 360 - 60 x 2 / 255 = 359.53. Rounded to nearest, as 209.6 became 210 above, it
    // would read 360, so this pins the upper limit.
    EXPECT_EQ(send(set.picker, TSM_GETHUE), 359);
    EXPECT_EQ(read(set.slider), "Hue|51|359");
}

TEST_F(accessible_test, AWindowTextNamesTheControlAndTheControllerIsLeftToTheSystem) {
    const colour_tab_set set(host.hwnd());
    ASSERT_TRUE(set.complete());
    set.start_with(RGB(255, 0, 0), MODE_RED);
    // A window text replaces only the built-in name; role and value must come out as they would
    // without it.
    SetWindowTextA(set.slider, "Opacity");
    SetWindowTextA(set.picker, "Tint");
    SetWindowTextA(set.well, "Chosen color");
    EXPECT_EQ(read(set.slider), "Opacity|51|255");
    EXPECT_EQ(read(set.picker), "Tint|40|Blue 0, green 0");
    EXPECT_EQ(read(set.well), "Chosen color|40|#FF0000, Red");
    // The controller is not seen: the standard client object of its window.
    const accessible_reading controller = read_accessible(set.controller);
    ASSERT_EQ(controller.result, S_OK);
    EXPECT_EQ(controller.role, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(controller.value, L"");

    HWND gradient = settled_child(TESSEL_CLASS_GRADIENT, WS_VISIBLE | 0x8000, 10, 300, 200, 40, 7010);
    ASSERT_NE(gradient, nullptr);
    // Nothing follows the last bar: the gradient gives a name and a role but an empty value.
    EXPECT_EQ(read(gradient), "Gradient|40|");
    HWND plain = settled_child(TESSEL_CLASS_SLIDER, WS_VISIBLE | MODE_PLAIN, 300, 300, 30, 80, 7011);
    ASSERT_NE(plain, nullptr);
    // The maximum is set first, so that 7 falls within the range; in plain mode the value is read
    // back as the bare number.
    send(plain, TSM_SETMAX, 0, 50);
    send(plain, TSM_SETVALUE, 0, 7);
    EXPECT_EQ(read(plain), "Slider|51|7");
}

TEST_F(accessible_test, AnotherProcessReadsTheSameAnswers) {
    const colour_tab_set set(host.hwnd());
    ASSERT_TRUE(set.complete());
    set.start_with(dodger_blue, MODE_HUE);
    EXPECT_EQ(read_accessible_elsewhere(set.slider), "Hue|51|210");
    EXPECT_EQ(read_accessible_elsewhere(set.picker), "Color field|40|Saturation 88, brightness 100");
    EXPECT_EQ(read_accessible_elsewhere(set.well), "Color|40|#1E90FF, DodgerBlue");
}

// The value-change events raised on this thread's windows.
std::vector<HWND>* value_changes = nullptr;
// The hook passes no context pointer, so the events reach the test through value_changes; while
// that is null they are dropped.
void CALLBACK on_event(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (value_changes && event == EVENT_OBJECT_VALUECHANGE && object == OBJID_CLIENT && child == CHILDID_SELF)
        value_changes->push_back(window);
}

TEST_F(accessible_test, ADragRaisesAValueChangeForEachStepOfTheSliderAndOfTheWell) {
    const colour_tab_set set(host.hwnd());
    ASSERT_TRUE(set.complete());
    set.start_with(RGB(255, 0, 0), MODE_HUE);
    std::vector<HWND> changes;
    value_changes = &changes;
    // Out of context, events are queued to this thread and delivered only while it pumps messages,
    // which is why the counts below are read after wait_until.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, on_event,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    auto count = [&](HWND w) { return std::count(changes.begin(), changes.end(), w); };
    // Three steps are expected: the press at 200, the move to 150 and the move to 100. The
    // repeated move and the release at the same point add none.
    press(set.slider, 30, 200);
    move(set.slider, 30, 150);
    move(set.slider, 30, 150);  // no step: no event
    move(set.slider, 30, 100);
    release(set.slider, 30, 100);
    EXPECT_TRUE(wait_until([&] { return count(set.slider) >= 3; })) << count(set.slider);
    // The wait ends at the third event; pumping once more lets a surplus one arrive, so that the
    // exact count can catch it.
    pump_messages();
    EXPECT_EQ(count(set.slider), 3);
    EXPECT_GE(count(set.well), 3);
    // The hue the slider's thumb stands at now, as the field shows it.
    EXPECT_EQ(read(set.slider), "Hue|51|" + std::to_string(send(set.picker, TSM_GETHUE)));
    // The field's own two components stayed: the picker heard nothing.
    EXPECT_EQ(count(set.picker), 0);
    // Starts the counts afresh for the key press. In hue mode the picker holds saturation and
    // brightness, so the arrow key changes its own value.
    changes.clear();
    send(set.picker, WM_KEYDOWN, VK_LEFT, 0);  // saturation 100 to 99
    EXPECT_TRUE(wait_until([&] { return count(set.picker) >= 1; }));
    UnhookWinEvent(hook);
    value_changes = nullptr;
}

TEST(accessible_com, TheControlsThreadGetsComAtItsFirstRequestWhenItsHostBeganNone) {
    loaded_tessel library;
    ASSERT_NE(library.module(), nullptr);
    HWND slider = nullptr;
    HRESULT after = E_FAIL;
    bool read_done = false, ready = false;
    // The window is created on this second thread, which therefore has to answer the reader's
    // requests; its wait_until pumps messages until the reading is done.
    std::thread host_thread([&] {
        host_window host(300, 300);
        slider = host.create_child(TESSEL_CLASS_SLIDER, WS_VISIBLE | MODE_RED, 10, 10, 30, 200, 7003);
        ready = true;
        wait_until([&] { return read_done; }, 60000);
        // Begun by the library for the reader: a second begin is counted.
        after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // S_FALSE counts as success too and needs its own CoUninitialize; a failed call must not
        // be balanced.
        if (SUCCEEDED(after)) CoUninitialize();
    });
    ASSERT_TRUE(wait_until([&] { return ready; }, 10000));
    EXPECT_NE(slider, nullptr);
    EXPECT_EQ(read_accessible(slider).name, L"Red");
    read_done = true;
    // Joining first guarantees that the thread has finished writing its result before it is
    // compared.
    host_thread.join();
    // S_FALSE means COM was already running on that thread as a single-threaded apartment; S_OK
    // would mean that nothing had begun it.
    EXPECT_EQ(after, S_FALSE);
}

}  // namespace
