/*
 * Makes the program's main window inside the test process, drives it with window messages and
 * reads what the process holds. The constructor loads the library, creates the window and looks up
 * the pane handles that the work steps use; complete() tells whether they were all found and
 * belongs before the first round(). A round works on the picker tab, then the ruler tab, and adds
 * to the counters in done. Its varying inputs come from done.rounds, which rises only at the
 * round's end, so a run repeats the same sequence. The tally types take snapshots that a caller
 * compares before and after.
 */
#include "program_workout.h"

#include "app_runner.h"
#include "wait.h"

#include "app/core/startup.h"
#include "app/main_window.h"
#include "app/tab_set.h"
#include "picker/picker_pane.h"
#include "res/resource_ids.h"
#include "ruler/capture_view.h"
#include "ruler/capture_view_test_access.h"
#include "ruler/core/view_tools.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_pane.h"
#include "ui/monitors.h"
#include "settings/ini_file.h"
#include "settings/options_dialog.h"
#include "settings/options_dialog_ids.h"
#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "ui/dpi.h"
#include "handles/handles.h"

#include <commctrl.h>
#include <psapi.h>

#include <cmath>
#include <stdexcept>

namespace testing_support {

namespace {

std::wstring ini_path() { return build_folder() + L"\\corvo.ini"; }

// EnumChildWindows also descends into children of children, so this callback counts without
// recursing. TRUE keeps the enumeration going.
BOOL CALLBACK count_child(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// EnumWindows offers the top-level windows of other processes too. Those are passed over with
// TRUE, since FALSE would end the enumeration early.
BOOL CALLBACK count_own_windows(HWND window, LPARAM count) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, count_child, count);
    return TRUE;
}

// The About page's picture is repainted from a timer, which the dialog's
// own modal loop dispatches; the page is closed as "Cancel" once done.
struct about_run {
    HWND main;
    int wanted;
    int done = 0;
    // seen is set once the picture was visible; cancelled keeps later ticks from posting a second
    // Cancel.
    bool seen = false, cancelled = false;
};
// A timer procedure gets no caller's pointer, so about_page leaves its run here. It is null
// outside that call, and a tick that finds null does nothing.
about_run* running_about = nullptr;

// Each tick starts from scratch: it returns until the options dialog exists and its picture is
// visible, then repaints up to ten times. With 30 wanted, the third such tick reaches the total
// and closes the page.
void CALLBACK about_tick(HWND, UINT, UINT_PTR, DWORD) {
    about_run* run = running_about;
    if (!run || run->cancelled) return;
    const corvelle::main_window* w = corvelle::main_window_state(run->main);
    const corvelle::options_params* open = w ? w->options : nullptr;
    if (!open || !open->dialog) return;
    HWND picture = GetDlgItem(open->dialog, IDC_ABOUT_PICTURE);
    if (!IsWindowVisible(picture)) return;
    run->seen = true;
    // RDW_UPDATENOW paints before the call returns. Without it the invalidations would merge into
    // one later WM_PAINT and the count would be too high.
    for (int i = 0; i < 10 && run->done < run->wanted; ++i, ++run->done)
        RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (run->done < run->wanted) return;
    run->cancelled = true;
    // Posted rather than sent, so this callback has returned before the dialog handles the
    // command.
    PostMessageW(open->dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// Typed into the controls bar in turn: each an accepted value.
struct typed { int field; const wchar_t* text; };
// round() walks this table cyclically: at two fields a round, its eight entries repeat every four
// rounds.
constexpr typed typed_values[] = {
    {corvelle::IDC_FIELD_RED, L"200"},       {corvelle::IDC_FIELD_HUE, L"120"},
    {corvelle::IDC_FIELD_HTML, L"#1A2B3C"},  {corvelle::IDC_FIELD_BRIGHTNESS, L"75"},
    {corvelle::IDC_FIELD_BLUE, L"17"},       {corvelle::IDC_FIELD_CYAN, L"40"},
    {corvelle::IDC_FIELD_SATURATION, L"9"},  {corvelle::IDC_FIELD_HTML, L"#FFCC00"},
};

}  // namespace

handle_tally handle_tally::now() {
    using corvelle::handle_counts;
    // Filled by position, so the order here must follow the member order of handle_tally.
    return {handle_counts::gdi_objects, handle_counts::memory_dcs, handle_counts::window_dcs,
            handle_counts::kernel_handles, handle_counts::user_objects, handle_counts::other, handle_counts::total()};
}

std::string handle_tally::text() const {
    return "total " + std::to_string(total) + " (GDI objects " + std::to_string(gdi_objects) + ", memory DCs " +
           std::to_string(memory_dcs) + ", window DCs " + std::to_string(window_dcs) + ", kernel handles " +
           std::to_string(kernel_handles) + ", USER objects " + std::to_string(user_objects) + ", other " +
           std::to_string(other) + ")";
}

// Comparing each kind as well as the total keeps a rise in one kind from being hidden by a fall in
// another.
bool operator==(const handle_tally& a, const handle_tally& b) {
    return a.gdi_objects == b.gdi_objects && a.memory_dcs == b.memory_dcs && a.window_dcs == b.window_dcs &&
           a.kernel_handles == b.kernel_handles && a.user_objects == b.user_objects && a.other == b.other &&
           a.total == b.total;
}

// If the memory query fails, private_bytes stays 0, which the soak rejects before it starts
// measuring. The zeroed struct also gives the window count its starting value.
process_tally process_tally::now() {
    process_tally t = {};
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) t.private_bytes = counters.PagefileUsage;
    EnumWindows(count_own_windows, reinterpret_cast<LPARAM>(&t.windows));
    t.gui_gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    t.gui_user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    return t;
}

std::string process_tally::text() const {
    return "private " + std::to_string(private_bytes / 1024) + " KiB, windows " + std::to_string(windows) +
           ", GetGuiResources GDI " +
           std::to_string(gui_gdi) + " USER " + std::to_string(gui_user);
}

program_workout::program_workout() {
    // Removed before the settings are read further down, so values left by an earlier run do not
    // place the window.
    DeleteFileW(ini_path().c_str());
    InitCommonControls();
    library_ = LoadLibraryW(L"tessel.dll");
    if (!library_) throw std::runtime_error("tessel.dll did not load");
    using initialize_function = int(WINAPI*)();
    // The step through void (*)() keeps GCC's -Wcast-function-type from warning about the change
    // of signature.
    const auto initialize = reinterpret_cast<initialize_function>(
        reinterpret_cast<void (*)()>(GetProcAddress(library_, "tessel_initialize")));
    if (!initialize || !initialize()) throw std::runtime_error("tessel_initialize failed");
    // Wine's desktop process of a program that ended just before can
    // refuse the first windows of this one for a moment.
    if (!wait_until([] {
            // Succeeds only when the probe was both made and destroyed, so no probe window is left
            // to be counted later.
            HWND probe = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
            return probe && DestroyWindow(probe);
        }))
        throw std::runtime_error("no window can be made");

    // As main.cpp makes it: its size from the system, its place from the settings.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const corvelle::size window_size = corvelle::main_window_size(
        {GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYSIZE),
         GetSystemMetrics(SM_CYMENUSIZE), GetSystemMetrics(SM_CYBORDER), GetSystemMetrics(SM_CYEDGE)},
        corvelle::layout_dpi());
    corvelle::ini_file settings(L"corvo");
    const corvelle::start_position pos = corvelle::choose_start_position(
        settings.read_int(L"x_pos"), settings.read_int(L"y_pos"), corvelle::primary_monitor(), window_size,
        corvelle::every_monitor(), GetSystemMetrics(SM_CYCAPTION));
    corvelle::window_record r =
        corvelle::window_record::make(corvelle::main_window_proc, corvelle::main_window_class, instance);
    r.window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));
    // A system colour given as a class brush is its index plus one, which keeps index 0 apart from
    // a null brush.
    r.window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    r.title = corvelle::main_window_title;
    r.ex_style = WS_EX_STATICEDGE;
    r.style = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
    r.x = pos.x;
    r.y = pos.y;
    r.width = window_size.width;
    r.height = window_size.height;
    r.create_param = &start_minimised_;
    r.register_class();
    main_ = r.create();
    r.show(SW_SHOWNORMAL);
    UpdateWindow(main_);
    // Dispatches what creation left in the queue before the panes are looked up.
    pump_messages();

    const corvelle::tab_state& tabs = *state().tabs.state;
    // A missing pane leaves its handles null instead of throwing; complete() then answers false.
    if (tabs.ruler) {
        ruler_pane_ = tabs.ruler->window;
        view_ = tabs.ruler->params.view;
    }
    // The bar used for typing is the picker pane's own, which is why round() types while the
    // picker tab is current.
    if (tabs.picker) bar_ = FindWindowExW(tabs.picker->window, nullptr, corvelle::controls_bar_class, nullptr);
}

program_workout::~program_workout() {
    // The window may already be gone, hence IsWindow. The settings file is deleted after the
    // window and its messages, so one written during shutdown goes too.
    if (main_ && IsWindow(main_)) DestroyWindow(main_);
    pump_messages();
    DeleteFileW(ini_path().c_str());
    // The library stays: its classes are registered for the process.
}

// Requires a live main window: the pointer is dereferenced unchecked.
corvelle::main_window& program_workout::state() const { return *corvelle::main_window_state(main_); }

// Each pointer is tested before the next term goes through it, so the order matters. currentaction
// is included because ruler_drag writes through it.
bool program_workout::complete() const {
    const corvelle::tab_state* tabs = main_ ? state().tabs.state.get() : nullptr;
    return tabs && tabs->controls && tabs->controls->picker.window && tabs->controls->slider.window && view_ &&
           ruler_pane_ && bar_ && tabs->currentaction;
}

// Sent, so the command has been handled on return and round() can check the current tab at once.
void program_workout::command(int id) const { SendMessageW(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// A press, moves round an ellipse that passes the control's edges, and the
// release: the drag a user makes when the pointer overshoots.
void program_workout::drag(HWND control, int steps, int phase) {
    RECT client = {};
    GetClientRect(control, &client);
    const int cx = client.right / 2, cy = client.bottom / 2;
    // Half the size would just touch the edges; 0.6 passes them. For a width of 200, cx is 100 and
    // rx 120, so x runs from about -20 to 220. Negative values survive the WORD cast when the
    // receiver reads them as signed 16-bit.
    const double rx = client.right * 0.6, ry = client.bottom * 0.6;
    auto at = [&](int i) {
        // phase moves the starting point from round to round. The factor 1.3 on y makes the path
        // drift instead of retracing one ellipse; 30 steps cover about 10.7 radians in x.
        const double a = (i + phase) * 0.37;
        return MAKELPARAM(WORD(cx + int(rx * std::cos(a))), WORD(cy + int(ry * std::sin(a * 1.3))));
    };
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(cx), WORD(cy)));
    for (int i = 0; i < steps; ++i) {
        SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, at(i));
        // Counts moves sent; whether the colour changed is not looked at.
        ++done.drag_steps;
    }
    SendMessageW(control, WM_LBUTTONUP, 0, at(steps - 1));
    pump_messages();
}

void program_workout::type_field(int id, const std::wstring& text) {
    HWND field = GetDlgItem(bar_, id);
    SetFocus(field);
    // Selects the whole old text, so the first character typed replaces it and the rest follow on.
    SendMessageW(field, EM_SETSEL, 0, -1);
    for (wchar_t c : text) {
        SendMessageW(field, WM_CHAR, WPARAM(c), 1);
        ++done.typed_chars;
    }
    pump_messages();
}

// With the ruler tool, from inside the picture; to the edge, the view
// scrolls on its own until the pointer comes back.
void program_workout::ruler_drag(int steps, bool to_the_edge) {
    // A reference into the window's own state: the tool is switched directly, without the toolbar,
    // and must be put back at the end.
    int& tool = *state().tabs.state->currentaction;
    const int before = tool;
    tool = corvelle::TOOL_RULER;
    RECT client = {};
    GetClientRect(view_, &client);
    // Moves the real pointer along, so code that asks for the cursor position finds the point the
    // message carries.
    auto point = [&](int x, int y) {
        POINT p = {x, y};
        ClientToScreen(view_, &p);
        SetCursorPos(p.x, p.y);
        return MAKELPARAM(WORD(x), WORD(y));
    };
    // The start shifts with the round: round 45 begins at x 35, y 50.
    const int x0 = 30 + int(done.rounds % 40), y0 = 30 + int(done.rounds % 25);
    SendMessageW(view_, WM_LBUTTONDOWN, MK_LBUTTON, point(x0, y0));
    for (int i = 0; i < steps; ++i) {
        // Even steps along a line ending 30 short of the far edges. With client.right 400, x0 30
        // and 10 steps, x goes from 64 to 370.
        int x = x0 + (client.right - x0 - 30) * (i + 1) / steps, y = y0 + (client.bottom - y0 - 30) * (i + 1) / steps;
        // One step halfway jumps to the right edge; the next is back on the line.
        if (to_the_edge && i == steps / 2) x = client.right - 2;
        SendMessageW(view_, WM_MOUSEMOVE, MK_LBUTTON, point(x, y));
        pump_messages();
        ++done.ruler_steps;
    }
    SendMessageW(view_, WM_LBUTTONUP, 0, point(client.right - 30, client.bottom - 30));
    pump_messages();
    tool = before;
}

// Counts a capture only if the view's magnification counter rose. UpdateWindow comes before the
// second reading, so work put off until painting is included.
void program_workout::capture_at(int x, int y, int zoom) {
    const int magnified = corvelle::capture_view_state_of(view_).magnifications;
    SendMessageW(view_, corvelle::MSG_CAPTURE_AT, MAKEWPARAM(WORD(x), WORD(y)), zoom);
    UpdateWindow(view_);
    if (corvelle::capture_view_state_of(view_).magnifications > magnified) ++done.captures;
}

void program_workout::capture_mode() {
    const int magnified = corvelle::capture_view_state_of(view_).magnifications;
    SendMessageW(ruler_pane_, corvelle::MSG_CAPTURE_BEGIN, 0, 0);
    pump_messages();
    // An answer of 1 alone is not enough: the view's counter must have risen since before the
    // capture began.
    const bool taken = SendMessageW(ruler_pane_, corvelle::MSG_CAPTURE_END, 0, 0) == 1;
    if (taken && corvelle::capture_view_state_of(view_).magnifications > magnified) ++done.captures;
    pump_messages();
}

void program_workout::full_screen_trip(int steps) {
    SendMessageW(view_, corvelle::MSG_SET_FULLSCREEN, 0, 1);
    pump_messages();
    // In full screen the view has no parent. The trip counts only if that was seen and the view is
    // the ruler pane's child again afterwards.
    const bool entered = GetParent(view_) == nullptr;
    UpdateWindow(view_);
    if (steps > 0) ruler_drag(steps, false);
    SendMessageW(view_, corvelle::MSG_SET_FULLSCREEN, 0, 0);
    pump_messages();
    if (entered && GetParent(view_) == ruler_pane_) ++done.full_screen_trips;
}

void program_workout::about_page(int repaints) {
    about_run run{main_, repaints};
    running_about = &run;
    // With no window given, the timer belongs to the thread, so whichever message loop is running
    // dispatches its ticks, the dialog's included.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, about_tick);
    PostMessageW(main_, WM_COMMAND, MAKEWPARAM(IDM_ABOUT, 0), 0);
    // The posted command opens the dialog inside this wait's own pump.
    wait_until([&] { return run.cancelled && !state().dialogopen; }, 60000);
    // run lives on this stack frame, so the timer is stopped and the pointer cleared before
    // returning. If the wait ran out, the counters below show the shortfall.
    KillTimer(nullptr, timer);
    running_about = nullptr;
    if (run.seen) ++done.about_openings;
    done.about_repaints += run.done;
}

void program_workout::round(const round_mix& mix) {
    const corvelle::tab_state& tabs = *state().tabs.state;
    const int phase = int(done.rounds * 7);

    command(IDM_VIEW_PICKER);
    // Counted when the wanted tab is current after the command, even if it was so before.
    if (tabs.current == corvelle::picker_tab) ++done.tab_switches;
    drag(tabs.controls->picker.window, mix.picker_steps, phase);
    drag(tabs.controls->slider.window, mix.slider_steps, phase);
    for (int i = 0; i < mix.typed_fields; ++i) {
        // Continues where the last round stopped: at two fields, round 3 takes entries 6 and 7,
        // and round 4 wraps to 0 and 1.
        const typed& t = typed_values[size_t(done.rounds * mix.typed_fields + i) % std::size(typed_values)];
        type_field(t.field, t.text);
    }
    // Takes the focus off the last field, which thereby gets its loss-of-focus handling before the
    // tab changes.
    SetFocus(main_);

    command(IDM_VIEW_RULER);
    if (tabs.current == corvelle::ruler_tab) ++done.tab_switches;
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    static const int zooms[] = {1, 2, 4, 8, 16};
    for (int i = 0; i < mix.captures; ++i) {
        // n numbers the captures across rounds, so places and zooms keep changing. On a 1280 x
        // 1024 screen, n = 20 gives x 1940 % 1024 = 916, y 1220 % 768 = 452 and zoom 1. Both
        // screen sides must exceed 256 for the remainders to work.
        const long n = done.rounds * mix.captures + i;
        capture_at(int(n * 97 % (cx - 256)), int(n * 61 % (cy - 256)), zooms[n % 5]);
    }
    // Odd rounds take the pointer to the edge, even ones stay inside.
    if (mix.ruler_steps > 0) ruler_drag(mix.ruler_steps, done.rounds % 2 == 1);
    // Zero still makes the trip, just without a drag; a negative number skips it.
    if (mix.full_screen_steps >= 0) full_screen_trip(mix.full_screen_steps);
    if (mix.capture_mode) capture_mode();
    if (mix.about_repaints > 0) about_page(mix.about_repaints);
    ++done.rounds;
}

std::string work_done::text() const {
    return std::to_string(rounds) + " rounds: " + std::to_string(drag_steps) + " drag steps, " +
           std::to_string(typed_chars) + " characters typed, " + std::to_string(tab_switches) + " tab switches, " +
           std::to_string(captures) + " captures, " + std::to_string(ruler_steps) + " ruler drag steps, " +
           std::to_string(full_screen_trips) + " full-screen round trips, " + std::to_string(about_openings) +
           " About pages opened, " + std::to_string(about_repaints) + " About repaints";
}

// Filled by position in the member order of work_done. The soak uses it to take the warm-up's work
// out of the totals.
work_done operator-(const work_done& a, const work_done& b) {
    return {a.rounds - b.rounds,           a.drag_steps - b.drag_steps,
            a.typed_chars - b.typed_chars, a.tab_switches - b.tab_switches,
            a.captures - b.captures,       a.ruler_steps - b.ruler_steps,
            a.full_screen_trips - b.full_screen_trips, a.about_openings - b.about_openings,
            a.about_repaints - b.about_repaints};
}

}  // namespace testing_support
