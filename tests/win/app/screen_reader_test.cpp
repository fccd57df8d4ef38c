// The program's windows as a screen reader in another process reads them:
// the value fields by their own names rather than their unit labels, the
// icon buttons as push buttons named by their tooltips, the library's
// controls on the colour tab, the capture view and the picked-colour
// swatch. (The recent colours' menu is read in process: under Wine a
// menu's items cannot be read from another process.)
#include "accessible_reader.h"
#include "input.h"
#include "keep_desktop.h"
#include "pattern_window.h"
#include "program_fixture.h"
#include "wait.h"
#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_toolbar_ids.h"
#include "tessel/tessel.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace corvelle;
using testing_support::accessible_reading;
using testing_support::read_accessible;
using testing_support::wait_until;

// Registered while statics are initialised, so gtest sets this environment up before the first
// test and tears it down after the last. gtest takes ownership of the object, so nothing here may
// delete it.
testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);

struct screen_reader : testing_support::program_test {
    // The extra keys land in the section program_ini builds and the extra sections after it, so
    // both must be whole lines ending in CR LF. A failed assertion leaves this helper but not the
    // test that called it, which goes on to its own checks.
    void open(int tab, const std::string& keys = "", const std::string& sections = "") {
        testing_support::app_files files;
        files.ini_text = testing_support::program_ini(tab, "copyaction=0\r\n" + keys) + sections;
        make_folder(files);
        ASSERT_NE(start(), nullptr);
        ASSERT_NE(picker_pane(), nullptr);
        ASSERT_NE(ruler_pane(), nullptr);
    }
    // The mouse button is let go before the program is ended, so a press still held when a test
    // fails does not carry over into the next one.
    void TearDown() override {
        testing_support::xdotool("mouseup 1");
        program_test::TearDown();
    }
    HWND bar(HWND pane) const { return FindWindowExW(pane, nullptr, controls_bar_class, nullptr); }
    // WM_GETTEXT is sent because GetWindowText does not fetch a control's text from another
    // process, while the system carries this message's buffer across. The 64 counts the
    // terminator, so longer text is cut to 63 characters.
    static std::wstring text(HWND w) {
        wchar_t buffer[64] = {};
        SendMessageW(w, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
};

TEST_F(screen_reader, EachValueFieldHasItsOwnNameAndItsTextAsValue) {
    open(0);
    const HWND panel = bar(picker_pane());
    ASSERT_NE(panel, nullptr);
    struct row {
        int id;
        const wchar_t* name;
    };
    const row rows[] = {
        {IDC_FIELD_HUE, L"Hue"},       {IDC_FIELD_SATURATION, L"Saturation"}, {IDC_FIELD_BRIGHTNESS, L"Brightness"},
        {IDC_FIELD_RED, L"Red"},       {IDC_FIELD_GREEN, L"Green"},           {IDC_FIELD_BLUE, L"Blue"},
        {IDC_FIELD_CYAN, L"Cyan"},     {IDC_FIELD_MAGENTA, L"Magenta"},       {IDC_FIELD_YELLOW, L"Yellow"},
        {IDC_FIELD_BLACK, L"Black"},   {IDC_FIELD_HTML, L"HTML code"},
    };
    // Both panes have a bar with the same eleven field ids, so one table serves 22 fields.
    // GetDlgItem keeps them apart by searching the bar it is given.
    for (HWND pane : {picker_pane(), ruler_pane()}) {
        for (const row& r : rows) {
            const HWND field = GetDlgItem(bar(pane), r.id);
            ASSERT_NE(field, nullptr) << r.id;
            const accessible_reading reading = read_accessible(field);
            ASSERT_EQ(reading.result, S_OK) << r.id;
            EXPECT_EQ(reading.name, r.name);
            EXPECT_EQ(reading.role, ROLE_SYSTEM_TEXT) << r.id;
            EXPECT_EQ(reading.value, text(field)) << r.id;
        }
    }
}

TEST_F(screen_reader, IconButtonsArePushButtonsNamedByTheirTooltips) {
    open(1, "", "");
    const HWND toolbar = FindWindowExW(ruler_pane(), nullptr, L"class_prtoolbar", nullptr);
    ASSERT_NE(toolbar, nullptr);
    struct row {
        HWND parent;
        int id;
        const wchar_t* name;
    };
    // GetDlgItem looks at direct children alone, so a row has to name the button's immediate
    // parent: the controls bar for the copy button, the toolbar for the other seven.
    const row rows[] = {
        {bar(picker_pane()), IDC_COPY_BUTTON, L"Copy to Clipboard"},
        {toolbar, IDC_PR_CAPTURE, L"Capture Screen Area"},
        {toolbar, IDC_PR_EYEDROPPER, L"Eyedropper Tool"},
        {toolbar, IDC_PR_RULER, L"Pixel Ruler"},
        {toolbar, IDC_PR_HAND, L"Move captured area"},
        {toolbar, IDC_PR_ZOOM_IN, L"Zoom In"},
        {toolbar, IDC_PR_ZOOM_OUT, L"Zoom Out"},
        {toolbar, IDC_PR_FULLSCREEN, L"Fullscreen"},
    };
    for (const row& r : rows) {
        const HWND button = GetDlgItem(r.parent, r.id);
        ASSERT_NE(button, nullptr) << r.id;
        const accessible_reading reading = read_accessible(button);
        ASSERT_EQ(reading.result, S_OK) << r.id;
        EXPECT_EQ(reading.name, r.name) << r.id;
        EXPECT_EQ(reading.role, ROLE_SYSTEM_PUSHBUTTON) << r.id;
    }
}

TEST_F(screen_reader, TheColourControlsCaptureViewAndSwatchTellWhatTheyShow) {
    open(1, "currentcolor=16748574\r\nhsbrgb=3\r\n");  // 0xFF901E: #1E90FF, hue mode
    const accessible_reading well = read_accessible(GetDlgItem(picker_pane(), IDC_WELL));
    EXPECT_EQ(well.name, L"Color");
    EXPECT_EQ(well.value, L"#1E90FF, DodgerBlue");
    const accessible_reading slider = read_accessible(GetDlgItem(picker_pane(), IDC_SLIDER));
    EXPECT_EQ(slider.name, L"Hue");
    // Red is 30, green 144 and blue 255, so the spread is 225 and the hue is 60 * (4 + (30 - 144)
    // / 225) = 209.6, told as 210.
    EXPECT_EQ(slider.value, L"210");
    const accessible_reading field = read_accessible(GetDlgItem(picker_pane(), IDC_PICKER_FIELD));
    EXPECT_EQ(field.name, L"Color field");
    // Saturation is 225 / 255 = 88.2 percent and brightness 255 / 255, hence 88 and 100.
    EXPECT_EQ(field.value, L"Saturation 88, brightness 100");

    const HWND view = FindWindowExW(ruler_pane(), nullptr, L"class_ruler", nullptr);
    ASSERT_NE(view, nullptr);
    const accessible_reading magnified = read_accessible(view);
    EXPECT_EQ(magnified.name, L"Magnified screen");
    EXPECT_EQ(magnified.role, ROLE_SYSTEM_GRAPHIC);
    // Searching backwards from position 0 can match at the start alone, so this is a "begins with"
    // test that leaves the zoom factor open.
    EXPECT_EQ(magnified.value.rfind(L"Zoom ", 0), 0u) << testing_support::reading_text(magnified);

    const HWND swatch = FindWindowExW(ruler_pane(), nullptr, L"class_cvwell", nullptr);
    ASSERT_NE(swatch, nullptr);
    const accessible_reading picked = read_accessible(swatch);
    EXPECT_EQ(picked.name, L"Picked color");
    EXPECT_EQ(picked.value, L"#1E90FF");
}

TEST_F(screen_reader, TheCaptureViewTellsThePixelUnderThePointerWithTheColourItShows) {
    testing_support::pattern_window picture;
    open(0);  // the ruler tab shown
    ASSERT_TRUE(picture.wait_until_shown());
    ASSERT_TRUE(testing_support::bring_to_front(main));
    const HWND view = FindWindowExW(ruler_pane(), nullptr, L"class_ruler", nullptr);
    ASSERT_NE(view, nullptr);
    // The low word is x, the high word y and the last argument the zoom. The message is sent, not
    // posted, so it has been handled before the view is made to paint.
    SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(WORD(900), WORD(700)), 4);
    UpdateWindow(view);
    RECT r = {};
    GetWindowRect(view, &r);
    const POINT inside = {(r.left + r.right) / 2 + 7, (r.top + r.bottom) / 2 - 5};
    testing_support::xdotool("mousemove " + testing_support::xdotool_at(inside));
    // The pixel told is one of the captured area's, and the colour told
    // is that pixel's on the screen, once the view shows its new picture.
    auto code_of = [](COLORREF c) {
        // Eight characters hold the #, six hex digits and the terminator. A COLORREF keeps red in
        // its lowest byte, so the macros put the bytes into the usual order.
        wchar_t text[8];
        swprintf(text, 8, L"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        return std::wstring(text);
    };
    int x = 0, y = 0;
    std::wstring value;
    // A reading without a pixel part converts fewer than three items and is simply tried again.
    // %7ls stores at most seven characters and a terminator, which fills code exactly; x and y
    // keep the last reading for the checks below.
    EXPECT_TRUE(wait_until([&] {
        value = read_accessible(view).value;
        wchar_t code[8] = {};
        return swscanf(value.c_str(), L"Zoom 4x, pixel %d, %d, %7ls", &x, &y, code) == 3 &&
               code == code_of(testing_support::pattern(x, y));
    })) << value << ", the screen there: " << code_of(testing_support::pattern(x, y));
    // The told pixel must lie near the requested 900, 700, so coordinates counted from the view's
    // own corner would fail here; 1100 is already too far.
    EXPECT_LT(std::abs(x - 900), 200) << x;
    EXPECT_LT(std::abs(y - 700), 200) << y;
    // Off the picture the zoom alone is told.
    testing_support::xdotool("mousemove " + testing_support::xdotool_at({r.right + 40, r.top}));
    // The whole value is compared, so a pixel or colour left over from the earlier position fails.
    EXPECT_TRUE(wait_until([&] { return read_accessible(view).value == L"Zoom 4x"; }))
        << testing_support::reading_text(read_accessible(view));
}

}  // namespace
