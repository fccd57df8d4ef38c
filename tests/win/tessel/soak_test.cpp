// Thousands of random messages, with out-of-range, negative and huge
// parameters, sent to every control of two live linked sets, with input,
// resizes and paints between them; afterwards every get message answers
// within its range and the sets work again once linked afresh.
#include "colour_tab_set.h"
#include "tessel/core/color_model.h"
#include "tessel/core/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

// Declared ahead because the fixture's member functions call these helpers, whose bodies follow
// the class.
void expect_picker_in_range(HWND picker);
void expect_slider_in_range(HWND slider);
void expect_controller_in_range(HWND controller);
bool within(LRESULT v, LRESULT a, LRESULT b);

// Members are built in this order and destroyed in reverse, so the library is loaded before the
// tab set asks for its controls and freed after the other members are gone.
struct soak : ::testing::Test {
    loaded_tessel library;
    host_window pane{560, 560};
    colour_tab_set tab{pane.hwnd()};
    HWND controller2 = nullptr, well2 = nullptr, sliders[3] = {};
    std::vector<HWND> windows;
    std::unique_ptr<tessel::palette_map> map = std::make_unique<tessel::palette_map>();
    std::mt19937 random;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the storm never starts on
        // null handles.
        ASSERT_NE(library.module(), nullptr);
        ASSERT_TRUE(tab.complete());
        tessel::build_map(*map, tessel::system_palette());
        controller2 = make_control(pane.hwnd(), TESSEL_CLASS_CONTROLLER, 0x50000000, 450, 3, 10, 10, 8000);
        well2 = make_control(pane.hwnd(), TESSEL_CLASS_WELL, 0x50000000, 350, 300, 100, 62, 8001);
        const DWORD slider_styles[] = {0x50007280, 0x5000B100, 0x50004F00};
        // The sliders stand side by side at x 10, 90 and 170, with ids 8010 to 8012, which name
        // them in a failure's trace.
        for (int i = 0; i < 3; ++i)
            sliders[i] = make_control(pane.hwnd(), TESSEL_CLASS_SLIDER, slider_styles[i], 10 + 80 * i, 280, 74, 266, 8010 + i);
        ASSERT_TRUE(controller2 && well2 && sliders[0] && sliders[1] && sliders[2]);
        link_sliders();
        // Filled last, once the handles exist. Message targets are drawn from this list alone; the
        // pane is left out and turns up only as a parameter.
        windows = {tab.controller, tab.picker, tab.slider, tab.well, controller2, well2, sliders[0], sliders[1], sliders[2]};
    }

    // Puts the well in slot 0 and the sliders in slots 1 to 3, then sends the mode once all four
    // are attached. SetUp and the relinking test share it.
    void link_sliders() const {
        send(controller2, TSM_SETLINK, 0, 1);
        send(controller2, TSM_ATTACH, 0, reinterpret_cast<LPARAM>(well2));
        for (int i = 0; i < 3; ++i) send(controller2, TSM_ATTACH, WPARAM(i + 1), reinterpret_cast<LPARAM>(sliders[i]));
        send(controller2, TSM_SETMODE, 0, MODE_HUE);
    }

    // Liveness comes first: SendMessage to a destroyed window returns 0, which would pass many of
    // the range checks below. The assertion leaves only this function, so run() looks at
    // HasFailure() itself.
    void expect_all_in_range() const {
        for (HWND w : windows) ASSERT_TRUE(IsWindow(w));
        expect_picker_in_range(tab.picker);
        expect_slider_in_range(tab.slider);
        for (HWND s : sliders) expect_slider_in_range(s);
        expect_controller_in_range(tab.controller);
        expect_controller_in_range(controller2);
        EXPECT_TRUE(within(send(tab.well, TSM_GETCOLOR), 0, 0xFFFFFF));
        EXPECT_TRUE(within(send(well2, TSM_GETCOLOR), 0, 0xFFFFFF));
    }

    // Both ends are included. The choices all come from the one engine, so adding, dropping or
    // reordering a draw changes everything that follows for a given seed.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    HWND any_window() { return windows[size_t(uniform(0, int(windows.size()) - 1))]; }

    // A parameter drawn from the values that break ranges most often.
    LPARAM wild() {
        // The two unsigned casts give large positive numbers in a 64-bit build and negative ones
        // in a 32-bit build. 1001 | 0x10000 is 66537, whose low word is 1001 again.
        static const LPARAM edges[] = {0, 1, -1, 2, 3, 4, 8, 9, 10, 0x7F, 0x80, 0x83, 0x89, 0xFF, 255, 256, 1000,
                                       1001, 3599, 3600, 0xFFFF, 0x10000, 0x7FFFFFFF, LPARAM(0x80000000u),
                                       LPARAM(0xFFFFFFFFu), 1001 | 0x10000, -1000, -32768, 32767};
        switch (uniform(0, 4)) {
            case 0: return edges[uniform(0, int(std::size(edges)) - 1)];
            case 1: return uniform(-5000, 5000);
            case 2: return LPARAM(std::uniform_int_distribution<uint32_t>()(random));
            case 3: return uniform(0, 0xFFFFFF);
            default: return uniform(0, 9) | (uniform(0, 1) ? MODE_INVERTED : 0);  // a mode, most often valid
        }
    }

    LPARAM window_parameter() {
        // With nine windows the draw is 0 to 10: 0 to 8 pick a control, 9 gives null and 10 the
        // pane.
        const int pick = uniform(0, int(windows.size()) + 1);
        if (pick == int(windows.size())) return 0;
        if (pick > int(windows.size())) return reinterpret_cast<LPARAM>(pane.hwnd());
        return reinterpret_cast<LPARAM>(windows[size_t(pick)]);
    }

    // One random message; pointer parameters are always real pointers.
    // Answers what was sent, for the account of a failure.
    std::string one_message() {
        HWND target = any_window();
        // Nineteen times in twenty the message lies between the two named ones, otherwise anywhere
        // in the first 65 user messages. The switch goes by value, so a pointer message drawn
        // either way still gets its own case.
        const UINT message = uniform(0, 19) ? UINT(uniform(TSM_SETNOTIFYTARGET, TSM_ATTACH)) : UINT(uniform(WM_USER, WM_USER + 64));
        const std::string sent = "message " + std::to_string(message) + " to control " +
                                 std::to_string(GetDlgCtrlID(target));
        switch (message) {
            case TSM_SETNOTIFYTARGET:
                // Sometimes back to the set's own controller, so reports keep flowing.
                send(target, message, 0, uniform(0, 1) ? window_parameter() : reinterpret_cast<LPARAM>(tab.controller));
                return sent;
            case TSM_SETPALETTEMAP:
                send(target, message, 0, uniform(0, 1) ? reinterpret_cast<LPARAM>(map.get()) : 0);
                return sent;
            case TSM_ATTACH:
                // link_sliders() uses slots 0 to 3; the draw also goes past both ends, and -2 and
                // -1 become huge unsigned values.
                send(target, message, WPARAM(uniform(-2, 6)), window_parameter());
                return sent;
            case TSM_CHILDNOTIFY: {
                // A local header is enough, since SendMessage returns only after the message has
                // been handled.
                NMHDR header = {reinterpret_cast<HWND>(window_parameter()), UINT_PTR(uniform(0, 9000)), UINT(wild())};
                // Half the codes keep their low 28 bits and take on the bits of a real
                // notification; the rest stay wholly random.
                if (uniform(0, 1)) header.code = (header.code & 0x0FFFFFFF) | (uniform(0, 1) ? TSN_CHANGING : TSN_CHANGED);
                send(target, message, header.idFrom, reinterpret_cast<LPARAM>(&header));
                return sent + " code " + std::to_string(header.code);
            }
            default: {
                // Named first so that the two draws happen in a fixed order and the trace can
                // report the values sent.
                const WPARAM w = WPARAM(wild());
                const LPARAM l = wild();
                send(target, message, w, l);
                return sent + " (" + std::to_string(LONG_PTR(w)) + ", " + std::to_string(l) + ")";
            }
        }
    }

    void one_input() {
        HWND target = any_window();
        const LPARAM at = MAKELPARAM(uniform(-400, 700), uniform(-400, 700));
        switch (uniform(0, 6)) {
            // Press, move and release are drawn independently, so a release may come without a
            // press and a press may stay held for many messages.
            case 0: send(target, WM_LBUTTONDOWN, MK_LBUTTON, at); break;
            case 1: send(target, WM_MOUSEMOVE, MK_LBUTTON, at); break;
            case 2: send(target, WM_LBUTTONUP, 0, at); break;
            case 3: send(target, WM_KEYDOWN, WPARAM(uniform(VK_PRIOR, VK_DOWN)), 0); break;
            case 4: send(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at); break;
            case 5: {
                // Sizes that carry nothing usable among real ones.
                const int w = uniform(0, 3) ? uniform(0, 300) : 0, h = uniform(0, 3) ? uniform(0, 300) : 0;
                // One time in four the new size is to be ignored, whatever w and h say.
                const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (uniform(0, 3) ? 0 : SWP_NOSIZE);
                SetWindowPos(target, nullptr, 0, 0, w, h, flags);
                break;
            }
            default: UpdateWindow(target); break;
        }
    }

    // Sends the messages, checking every control's answers after each.
    void run(int messages) {
        for (int i = 0; i < messages; ++i) {
            if (uniform(0, 4) == 0) one_input();
            const std::string sent = one_message();
            // The trace names only the message. A failure caused by the input just before it is
            // reported under this message too.
            SCOPED_TRACE("after " + sent);
            expect_all_in_range();
            if (HasFailure()) return;
            // Paints at i = 0, 64, 128 and so on; between these rounds, invalid areas and posted
            // messages may pile up.
            if (i % 64 == 0) {
                for (HWND w : windows) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                pump_messages();
            }
        }
        // Lets go of a press the storm left held, so that mouse capture does not carry over into
        // what follows.
        for (HWND w : windows) send(w, WM_LBUTTONUP, 0, 0);
        pump_messages();
    }
};

// Within lo..hi, whichever way round they are.
bool within(LRESULT v, LRESULT a, LRESULT b) { return v >= std::min(a, b) && v <= std::max(a, b); }

void expect_picker_in_range(HWND picker) {
    const LRESULT mode = send(picker, TSM_GETMODE);
    // Fatal, because the mode picks the limits that the next line dereferences.
    ASSERT_TRUE(within(mode, 0, 8)) << mode;
    const tessel::mode_limits limits = *tessel::limits_of(int(mode));
    EXPECT_TRUE(within(send(picker, TSM_GETZ), 0, limits.z_max));
    EXPECT_TRUE(within(send(picker, TSM_GETX), 0, limits.x_max));
    EXPECT_TRUE(within(send(picker, TSM_GETY), 0, limits.y_max));
    EXPECT_TRUE(within(send(picker, TSM_GETCOLOR), 0, 0xFFFFFF));
    EXPECT_TRUE(within(send(picker, TSM_GETHUE), 0, 359));
    EXPECT_TRUE(within(send(picker, TSM_GETSATURATION), 0, 100));
    EXPECT_TRUE(within(send(picker, TSM_GETBRIGHTNESS), 0, 100));
}

void expect_slider_in_range(HWND slider) {
    const LRESULT mode = send(slider, TSM_GETMODE);
    EXPECT_TRUE(within(mode, 0, 9)) << mode;
    // With min 100, max 1000 and an inverted position of 1000 the value is 0, below min, yet max
    // minus value is 1000 and passes.
    const LRESULT min = send(slider, TSM_GETMIN), max = send(slider, TSM_GETMAX), value = send(slider, TSM_GETVALUE);
    // The value is the position, or max minus it when inverted.
    EXPECT_TRUE(within(value, min, max) || within(max - value, min, max)) << value << " in " << min << ".." << max;
    // Modes 0 to 2 are held to 255; the others share the wide bound 3599, which is not an exact
    // limit for each.
    for (WPARAM i : {0, 1}) EXPECT_TRUE(within(send(slider, TSM_GETOTHER, i), 0, mode == 0 || mode == 1 || mode == 2 ? 255 : 3599));
    EXPECT_EQ(send(slider, TSM_GETOTHER, 2), 0);
    // Only bits 8 to 15 may be set; a stray 0x80, say, would survive the mask and fail.
    EXPECT_EQ(send(slider, TSM_GETSTYLEFLAGS) & ~LRESULT(0xFF00), 0);
}

void expect_controller_in_range(HWND controller) {
    EXPECT_TRUE(within(send(controller, TSM_GETLINK), -1, 1));
    EXPECT_TRUE(within(send(controller, TSM_GETCOLOR), 0, 0xFFFFFF));
}

TEST_F(soak, RandomMessagesLeaveEveryControlAnsweringWithinItsRange) {
    // The windows are not reset between seeds, so a failure under seed 3 may depend on what seeds
    // 1 and 2 left behind.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        run(2500);
        if (HasFailure()) return;
        // Painted in whatever state the storm left.
        for (HWND w : windows) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        expect_all_in_range();
    }
}

TEST_F(soak, SetsLinkedAfreshWorkAsBeforeAfterTheStorm) {
    random.seed(99);
    run(3000);
    // Restore the sizes and links the pane made.
    SetWindowPos(tab.picker, nullptr, 4, 4, 258, 258, SWP_NOZORDER);
    SetWindowPos(tab.slider, nullptr, 268, 0, 74, 266, SWP_NOZORDER);
    SetWindowPos(tab.well, nullptr, 347, 3, 100, 62, SWP_NOZORDER);
    // Must precede the linking below: the storm may have pointed a control's reports at the other
    // set or at the pane.
    for (HWND w : windows) send(w, TSM_SETNOTIFYTARGET, 0, 0);
    send(tab.controller, TSM_SETLINK, 0, 1);
    tab.link();
    send(tab.controller, TSM_LOADPALETTE, 0, 0);
    tab.start_with(RGB(12, 34, 56), MODE_SATURATION);
    EXPECT_EQ(send(tab.controller, TSM_GETCOLOR), RGB(12, 34, 56));
    EXPECT_EQ(send(tab.picker, TSM_GETMODE), MODE_SATURATION);
    EXPECT_EQ(send(tab.slider, TSM_GETVALUE), send(tab.picker, TSM_GETZ));
    EXPECT_EQ(send(tab.well, TSM_GETCOLOR), RGB(12, 34, 56));

    // The storm may have left the link at 1, so it goes to 0 before link_sliders() sets it again.
    send(controller2, TSM_SETLINK, 0, 0);
    link_sliders();
    send(controller2, TSM_LOADPALETTE, 0, 0);
    send(controller2, TSM_SETCOLOR, 0, LPARAM(RGB(255, 128, 0)));
    // Green over red is 128/255, so the hue is 60 * 128 / 255 = 30.117 degrees, or 301 in tenths.
    EXPECT_EQ(send(sliders[0], TSM_GETVALUE), 301);
    // Expects the colour composed from the slider positions, not the one sent, since the hue was
    // rounded to 301. Red 255 and blue 0 put the other two sliders at their full 1000.
    EXPECT_EQ(send(controller2, TSM_GETCOLOR), LRESULT(tessel::compose_sliders(tessel::family_hsb, 301, 1000, 1000)));
    EXPECT_EQ(send(well2, TSM_GETCOLOR), send(controller2, TSM_GETCOLOR));
}

}  // namespace
