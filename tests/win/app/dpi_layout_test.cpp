// The layout at the screen's DPI, read from outside the running program:
// on both tabs and the three pages of the options dialog every control lies
// inside its parent, no two overlap and no text is cut. run-tests.sh runs
// it at 96, 120, 144, 168 and 192 DPI. The colour controls line up and
// their markers grow with the layout. After WM_DPICHANGED (a move to a
// monitor of another DPI) the window's content is what a start at that DPI
// gives, window by window; the sessions of other DPIs leave their trees in
// CORVELLE_DPI_TREES for each other.
#include "app_runner.h"
#include "host_window.h"
#include "input.h"
#include "pattern_window.h"
#include "processes.h"
#include "remote.h"
#include "wait.h"

#include "app/messages.h"
#include "res/resource_ids.h"
#include "ruler/ruler_messages.h"
#include "panel/color_controls.h"
#include "settings/options_dialog_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::app_files;
using testing_support::app_runner;
using testing_support::class_of;
using testing_support::wait_until;
using testing_support::window_text;

// With CORVELLE_SHOT_DIR set, a picture of the screen at each step, to
// look at the layout by eye.
void screenshot(const char* name) {
    if (const char* folder = std::getenv("CORVELLE_SHOT_DIR"))
        testing_support::host_shell(std::string("import -window root ") + folder + "/" + name + ".png");
}

int screen_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

RECT window_rect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

// The parent's client area in screen coordinates.
RECT client_on_screen(HWND w) {
    RECT r = {};
    GetClientRect(w, &r);
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

std::wstring name_of(HWND w) {
    std::wstringstream s;
    s << class_of(w) << L" " << GetDlgCtrlID(w) << L" \"" << window_text(w) << L"\"";
    return s.str();
}
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

std::vector<HWND> visible_children(HWND parent) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) out.push_back(c);
    return out;
}

class layout_check {
public:
    layout_check(int dpi, HFONT widget_font, HFONT dialog_font) : widget_font_(widget_font), dialog_font_(dialog_font) {
        // The check box at this DPI: Wine draws it at the system's size
        // whatever the layout's, as it does the caption.
        using for_dpi = int(WINAPI*)(int, UINT);
        const auto metric = reinterpret_cast<for_dpi>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
        check_box_ = (metric ? metric(SM_CXMENUCHECK, UINT(dpi)) : GetSystemMetrics(SM_CXMENUCHECK)) + MulDiv(4, dpi, 96);
    }

    // Checks the children of parent and, below them, theirs.
    void tree(HWND parent, bool in_dialog) {
        const RECT area = client_on_screen(parent);
        const std::vector<HWND> children = visible_children(parent);
        std::vector<std::pair<HWND, RECT>> boxes;
        for (HWND c : children) {
            const RECT box = drawn_box(c, window_rect(c), in_dialog);
            EXPECT_TRUE(inside(box, area)) << narrow(name_of(c)) << " stands outside " << narrow(name_of(parent));
            if (!container(c)) boxes.push_back({c, box});
            if (!visible_children(c).empty() && class_of(c) != L"ComboBox") tree(c, in_dialog);
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                RECT both;
                EXPECT_FALSE(IntersectRect(&both, &boxes[i].second, &boxes[j].second))
                    << narrow(name_of(boxes[i].first)) << " overlaps " << narrow(name_of(boxes[j].first));
            }
        ++parents_;
    }
    int parents() const { return parents_; }

private:
    // Controls that hold or watch others by design: tab controls, group
    // boxes, a picture that texts are laid on, and the colour controller,
    // which draws nothing of its own.
    static bool container(HWND c) {
        const std::wstring k = class_of(c);
        if (k == L"SysTabControl32" || k == L"tessel_controller") return true;
        if (k == L"Static") return image_static(c);
        return k == L"Button" && (GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    }

    // What a control shows: a static with text shows only that text (the
    // About page lays labels over one another and over its picture); the
    // text must fit the control whatever it is.
    static bool image_static(HWND c) {
        const LONG type = GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK;
        return type >= SS_ICON && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP;
    }

    RECT drawn_box(HWND c, const RECT& r, bool in_dialog, bool check_text = true) {
        const std::wstring k = class_of(c), text = window_text(c);
        const LONG style = GetWindowLongW(c, GWL_STYLE);
        // A panel of ours shows what its children show; its window may
        // reach past its parent unseen.
        if (k.rfind(L"class_", 0) == 0 && !visible_children(c).empty()) {
            RECT all = {};
            for (HWND child : visible_children(c)) {
                const RECT cr = drawn_box(child, window_rect(child), in_dialog, false);
                UnionRect(&all, &all, &cr);
            }
            return all;
        }
        if (text.empty() || (k == L"Static" && image_static(c)) || (k != L"Static" && k != L"Button" && k != L"Edit")) return r;
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, in_dialog ? dialog_font_ : widget_font_);
        SIZE extent = {};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        RECT client = {};
        GetClientRect(c, &client);
        int need = extent.cx;
        const LONG type = style & BS_TYPEMASK;
        if (k == L"Button" && type != BS_GROUPBOX && type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) need += check_box_;
        if (k == L"Edit") need += 4;  // the edit's margins
        if (check_text) {
            EXPECT_LE(need, client.right) << narrow(name_of(c)) << ": the text is cut";
            EXPECT_LE(extent.cy, client.bottom) << narrow(name_of(c)) << ": the text is cut at the bottom";
        }
        if (k != L"Static") return r;
        return {r.left, r.top, r.left + extent.cx, r.top + extent.cy};
    }

    HFONT widget_font_, dialog_font_;
    int check_box_ = 0;
    int parents_ = 0;
};

// The slider's margins beside its frame show the tab control's body as the
// pane round it does: each row of its outer columns matches the pane's
// pixel just outside, but for the rows where a marker's outline runs.
void expect_slider_on_the_tab_body(HWND slider) {
    ASSERT_NE(slider, nullptr);
    using testing_support::screen_pixel;
    const RECT r = window_rect(slider);
    const COLORREF marker = GetSysColor(COLOR_WINDOWTEXT);
    int differing = 0;
    ASSERT_TRUE(wait_until([&] {
        differing = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            const COLORREF left = screen_pixel(r.left, y), right = screen_pixel(r.right - 1, y);
            differing += left != marker && left != screen_pixel(r.left - 1, y);
            differing += right != marker && right != screen_pixel(r.right, y);
        }
        return differing == 0;
    })) << differing << " rows of the slider's margins differ from the body beside them";
}

// The slider's strip and the colour field stand between the same two grey
// lines, and the slider's markers and the field's ring grow with the
// layout. The colour (red 128, green 220, blue 128 in the red mode) puts
// the marker and the ring inside and leaves them the only black there.
struct colour_controls_shown {
    int strip_top, strip_bottom, field_top, field_bottom;
    testing_support::extent marker, ring;
};
colour_controls_shown read_colour_controls(HWND slider, HWND picker) {
    using testing_support::colour_rows;
    const COLORREF grey = RGB(100, 100, 100);
    const RECT s = window_rect(slider), p = window_rect(picker);
    const testing_support::pixel_grid strip = testing_support::read_screen_pixels(s);
    const testing_support::pixel_grid field = testing_support::read_screen_pixels(p);
    const auto [strip_top, strip_bottom] = colour_rows(strip, strip.width / 2, grey);
    const auto [field_top, field_bottom] = colour_rows(field, field.width / 2, grey);
    const int frame_line = testing_support::first_column(strip, strip.height / 2, grey);
    return {int(s.top) + strip_top, int(s.top) + strip_bottom, int(p.top) + field_top, int(p.top) + field_bottom,
            testing_support::colour_extent(strip, GetSysColor(COLOR_WINDOWTEXT), frame_line),
            testing_support::colour_extent(field, RGB(0, 0, 0))};
}

void expect_colour_controls_line_up(HWND pane, int dpi) {
    HWND slider = GetDlgItem(pane, corvelle::IDC_SLIDER), picker = GetDlgItem(pane, corvelle::IDC_PICKER_FIELD);
    ASSERT_TRUE(slider && picker);
    const int a = MulDiv(6, dpi, 96), ring = 2 * MulDiv(5, dpi, 96) + 1;
    colour_controls_shown shown = {};
    const bool lined_up = wait_until([&] {
        shown = read_colour_controls(slider, picker);
        return shown.strip_top == shown.field_top && shown.strip_bottom == shown.field_bottom &&
               shown.marker == testing_support::extent{a, 2 * a - 1} && shown.ring == testing_support::extent{ring, ring};
    });
    EXPECT_TRUE(lined_up) << "strip " << shown.strip_top << ".." << shown.strip_bottom << ", field " << shown.field_top
                          << ".." << shown.field_bottom << "; marker " << shown.marker.width << " x "
                          << shown.marker.height << " (want " << a << " x " << 2 * a - 1 << "), ring "
                          << shown.ring.width << " x " << shown.ring.height << " (want " << ring << ")";
}

// The program's fonts cannot be read from another process; what they make
// of a control can: the tab's height, a list item's, the width of an edit's text.
int font_measure(HWND w) {
    const std::wstring k = class_of(w);
    if (k == L"SysTabControl32") {
        const RECT item = testing_support::remote_rect(w, TCM_GETITEMRECT, 0);
        return item.bottom - item.top;
    }
    if (k == L"ComboBox") return int(SendMessageW(w, CB_GETITEMHEIGHT, 0, 0));
    const int length = GetWindowTextLengthW(w);
    if (k == L"Edit" && length > 1) {
        const auto x = [w](int i) { return short(LOWORD(SendMessageW(w, EM_POSFROMCHAR, WPARAM(i), 0))); };
        return x(length - 1) - x(0);
    }
    return 0;
}

// The client area's window tree: each window's class, id, place in its
// parent, size and what its font makes of it, one line each, depth first.
// The status bar is written as docked or not: Wine sizes it from the
// system's metrics, as it does the caption and the menu bar.
void write_tree(std::ostringstream& out, HWND parent, int depth) {
    RECT area = {};
    GetClientRect(parent, &area);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r = window_rect(c);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        const std::wstring k = class_of(c);
        const bool docked = k == L"msctls_statusbar32";
        out << depth << " " << narrow(k) << " " << GetDlgCtrlID(c);
        if (docked)
            out << (r.left == 0 && r.right == area.right && r.bottom == area.bottom ? " docked" : " not docked");
        else
            out << " at " << r.left << "," << r.top << " size " << r.right - r.left << "x" << r.bottom - r.top
                << " font " << font_measure(c);
        out << (IsWindowVisible(c) ? "" : " hidden") << "\n";
        write_tree(out, c, depth + 1);
    }
}

std::string client_tree(HWND main) {
    std::ostringstream out;
    write_tree(out, main, 0);
    return out.str();
}

// The tree a session of another DPI left, under a name for its build.
std::string tree_file(const std::string& name) {
    const char* folder = std::getenv("CORVELLE_DPI_TREES");
    if (!folder) return {};
    return std::string(folder) + "/" + name + (sizeof(void*) == 8 ? "-x64" : "-x86") + ".txt";
}
void keep_tree(const std::string& name, const std::string& tree) {
    const std::string file = tree_file(name);
    if (!file.empty()) std::ofstream(file, std::ios::binary) << tree;
}
std::string kept_tree(const std::string& name) {
    const std::string file = tree_file(name);
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Line by line, so that a failure names the windows that differ.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Line by line, so that a failure names the windows that differ.
void expect_same_tree(const std::string& got, const std::string& want, const std::string& what) {
    const std::vector<std::string> a = lines_of(got), b = lines_of(want);
    int differing = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string la = i < a.size() ? a[i] : "(none)", lb = i < b.size() ? b[i] : "(none)";
        if (la != lb && ++differing <= 12) ADD_FAILURE() << what << ", window " << i + 1 << ": " << la << "  wanted  " << lb;
    }
    EXPECT_EQ(differing, 0) << what;
}

// What the system sends on a move to a monitor of that DPI: the window's
// rectangle where it stands, its client area grown in proportion (Wine
// keeps the frame, caption and menu bar at the system's size). The
// rectangle is handed in the program's own memory, as the system hands it.
void change_dpi(HWND main, DWORD pid, int from, int to) {
    RECT r = window_rect(main), client = {};
    GetClientRect(main, &client);
    r.right += MulDiv(client.right, to, from) - client.right;
    r.bottom += MulDiv(client.bottom, to, from) - client.bottom;
    testing_support::remote_block suggested(pid, sizeof r);
    ASSERT_TRUE(suggested.valid() && suggested.write(&r, sizeof r));
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(to, to), suggested.address());
    const RECT shown = window_rect(main);
    EXPECT_TRUE(EqualRect(&r, &shown)) << "the window takes the rectangle";
}

void expect_tabs_laid_out(HWND main, int dpi, layout_check& check, const char* shot) {
    HWND tabs = GetDlgItem(main, corvelle::IDC_MAINTAB);
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(inside(window_rect(tabs), client_on_screen(main)));
    for (int command : {IDM_VIEW_RULER, IDM_VIEW_PICKER}) {
        SCOPED_TRACE(command == IDM_VIEW_PICKER ? "Color Picker" : "Eyedropper and Pixel Ruler");
        const wchar_t* pane_class = command == IDM_VIEW_PICKER ? L"class_cpicker" : L"class_cruler";
        SendMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        HWND pane = FindWindowExW(tabs, nullptr, pane_class, nullptr);
        ASSERT_TRUE(pane && inside(window_rect(pane), client_on_screen(tabs)));
        check.tree(pane, false);
        if (command == IDM_VIEW_PICKER) expect_colour_controls_line_up(pane, dpi);
    }
    screenshot(shot);
}

TEST(dpi_layout, AfterADpiChangeTheContentIsAStartAtThatDpi) {
    SetProcessDPIAware();
    const int start_dpi = screen_dpi();
    app_files files;
    files.ini_text =
        "[common]\r\nx_pos=20\r\ny_pos=20\r\ntabindex=1\r\ntrayalways=0\r\nhsbrgb=0\r\ncurrentcolor=8445056\r\n";
    app_runner app(files);
    const DWORD pid = app.start();
    HWND main = app.main_window(pid);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(wait_until([&] { return IsWindowVisible(main) != 0; }));
    // Panes and fields made: both tabs shown once.
    for (int command : {IDM_VIEW_RULER, IDM_VIEW_PICKER}) SendMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    const std::string at_start = client_tree(main);
    ASSERT_NE(at_start.find("class_cpicker"), std::string::npos) << at_start;
    ASSERT_GT(font_measure(GetDlgItem(main, corvelle::IDC_MAINTAB)), 0) << "the tab's height can be read";
    const std::string start_name = "start-" + std::to_string(start_dpi);
    keep_tree(start_name, at_start);
    // Sessions of other DPIs that ran before this one changed to it.
    for (int from : {96, 120}) {
        const std::string changed = kept_tree("changed-" + std::to_string(from) + "-to-" + std::to_string(start_dpi));
        if (from != start_dpi && !changed.empty())
            expect_same_tree(changed, at_start, "a change from " + std::to_string(from) + " DPI against a start");
    }

    // To 144 DPI, then to 96: each time the layout holds and the tree is a
    // start's there (this session's own start when it comes back to it).
    int dpi = start_dpi;
    for (int to : {144, 96}) {
        if (to == dpi) continue;
        SCOPED_TRACE("from " + std::to_string(dpi) + " to " + std::to_string(to) + " DPI");
        change_dpi(main, pid, dpi, to);
        HFONT dialog_font = CreateFontW(-MulDiv(8, to, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                        L"MS Shell Dlg");
        LOGFONTW gui = {};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
        gui.lfHeight = MulDiv(gui.lfHeight, to, start_dpi);
        HFONT widget_font = CreateFontIndirectW(&gui);
        layout_check check(to, widget_font, dialog_font);
        expect_tabs_laid_out(main, to, check, to == 144 ? "changed_to_144" : "changed_to_96");
        DeleteObject(widget_font);
        DeleteObject(dialog_font);
        SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_PICKER, 0), 0);
        const std::string tree = client_tree(main);
        if (dpi == start_dpi) keep_tree("changed-" + std::to_string(start_dpi) + "-to-" + std::to_string(to), tree);
        const std::string want = to == start_dpi ? at_start : kept_tree("start-" + std::to_string(to));
        if (!want.empty()) expect_same_tree(tree, want, "after the change to " + std::to_string(to) + " DPI");
        dpi = to;
    }
    app.end(pid);
}

// A capture made before a change of DPI is still shown after it, in the
// view's new size: the view's picture shows the captured pattern from the
// same top-left.
TEST(dpi_layout, ACaptureStaysThroughAChangeOfDpi) {
    SetProcessDPIAware();
    const int start_dpi = screen_dpi();
    const int other_dpi = start_dpi == 144 ? 96 : 144;
    testing_support::pattern_window pattern;
    app_files files;
    files.ini_text = "[common]\r\nx_pos=20\r\ny_pos=20\r\ntabindex=0\r\ntrayalways=0\r\nsiderulers=1\r\n";
    app_runner app(files);
    const DWORD pid = app.start();
    HWND main = app.main_window(pid);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(pattern.wait_until_shown(window_rect(main)));
    const auto view_of = [main] {
        HWND pane = FindWindowExW(GetDlgItem(main, corvelle::IDC_MAINTAB), nullptr, L"class_cruler", nullptr);
        return FindWindowExW(pane, nullptr, L"class_ruler", nullptr);
    };
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_VIEW_RULER, 0), 0);
    ASSERT_NE(view_of(), nullptr);
    // Below and right of the program's window at 96 DPI, with the view of
    // either DPI inside the screen: a view past its edge is pushed back.
    constexpr int border = 15;
    const int widest = MulDiv(256, std::max(start_dpi, other_dpi), 96) - 2 * border;
    const int at_x = std::min(800, GetSystemMetrics(SM_CXSCREEN) - widest);
    const int at_y = std::min(600, GetSystemMetrics(SM_CYSCREEN) - widest);
    SendMessageW(view_of(), corvelle::MSG_CAPTURE_AT, MAKEWPARAM(at_x, at_y), 1);
    const RECT before = window_rect(main);
    change_dpi(main, pid, start_dpi, other_dpi);
    HWND view = view_of();
    ASSERT_NE(view, nullptr);
    RECT client = {};
    GetClientRect(view, &client);
    ASSERT_EQ(client.right, MulDiv(256, other_dpi, 96)) << "the view has the new DPI's size";
    const int inner = client.right - 2 * border;
    std::string wrong;
    int checked = 0;
    const bool shown = wait_until([&] {
        wrong.clear();
        checked = 0;
        for (int i = 0; i < inner; i += inner / 8)
            for (int j = 0; j < inner; j += inner / 8) {
                // What the program's own window covered was captured too.
                const POINT captured = {at_x + i, at_y + j};
                if (PtInRect(&before, captured)) continue;
                ++checked;
                POINT p = {border + i, border + j};
                ClientToScreen(view, &p);
                if (testing_support::screen_pixel(p.x, p.y) != testing_support::pattern(at_x + i, at_y + j))
                    wrong += " (" + std::to_string(i) + ", " + std::to_string(j) + ")";
            }
        return wrong.empty();
    });
    EXPECT_TRUE(shown) << "picture points that do not show the capture:" << wrong;
    EXPECT_GE(checked, 20) << "points outside the program's window";
    screenshot("capture_after_change");
    app.end(pid);
}

TEST(dpi_layout, NoControlIsCutOverlappingOrOutsideItsParent) {
    SetProcessDPIAware();
    const int dpi = screen_dpi();
    if (const char* expected = std::getenv("CORVELLE_EXPECT_DPI")) {
        ASSERT_EQ(dpi, std::atoi(expected));
    }
    HFONT dialog_font = CreateFontW(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                    L"MS Shell Dlg");
    layout_check check(dpi, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), dialog_font);

    app_files files;
    files.ini_text =
        "[common]\r\nx_pos=20\r\ny_pos=20\r\ntabindex=1\r\ntrayalways=0\r\nhsbrgb=0\r\ncurrentcolor=8445056\r\n";
    app_runner app(files);
    const DWORD pid = app.start();
    HWND main = app.main_window(pid);
    ASSERT_NE(main, nullptr);
    HWND tabs = GetDlgItem(main, corvelle::IDC_MAINTAB);
    ASSERT_NE(tabs, nullptr);

    // Each tab shows its own pane; the other is parked out of sight.
    for (int command : {IDM_VIEW_PICKER, IDM_VIEW_RULER}) {
        SCOPED_TRACE(command == IDM_VIEW_PICKER ? "Color Picker" : "Eyedropper and Pixel Ruler");
        const wchar_t* pane_class = command == IDM_VIEW_PICKER ? L"class_cpicker" : L"class_cruler";
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        HWND pane = nullptr;
        ASSERT_TRUE(wait_until([&] {
            pane = FindWindowExW(tabs, nullptr, pane_class, nullptr);
            RECT p = window_rect(pane), t = client_on_screen(tabs);
            return pane && inside(p, t);
        })) << "the pane comes into view";
        check.tree(pane, false);
        if (command == IDM_VIEW_PICKER) {
            expect_slider_on_the_tab_body(GetDlgItem(pane, corvelle::IDC_SLIDER));
            expect_colour_controls_line_up(pane, dpi);
        }
        if (command == IDM_VIEW_RULER) {
            // The capture view grows with the layout; capture mode's frame
            // and lens follow its size (the capture mode's test).
            RECT view = {};
            GetClientRect(FindWindowExW(pane, nullptr, L"class_ruler", nullptr), &view);
            EXPECT_EQ(view.right, MulDiv(256, dpi, 96));
            EXPECT_EQ(view.bottom, MulDiv(256, dpi, 96));
        }
        screenshot(command == IDM_VIEW_PICKER ? "colour_tab" : "ruler_tab");
        EXPECT_TRUE(inside(window_rect(tabs), client_on_screen(main)));
    }

    // The three pages of the options dialog; the Extras page is reached
    // from the Options page by a click on its tab.
    const struct {
        int command;
        const char* name;
        int extras_box;  // a box only the page shows, once it is in view; 0 for none
    } pages[] = {
        {IDM_OPTIONS, "options_page", 0},
        {IDM_ABOUT, "about_page", 0},
        {IDM_OPTIONS, "extras_page", IDC_STATUSDETAILS},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        const int command = page.command;
        PostMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        HWND dialog = app.wait_window(pid, L"#32770", L"Corvelle Options");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(wait_until([&] { return IsWindowVisible(dialog) != 0; }));
        if (page.extras_box) {
            HWND tab_control = GetDlgItem(dialog, IDC_OPTIONS_TABS);
            const RECT item = testing_support::remote_rect(tab_control, TCM_GETITEMRECT, 2);
            testing_support::x_click(testing_support::screen_centre(tab_control, item));
            ASSERT_TRUE(wait_until([&] { return IsWindowVisible(GetDlgItem(dialog, page.extras_box)) != 0; }));
        }
        check.tree(dialog, true);
        // Both pages lie on the tab control's body.
        const RECT body = window_rect(GetDlgItem(dialog, IDC_OPTIONS_TABS));
        for (HWND c : visible_children(dialog)) {
            if (GetDlgCtrlID(c) == IDC_OPTIONS_TABS) continue;
            EXPECT_TRUE(inside(window_rect(c), body)) << narrow(name_of(c)) << " leaves the tab control";
        }
        screenshot(page.name);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); }));
    }
    EXPECT_GE(check.parents(), 6) << "panes, bars, toolbars and the dialog were all read";
    DeleteObject(dialog_font);
    app.end(pid);
}

}  // namespace
