// The picker field driven through its window: the message table, keys,
// mouse drags, the cursor, and the painted frame, field and ring.
#include "tessel/core/color_model.h"
#include "tessel/core/palette.h"
#include "tessel/core/strips.h"
#include "tessel/drawing.h"
#include "tessel_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace testing_support;
using tessel::make_colorref;

// Taken from the painter's own constant, so the frame checks follow a change of the frame colour
// without an edit here.
constexpr COLORREF grey = tessel::frame_grey;
// In hue mode the picker splits this into z 302, x 1000, y 1000: a hue of about 30.2 degrees in
// tenths, with saturation and brightness at their maxima.
constexpr COLORREF orange = RGB(255, 128, 0);

// Each test gets its own picker, in red mode and black, so a test can rely on the triple 0, 0, 0
// until it sends something.
struct picker_test : tessel_fixture {
    HWND picker = nullptr;

    void SetUp() override {
        tessel_fixture::SetUp();
        // A window of 258 by 258 with a one-pixel frame leaves a field of 256 by 256 from (1, 1)
        // to (256, 256). In the RGB modes a pixel is then one unit: column px gives x = px - 1 and
        // row py gives y = 256 - py.
        picker = settled_child(TESSEL_CLASS_PICKER, WS_VISIBLE | 0x08, 4, 4, 258, 258, 7002);
        ASSERT_NE(picker, nullptr);
    }

    // z is the component held constant over the field; x grows to the right and y upwards, against
    // the direction of window rows.
    struct triple { LRESULT z, x, y; };
    triple components() const { return {send(picker, TSM_GETZ), send(picker, TSM_GETX), send(picker, TSM_GETY)}; }
    COLORREF colour() const { return COLORREF(send(picker, TSM_GETCOLOR)); }
    // Reads the colour when it is called, so build it after the message under test. The getter it
    // sends notifies nothing and so adds no entry to the log being compared.
    message changed() const { return {WM_NOTIFY, check_wparam | check_lparam, 7002, LPARAM(colour() | TSN_CHANGED)}; }

    // These three send straight to the window, bypassing the input queue, so each has been handled
    // on return. Coordinates may lie outside the client area: MAKELPARAM keeps the low 16 bits,
    // which carry a negative value such as -50 as a signed word.
    void press(int x, int y) { send(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void move(int x, int y) { send(picker, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    void release(int x, int y) { send(picker, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
};

// Evaluates t once, so the three getters behind components() are sent a single time. As a macro it
// reports failures at the line of the caller, and the do-while makes it one statement, usable
// after an if without braces.
#define EXPECT_TRIPLE(t, z_, x_, y_)  \
    do {                              \
        const auto got_ = (t);        \
        EXPECT_EQ(got_.z, (z_));      \
        EXPECT_EQ(got_.x, (x_));      \
        EXPECT_EQ(got_.y, (y_));      \
    } while (0)

// The log is read only at the end, so it also covers the creation of the picker and the getters
// sent inside the first three checks.
TEST_F(picker_test, StartsBlackInRedModeAndGettersNeverNotify) {
    EXPECT_EQ(send(picker, TSM_GETMODE), MODE_RED);
    EXPECT_TRIPLE(components(), 0, 0, 0);
    EXPECT_EQ(colour(), 0u);
    for (UINT getter : {TSM_GETMODE, TSM_GETZ, TSM_GETCOLOR, TSM_GETHUE, TSM_GETSATURATION, TSM_GETBRIGHTNESS,
                        TSM_GETX, TSM_GETY})
        send(picker, getter);
    // The common messages answer 1 and notify nothing either.
    EXPECT_EQ(send(picker, TSM_SETNOTIFYTARGET, 0, 0), 1);
    EXPECT_EQ(send(picker, TSM_CLEARNOTIFYTARGET), 1);
    EXPECT_EQ(send(picker, TSM_SETPALETTEMAP, 0, 0), 1);
    EXPECT_TRUE(host_log.entries().empty());
}

// An ignored value still produces the report: hosts get one TSN_CHANGED for every message in the
// table, including the out-of-range z and the unknown user message.
TEST_F(picker_test, EverySetterNotifiesTheColourChangedWhetherOrNotItChangedAnything) {
    // Run in order from black: message, parameter, the triple afterwards.
    struct step { UINT msg; LPARAM value; LRESULT z, x, y; };
    // Each row starts from the triple the row before left, so the order matters. z is refused when
    // out of range, while x and y are clamped: 5000 becomes 1000 and -7 becomes 0. The whole-unit
    // setters work in steps of ten: saturation 50 gives 500, hue 120 gives 1200, brightness 20
    // gives 200.
    const step steps[] = {
        {TSM_SETMODE, MODE_HUE, 0, 0, 0},
        {TSM_SETCOLOR, LPARAM(orange), 302, 1000, 1000},
        {TSM_SETZ, 3600, 302, 1000, 1000},  // above z max: unchanged
        {TSM_SETZ, -1, 302, 1000, 1000},
        {TSM_SETZ, 3599, 3599, 1000, 1000},
        {TSM_SETX, 5000, 3599, 1000, 1000},  // clamped
        {TSM_SETX, -7, 3599, 0, 1000},
        {TSM_SETY, 400, 3599, 0, 400},
        {TSM_SETCOLOR, LPARAM(orange), 302, 1000, 1000},
        {TSM_SETSATURATION, 50, 300, 500, 1000},  // the hue drops to a whole degree
        {TSM_SETHUE, 120, 1200, 500, 1000},
        {TSM_SETBRIGHTNESS, 20, 1200, 500, 200},
        {TSM_SETMODE, MODE_HUE, 1200, 500, 200},  // the same mode keeps the colour
        {WM_USER + 200, 0, 1200, 500, 200},       // any other user message
        {TSM_SETSTYLEFLAGS, 0x7200, 1200, 500, 200},
    };
    for (const step& s : steps) {
        // Clearing per row makes the comparison below demand exactly one notification for this
        // message, not a running total.
        host_log.clear();
        EXPECT_EQ(send(picker, s.msg, 0, s.value), 0) << s.msg;
        EXPECT_TRIPLE(components(), s.z, s.x, s.y);
        EXPECT_SEQUENCE(host_log, {changed()});
    }
}

// The literal pins the layout the host sees: orange is 0x000080FF with red in the lowest byte, and
// the changed flag adds 0x20000000. Only lparam is compared; the 0 before it is a filler.
TEST_F(picker_test, SetColourInHueModeNotifiesTheColourWithTheChangedFlag) {
    send(picker, TSM_SETMODE, 0, MODE_HUE);
    host_log.clear();
    send(picker, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_lparam, 0, LPARAM(0x200080FF)}});
}

// The components are not converted to the new mode: orange set in red mode reads as black after
// the switch. A caller that wants to keep its colour has to send it again after TSM_SETMODE.
TEST_F(picker_test, ModeChangeLosesTheColourAndDropsTheInvertedBit) {
    send(picker, TSM_SETCOLOR, 0, LPARAM(orange));
    send(picker, TSM_SETMODE, 0, MODE_BRIGHTNESS | MODE_INVERTED);
    EXPECT_EQ(send(picker, TSM_GETMODE), MODE_BRIGHTNESS);
    EXPECT_EQ(colour(), 0u);
    // Gives the loop a colour to lose. If a bad mode were taken as a change, the colour would turn
    // black as it did above.
    send(picker, TSM_SETCOLOR, 0, LPARAM(orange));
    // Modes above 8 are ignored.
    for (LPARAM bad : {LPARAM(9), LPARAM(0x7F), LPARAM(-1)}) {
        send(picker, TSM_SETMODE, 0, bad);
        EXPECT_EQ(send(picker, TSM_GETMODE), MODE_BRIGHTNESS);
        EXPECT_EQ(colour(), orange);
    }
}

// The stored tenths are cut to whole units: z 302 reads as 30 degrees and 1000 as 100 percent. In
// the HSL hue mode the three getters answer 0 although the colour set is orange.
TEST_F(picker_test, WholeUnitViewsPerMode) {
    send(picker, TSM_SETMODE, 0, MODE_HUE);
    send(picker, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_EQ(send(picker, TSM_GETHUE), 30);
    EXPECT_EQ(send(picker, TSM_GETSATURATION), 100);
    EXPECT_EQ(send(picker, TSM_GETBRIGHTNESS), 100);
    send(picker, TSM_SETMODE, 0, MODE_HSL_HUE);
    send(picker, TSM_SETCOLOR, 0, LPARAM(orange));
    EXPECT_EQ(send(picker, TSM_GETHUE), 0);
    EXPECT_EQ(send(picker, TSM_GETSATURATION), 0);
    EXPECT_EQ(send(picker, TSM_GETBRIGHTNESS), 0);
}

// Sends values beyond both ends of each range and checks the result against the limits of that
// mode, so the test holds the rule of staying in range rather than particular results.
TEST_F(picker_test, WholeUnitSettersKeepEveryComponentInRange) {
    // Unchecked host arguments, including a hue of exactly 360 degrees.
    struct row { int mode; UINT msg; LPARAM value; };
    const row rows[] = {
        {MODE_HUE, TSM_SETHUE, 360},          {MODE_HUE, TSM_SETHUE, 100000},
        {MODE_HUE, TSM_SETHUE, -40},          {MODE_SATURATION, TSM_SETSATURATION, 250},
        {MODE_BRIGHTNESS, TSM_SETBRIGHTNESS, -3}, {MODE_BRIGHTNESS, TSM_SETHUE, 0x7FFFFFFF},
        {MODE_RED, TSM_SETHUE, 400},          {MODE_GREEN, TSM_SETSATURATION, -1},
    };
    for (const row& r : rows) {
        send(picker, TSM_SETMODE, 0, r.mode);
        send(picker, TSM_SETCOLOR, 0, LPARAM(orange));
        const auto before = components();
        send(picker, r.msg, 0, r.value);
        // Dereferenced unchecked, so a row added above must name a mode that limits_of knows.
        const tessel::mode_limits limits = *tessel::limits_of(r.mode);
        const auto after = components();
        EXPECT_GE(after.z, 0) << r.mode << " " << r.value;
        EXPECT_LE(after.z, limits.z_max) << r.mode << " " << r.value;
        EXPECT_GE(after.x, 0) << r.mode << " " << r.value;
        EXPECT_LE(after.x, limits.x_max) << r.mode << " " << r.value;
        EXPECT_GE(after.y, 0) << r.mode << " " << r.value;
        EXPECT_LE(after.y, limits.y_max) << r.mode << " " << r.value;
        // RGB modes have no colour for such an argument and keep theirs.
        if (r.mode <= MODE_BLUE) EXPECT_TRIPLE(after, before.z, before.x, before.y);
    }
    send(picker, TSM_SETMODE, 0, MODE_HUE);
    // 360 degrees would be 3600 tenths, one past the last hue. It ends at 3599 and does not wrap
    // round to 0.
    send(picker, TSM_SETHUE, 0, 360);
    EXPECT_EQ(send(picker, TSM_GETZ), 3599);
}

// Arrows step one unit of the component, not one pixel. With 3600 x values over 256 columns a step
// can leave the ring on the same column and still be reported, because the report follows the
// triple.
TEST_F(picker_test, KeysMoveTheRingAndNotifyOnlyWhenItMoved) {
    send(picker, TSM_SETMODE, 0, MODE_SATURATION);  // x max 3599, y max 1000
    struct row { WPARAM key; LRESULT x, y; bool moved; };
    // The rows run as one sequence, each from the position before it. Page Up, Page Down, Home and
    // End jump to the top right, bottom right, top left and bottom left corners. A key that finds
    // the ring already at its goal, like the second VK_END, stays silent.
    const row rows[] = {
        {VK_LEFT, 0, 0, false},      {VK_DOWN, 0, 0, false},    {VK_UP, 0, 1, true},
        {VK_RIGHT, 1, 1, true},      {VK_PRIOR, 3599, 1000, true}, {VK_RIGHT, 3599, 1000, false},
        {VK_UP, 3599, 1000, false},  {VK_NEXT, 3599, 0, true},  {VK_HOME, 0, 1000, true},
        {VK_END, 0, 0, true},        {VK_END, 0, 0, false},     {'A', 0, 0, false},
        {VK_SPACE, 0, 0, false},
    };
    for (const row& r : rows) {
        host_log.clear();
        send(picker, WM_KEYDOWN, r.key, 0);
        EXPECT_EQ(send(picker, TSM_GETX), r.x) << r.key;
        EXPECT_EQ(send(picker, TSM_GETY), r.y) << r.key;
        if (r.moved) {
            EXPECT_SEQUENCE(host_log, {changed()});
        } else {
            EXPECT_TRUE(host_log.entries().empty()) << r.key;
        }
    }
}

// The corner rows prove that the first and last pixels reach both ends of a range; the others fix
// the rounding in between.
TEST_F(picker_test, PressesMapColumnsAndRowsOfTheField) {
    // Press and release at once; the triple of the press stays.
    struct row { int mode; int px, py; LRESULT x, y; };
    // Fractions go up: column 2 is one step of 255, and 3599 / 255 = 14.11 gives 15; column 129 is
    // 128 steps, and 128 * 1000 / 255 = 501.96 gives 502.
    const row rows[] = {
        {MODE_RED, 1, 256, 0, 0},      {MODE_RED, 256, 1, 255, 255}, {MODE_RED, 2, 255, 1, 1},
        {MODE_SATURATION, 2, 256, 15, 0}, {MODE_HUE, 129, 1, 502, 1000},
    };
    for (const row& r : rows) {
        send(picker, TSM_SETMODE, 0, r.mode);
        press(r.px, r.py);
        // Ends the drag at the same point, so the next row begins with a new press and the mode is
        // not changed in the middle of a drag.
        release(r.px, r.py);
        EXPECT_EQ(send(picker, TSM_GETX), r.x) << r.mode << " " << r.px;
        EXPECT_EQ(send(picker, TSM_GETY), r.y) << r.mode << " " << r.py;
    }
}

// The press lands on x 99, y 156 and reports it. The pull outside clamps to column 1, row 256,
// which is x 0, y 0 and black. Five mouse messages therefore make three reports: two changing, one
// changed.
TEST_F(picker_test, DragNotifiesChangingPerMoveThatChangesAndChangedOnRelease) {
    press(100, 100);
    // Read now because the later moves replace it, and the expected sequence below needs the
    // colour as it was at the press.
    const COLORREF first = colour();
    move(100, 100);   // the same point: nothing
    move(-50, 400);   // outside: the bottom-left corner
    const COLORREF corner = colour();
    move(-90, 300);   // still the corner
    release(-90, 300);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRIPLE(components(), 0, 0, 0);
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_wparam | check_lparam, 7002, LPARAM(first | TSN_CHANGING)},
                               {WM_NOTIFY, check_lparam, 0, LPARAM(corner | TSN_CHANGING)},
                               {WM_NOTIFY, check_lparam, 0, LPARAM(corner | TSN_CHANGED)}});

    // A press that changes nothing still ends with the final report.
    host_log.clear();
    // The ring already stands at x 0, y 0, so there is no changing report. The colour is black,
    // which leaves the bare flag in lparam.
    press(1, 256);
    release(1, 256);
    EXPECT_SEQUENCE(host_log, {{WM_NOTIFY, check_lparam, 0, LPARAM(TSN_CHANGED)}});
}

TEST_F(picker_test, KeysAreIgnoredWhileDragging) {
    press(50, 50);
    // Drops the report of the press, so that anything logged after this comes from the key.
    host_log.clear();
    send(picker, WM_KEYDOWN, VK_END, 0);
    EXPECT_TRUE(host_log.entries().empty());
    // The press set x to 49 and VK_END would have set it to 0, so a value other than 0 shows that
    // the key had no effect.
    EXPECT_NE(send(picker, TSM_GETX), 0);
    release(50, 50);
}

TEST_F(picker_test, PressOnTheFrameOnlyTakesTheFocus) {
    // Moves the focus away first; otherwise the check below could pass without the press having
    // taken it.
    SetFocus(host.hwnd());
    press(0, 0);
    release(0, 0);
    // Column 257 is the right frame line, just past the last field column 256. No drag starts
    // there, so the release has no final report to send either.
    press(257, 100);
    release(257, 100);
    EXPECT_EQ(GetFocus(), picker);
    EXPECT_TRUE(host_log.entries().empty());
    EXPECT_TRIPLE(components(), 0, 0, 0);
}

// The other tests send messages directly. This one goes through the system's input, which arrives
// asynchronously, so each stage waits for its effect before the next event is injected.
TEST_F(picker_test, RealMouseDragThroughTheInputQueue) {
    POINT start = {20, 200}, end = {240, 30};
    ClientToScreen(picker, &start);
    ClientToScreen(picker, &end);
    auto mouse = [](DWORD flags) {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        // Position fields stay zero and the absolute flag is not set, so each event happens where
        // SetCursorPos last put the cursor.
        in.mi.dwFlags = flags;
        SendInput(1, &in, sizeof in);
    };
    // Mouse input goes to the window under the cursor, so the host must not be covered by another
    // window.
    SetForegroundWindow(host.hwnd());
    SetCursorPos(start.x, start.y);
    mouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(wait_until([&] { return GetCapture() == picker; })) << "the press never reached the picker";
    SetCursorPos(end.x, end.y);
    mouse(MOUSEEVENTF_MOVE);
    // Column 240 is x 239. Waiting for it makes sure the move was handled before the button goes
    // up; row 30 then gives y 226.
    ASSERT_TRUE(wait_until([&] { return send(picker, TSM_GETX) == 239; }));
    mouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(wait_until([&] { return GetCapture() == nullptr; }));
    EXPECT_EQ(send(picker, TSM_GETY), 226);
    ASSERT_FALSE(host_log.entries().empty());
    EXPECT_EQ(COLORREF(host_log.entries().back().lparam), colour() | TSN_CHANGED);
}

TEST_F(picker_test, SetsTheRingCursorOverTheFieldAndTheArrowElsewhere) {
    // LoadCursor returns the same shared handle for the same module and resource, which is why
    // comparing handles with GetCursor is enough.
    const HCURSOR ring = LoadCursorA(library.module(), MAKEINTRESOURCEA(TESSEL_CURSOR_DRAG));
    ASSERT_NE(ring, nullptr);
    send(picker, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(GetCursor(), ring);
    send(picker, WM_MOUSEMOVE, 0, MAKELPARAM(0, 100));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    send(picker, WM_MOUSEMOVE, 0, MAKELPARAM(256, 256));  // the field's last pixel
    EXPECT_EQ(GetCursor(), ring);
    press(100, 100);
    // The capture keeps mouse moves coming to the picker beyond its edges, and the cursor follows
    // the drag rather than the position.
    move(400, 400);  // dragging keeps the ring outside the field
    EXPECT_EQ(GetCursor(), ring);
    release(400, 400);
}

// Goes through each way of changing the colour, by setter, key and mouse, because all of them must
// respect the missing control id.
TEST_F(picker_test, PickerWithoutIdNeverNotifies) {
    HWND silent = host.create_child(TESSEL_CLASS_PICKER, WS_VISIBLE, 300, 4, 100, 100, 0);
    ASSERT_NE(silent, nullptr);
    send(silent, TSM_SETCOLOR, 0, LPARAM(orange));
    send(silent, WM_KEYDOWN, VK_PRIOR, 0);
    send(silent, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    send(silent, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 70));
    send(silent, WM_LBUTTONUP, 0, MAKELPARAM(20, 70));
    EXPECT_TRUE(host_log.entries().empty());
}

// The field the picker should show, from the same renderer.
std::vector<tessel::pixel> expected_field(int mode, int z, int width, int height, const tessel::field_rect& f,
                                          const tessel::palette_map* map = nullptr) {
    // The buffer covers the whole window, not just the field, so a pixel at window position (x, y)
    // is element y * width + x. Because the picker uses this renderer too, a comparison proves
    // placement and arguments; the fixed colours in the tests check the renderer itself.
    std::vector<tessel::pixel> out(size_t(width) * height, 0);
    tessel::fill_field(mode, z, f, tessel::top_down_view(out.data(), width, height), map);
    return out;
}

COLORREF as_colorref(tessel::pixel p) { return tessel::from_pixel(p); }

// A square of 13 by 13: the ring's radius of 5 and one pixel to spare. It also leaves out the
// untouched field pixels inside the ring, which tests have to check separately.
bool near_ring(int x, int y, int mx, int my) { return x >= mx - 6 && x <= mx + 6 && y >= my - 6 && y <= my + 6; }

TEST_F(picker_test, PaintsTheFrameTheFieldAndTheRing) {
    // Red 200 with green and blue 128 in MODE_RED: z 200, ring at (129, 128).
    send(picker, TSM_SETCOLOR, 0, LPARAM(RGB(200, 128, 128)));
    const pixel_grid px = read_window_pixels(picker);
    ASSERT_EQ(px.width, 258);
    ASSERT_EQ(px.height, 258);
    for (int i = 0; i < 258; ++i) {
        EXPECT_EQ(px.at(i, 0), grey) << i;
        EXPECT_EQ(px.at(i, 257), grey) << i;
        EXPECT_EQ(px.at(0, i), grey) << i;
        EXPECT_EQ(px.at(257, i), grey) << i;
    }
    // Corners of the MODE_RED field: x is blue to the right, y green upwards.
    EXPECT_EQ(px.at(1, 256), RGB(200, 0, 0));
    EXPECT_EQ(px.at(256, 256), RGB(200, 0, 255));
    EXPECT_EQ(px.at(1, 1), RGB(200, 255, 0));
    EXPECT_EQ(px.at(256, 1), RGB(200, 255, 255));
    const auto field = expected_field(MODE_RED, 200, 258, 258, {1, 1, 256, 256});
    int differences = 0;
    for (int y = 1; y <= 256; ++y)
        for (int x = 1; x <= 256; ++x)
            if (!near_ring(x, y, 129, 128) && px.at(x, y) != as_colorref(field[size_t(y) * 258 + x])) ++differences;
    EXPECT_EQ(differences, 0);
    // A channel of 200: a black ring 11 pixels across, the centre untouched.
    for (auto [x, y] : {std::pair{129, 123}, {129, 133}, {124, 128}, {134, 128}})
        EXPECT_EQ(px.at(x, y), RGB(0, 0, 0)) << x << "," << y;
    EXPECT_EQ(px.at(129, 128), as_colorref(field[128 * 258 + 129]));
    // Six pixels above the centre is one beyond the radius, so this must be plain field again.
    EXPECT_EQ(px.at(129, 122), as_colorref(field[122 * 258 + 129]));
}

TEST_F(picker_test, RingIsWhiteOverDarkerColoursAndClippedToTheField) {
    // One below the 200 of the test before in every channel, which pins the point where the ring
    // turns from black to white.
    send(picker, TSM_SETCOLOR, 0, LPARAM(RGB(199, 199, 199)));
    pixel_grid px = read_window_pixels(picker);
    // z 199, x (blue) 199, y (green) 199: centre (200, 57).
    for (auto [x, y] : {std::pair{200, 52}, {200, 62}, {195, 57}, {205, 57}})
        EXPECT_EQ(px.at(x, y), RGB(255, 255, 255)) << x << "," << y;

    // At the bottom-left corner the ring would cross the frame.
    send(picker, TSM_SETCOLOR, 0, LPARAM(RGB(10, 0, 0)));
    px = read_window_pixels(picker);
    // The centre is now the field's corner (1, 256), so the top of the ring is at row 251 in the
    // first field column.
    EXPECT_EQ(px.at(1, 251), RGB(255, 255, 255));
    // Walks two stretches with one index: the left frame column from row 245 to 257, and the
    // bottom frame row from column 5 to 17. An unclipped ring would cross them near row 251 and
    // column 6.
    for (int i = 245; i < 258; ++i) {
        EXPECT_EQ(px.at(0, i), grey) << i;
        EXPECT_EQ(px.at(i - 240, 257), grey) << i;
    }
}

TEST_F(picker_test, InsetLeavesTheWorkspaceColourAroundTheFrame) {
    // The inset sits in the style bits from 8 up, so 0x300 is 3 pixels. In a window of 100 by 80
    // the frame then runs from (3, 3) to (96, 76).
    HWND inset = host.create_child(TESSEL_CLASS_PICKER, WS_VISIBLE | 0x300, 300, 4, 100, 80, 1);
    ASSERT_NE(inset, nullptr);
    // The mode goes first: 1200 is beyond the z range of the red mode the picker starts in, and a
    // z out of range is ignored.
    send(inset, TSM_SETMODE, 0, MODE_HUE);
    send(inset, TSM_SETZ, 0, 1200);
    const pixel_grid px = read_window_pixels(inset);
    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
    for (auto [x, y] : {std::pair{0, 0}, {2, 2}, {99, 79}, {97, 40}, {50, 77}}) EXPECT_EQ(px.at(x, y), workspace) << x << "," << y;
    for (auto [x, y] : {std::pair{3, 3}, {96, 76}, {3, 40}, {50, 76}}) EXPECT_EQ(px.at(x, y), grey) << x << "," << y;
    // Field (4, 4) to (95, 75); its bottom row is black in MODE_HUE.
    const auto field = expected_field(MODE_HUE, 1200, 100, 80, {4, 4, 95, 75});
    EXPECT_EQ(px.at(4, 75), RGB(0, 0, 0));
    // Both points lie far from the ring, which stands at the bottom left because x and y are still
    // 0.
    EXPECT_EQ(px.at(60, 10), as_colorref(field[10 * 100 + 60]));
    EXPECT_EQ(px.at(95, 4), as_colorref(field[4 * 100 + 95]));
}

TEST_F(picker_test, TheHostsDpiScalesTheFrameInsetAndTheRing) {
    // The largest picker is 516 pixels a side, at 192 DPI, so it needs a larger host for its
    // pixels to be read whole.
    host_window large(600, 600);
    for (int dpi : {96, 120, 144, 168, 192})
        for (int inset : {0, 3}) {
            SCOPED_TRACE(std::to_string(dpi) + " DPI, inset " + std::to_string(inset));
            // The host's field as the program lays it out at this DPI.
            const int side = MulDiv(4 + 258, dpi, 96) - MulDiv(4, dpi, 96);
            // The side is the difference of two scaled edges, each rounded by MulDiv: at 168 DPI,
            // 459 - 7 = 452. The shift binds tighter than the bitwise or, so the inset lands in
            // its style bits.
            HWND p = large.create_child(TESSEL_CLASS_PICKER, WS_VISIBLE | 0x08 | inset << 8, 0, 0, side, side, 7002);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(send(p, TSM_SETDPI, dpi), dpi);
            // Red 128 everywhere in the field, so the black ring (green
            // 220) is its only black.
            send(p, TSM_SETCOLOR, 0, LPARAM(RGB(128, 220, 128)));
            const pixel_grid px = read_window_pixels(p);
            // The inset scales with rounding as well: 3 pixels become 4 at 120 DPI, 5 at 144 and
            // 168, and 6 at 192.
            const int n = MulDiv(inset, dpi, 96);
            EXPECT_EQ(px.at(side / 2, n), grey);
            EXPECT_EQ(px.at(n, side / 3), grey);
            EXPECT_EQ(px.at(side - 1 - n, side / 3), grey);
            EXPECT_EQ(px.at(side / 2, side - 1 - n), grey);
            const COLORREF top_row = px.at(side / 2, n + 1);
            EXPECT_EQ(GetRValue(top_row), 128) << "the field begins inside the line";
            // The radius is scaled before it is doubled, and the centre pixel is added, so the
            // width stays odd: 11 at 96 DPI, 13 at 120, 17 at 144, 19 at 168 and 21 at 192.
            const int across = 2 * MulDiv(5, dpi, 96) + 1;
            const extent ring = colour_extent(px, RGB(0, 0, 0));
            EXPECT_EQ(ring.width, across);
            EXPECT_EQ(ring.height, across);
            DestroyWindow(p);
        }
}

// The answer is the DPI now in force, or 0 for a refusal. An argument of 0 is no refusal: it
// returns the picker to 96.
TEST_F(picker_test, ADpiIsNeverNotifiedAndOneOutOfRangeChangesNothing) {
    send(picker, TSM_SETCOLOR, 0, LPARAM(orange));
    const pixel_grid at_96 = read_window_pixels(picker);
    host_log.clear();
    EXPECT_EQ(send(picker, TSM_SETDPI, TESSEL_DPI_MAX + 1), 0);
    EXPECT_EQ(send(picker, TSM_SETDPI, TESSEL_DPI_MIN - 1), 0);
    EXPECT_EQ(read_window_pixels(picker).pixels, at_96.pixels);
    EXPECT_EQ(send(picker, TSM_SETDPI, 192), 192);
    // Shows that the DPI does alter the picture; without this the equalities around it would prove
    // nothing.
    EXPECT_NE(read_window_pixels(picker).pixels, at_96.pixels);
    EXPECT_EQ(send(picker, TSM_SETDPI, 0), 96);
    EXPECT_EQ(read_window_pixels(picker).pixels, at_96.pixels);
    EXPECT_EQ(host_log.count(WM_NOTIFY), 0u);
    EXPECT_EQ(colour(), orange);
}

TEST_F(picker_test, PaletteMapSnapsThePaintedFieldButNotTheColour) {
    auto map = std::make_unique<tessel::palette_map>();
    tessel::build_map(*map, tessel::web_palette());
    send(picker, TSM_SETMODE, 0, MODE_HUE);
    send(picker, TSM_SETCOLOR, 0, LPARAM(orange));
    send(picker, TSM_SETPALETTEMAP, 0, reinterpret_cast<LPARAM>(map.get()));
    // The map affects painting only. Orange has a green of 128, which the palette lacks, yet the
    // picker still answers it exactly.
    EXPECT_EQ(colour(), orange);
    const pixel_grid px = read_window_pixels(picker);
    int off_palette = 0;
    for (int y = 1; y <= 256; ++y)
        for (int x = 1; x <= 256; ++x) {
            const COLORREF c = px.at(x, y);
            if (c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) continue;  // the ring
            // The palette's channels are multiples of 0x33, so a remainder in any channel marks a
            // pixel that was not snapped.
            if (GetRValue(c) % 0x33 || GetGValue(c) % 0x33 || GetBValue(c) % 0x33) ++off_palette;
        }
    EXPECT_EQ(off_palette, 0);
    // The order matters: the map is withdrawn from the picker before it is freed, and the paint
    // afterwards would show a pointer still in use.
    send(picker, TSM_SETPALETTEMAP, 0, 0);
    map.reset();
    read_window_pixels(picker);  // paints without the freed map
}

TEST_F(picker_test, ResizesWithoutAUsableSizeKeepThePicture) {
    // Gives the picker a picture unlike the one it starts with, so falling back to the initial
    // state would show as a difference.
    send(picker, TSM_SETMODE, 0, MODE_BLUE);
    send(picker, TSM_SETZ, 0, 77);
    const pixel_grid before = read_window_pixels(picker);

    // A move only: its record carries SWP_NOSIZE.
    SetWindowPos(picker, nullptr, 6, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    WINDOWPOS nosize = {picker, nullptr, 6, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER};
    // With SWP_NOSIZE the zero width and height in the record carry no meaning, and must not be
    // taken as a new size.
    send(picker, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&nosize));
    send(picker, WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 0));
    EXPECT_EQ(read_window_pixels(picker).pixels, before.pixels);

    // Shrunk to nothing and back.
    SetWindowPos(picker, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    // Lets a pending paint run while the window has no area, before the size returns.
    UpdateWindow(picker);
    SetWindowPos(picker, nullptr, 0, 0, 258, 258, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(read_window_pixels(picker).pixels, before.pixels);
    EXPECT_EQ(send(picker, TSM_GETZ), 77);
}

// With 128 columns for 256 values a pixel covers about two units, so the mapping has to come from
// the new size. One kept from the old size would give x 127 at column 128.
TEST_F(picker_test, NewSizeMovesTheFieldEdge) {
    SetWindowPos(picker, nullptr, 0, 0, 130, 66, SWP_NOMOVE | SWP_NOZORDER);
    // Field (1, 1) to (128, 64): the last column and the top row map to the maxima.
    press(128, 1);
    release(128, 1);
    EXPECT_EQ(send(picker, TSM_GETX), 255);
    EXPECT_EQ(send(picker, TSM_GETY), 255);
    const pixel_grid px = read_window_pixels(picker);
    EXPECT_EQ(px.at(129, 30), grey);
    EXPECT_EQ(px.at(60, 65), grey);
}

TEST_F(picker_test, ZeroSizedPickerRefusesCreation) {
    EXPECT_EQ(host.create_child(TESSEL_CLASS_PICKER, WS_VISIBLE, 0, 0, 0, 0, 5), nullptr);
    // One zero side is enough for the refusal, even with a usable width.
    EXPECT_EQ(host.create_child(TESSEL_CLASS_PICKER, WS_VISIBLE, 0, 0, 40, 0, 5), nullptr);
}

}  // namespace
