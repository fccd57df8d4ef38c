// corvelle.exe started in a temporary folder, checked as a user sees it:
// its window, its corvo.ini, its message boxes and its exit code.
#include "program_fixture.h"
#include "wait.h"

#include "app/core/startup.h"
#include "app/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using testing_support::app_files;
using testing_support::app_runner;
using testing_support::build_folder;
using testing_support::message_box_text;
using testing_support::wait_until;

app_files with_ini(const std::string& text) {
    app_files f;
    f.ini_text = text;
    return f;
}

SIZE expected_size() {
    return {576 + 2 * (GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXEDGE)),
            318 + GetSystemMetrics(SM_CYSIZE) + GetSystemMetrics(SM_CYMENUSIZE) +
                2 * (GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYEDGE))};
}

// Where start-up centres the window on the primary screen.
POINT centred_position() {
    const SIZE s = expected_size();
    return {(GetSystemMetrics(SM_CXSCREEN) - s.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - s.cy) / 2};
}

RECT rect_of(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

struct startup : testing_support::program_test {};

TEST_F(startup, FirstStartOpensCentredAndStoresThePositionAtOnce) {
    make_folder();
    ASSERT_FALSE(app->ini_exists());
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(testing_support::window_text(main), L"Corvelle");
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(main));

    const SIZE s = expected_size();
    const auto [x, y] = centred_position();
    const RECT r = rect_of(main);
    EXPECT_EQ(r.left, x);
    EXPECT_EQ(r.top, y);
    EXPECT_EQ(r.right - r.left, s.cx);
    // The main window then grows by the height of its status bar.
    RECT bar = {};
    ASSERT_TRUE(GetClientRect(GetDlgItem(main, corvelle::IDC_STATUSBAR), &bar));
    EXPECT_GT(bar.bottom, 0);
    EXPECT_EQ(r.bottom - r.top, s.cy + bar.bottom);
    // A fixed-size window: caption, system menu, minimise box only.
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN), LONG(0x02CA0000));
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_TRUE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_STATICEDGE);

    // Written before the window was even shown, so already there now.
    EXPECT_EQ(app->ini_value(L"x_pos"), std::to_wstring(x));
    EXPECT_EQ(app->ini_value(L"y_pos"), std::to_wstring(y));

    app->end(pid);
}

TEST_F(startup, StoredPositionsAreUsedAsTheyStand) {
    struct row {
        const char* ini;
        int x, y;
    };
    const row rows[] = {
        {"[common]\r\nx_pos=100\r\ny_pos=200\r\n", 100, 200},
        {"[common]\r\nx_pos=\r\ny_pos=100\r\n", -1, 100},        // empty value: -1
        {"[common]\r\nx_pos=-50\r\ny_pos=-6\r\n", -50, -6},      // off screen, not clamped
        {"[common]\r\nx_pos=0\r\ny_pos=30\r\n", 0, 30},
        {"[common]\r\nx_pos=  77abc\r\ny_pos=+12\r\n", 77, 12},  // digits up to the first non-digit
        // Nine characters kept; the value stays within the coordinates the
        // window system takes when the window grows by its status bar.
        {"[common]\r\nx_pos=0000012345678\r\ny_pos=5\r\n", 1234, 5},
        {"[common]\r\nx_pos=\r\ny_pos=\r\n", -1, -1},
    };
    for (const row& r : rows) {
        app_files files;
        files.ini_text = r.ini;
        make_folder(files);
        const std::string before = app->ini_bytes();
        ASSERT_NE(start(), nullptr) << r.ini;
        const RECT rect = rect_of(main);
        EXPECT_EQ(rect.left, r.x) << r.ini;
        EXPECT_EQ(rect.top, r.y) << r.ini;
        EXPECT_EQ(app->ini_bytes(), before) << r.ini;  // nothing is written while it runs
        app->end(pid);
    }
}

TEST_F(startup, ZeroUnreadableOrUnreachablePositionsAreCentredAndStored) {
    const auto [x, y] = centred_position();
    const char* inis[] = {
        "[common]\r\nx_pos=0\r\ny_pos=0\r\n",
        "[common]\r\nx_pos=abc\r\ny_pos=-\r\n",
        "[other]\r\nx_pos=300\r\ny_pos=300\r\n",  // keys of another section
        "\x01\x02\xff\xfe garbage \x7f\r\n[common\r\nx_pos",
        // Places out of reach of every monitor, as after one was unplugged.
        "[common]\r\nx_pos=100000\r\ny_pos=-100000\r\n",
        "[common]\r\nx_pos=-5000\r\ny_pos=300\r\n",
        "[common]\r\nx_pos=300\r\ny_pos=5000\r\n",
        // The title bar above the screen, the rest of the window on it.
        "[common]\r\nx_pos=-50\r\ny_pos=-60\r\n",
    };
    for (const char* ini : inis) {
        ASSERT_NE(start_with(ini), nullptr) << ini;
        EXPECT_EQ(rect_of(main).left, x) << ini;
        EXPECT_EQ(rect_of(main).top, y) << ini;
        EXPECT_EQ(app->ini_value(L"x_pos"), std::to_wstring(x)) << ini;
        EXPECT_EQ(app->ini_value(L"y_pos"), std::to_wstring(y)) << ini;
        app->end(pid);
    }
}

int session_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Places stored for the window's size at 96 DPI, some reaching off the
// screen. At 96 DPI they stand as stored. At another DPI the window is
// larger: moved in by the least distance until it lies wholly on the
// screen, that place stored at once. run-tests.sh runs this case again at
// 120, 144, 168 and 192 DPI.
TEST_F(startup, StoredPlacesKeepTheWholeWindowOnTheScreenAtThisDpi) {
    const int dpi = session_dpi();
    if (const char* expected = std::getenv("CORVELLE_EXPECT_DPI")) {
        ASSERT_EQ(dpi, std::atoi(expected));
    }
    const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    struct row { const char* name; int x, y; };
    const row rows[] = {
        {"centre right", 549, 432},
        {"off the right", screen_w - 300, 40},
        {"off the bottom", 40, screen_h - 200},
        {"off the left", -40, 100},
        {"off the top", 100, -1},
        {"near the top-left", 30, 30},
    };
    for (const row& r : rows) {
        const std::string ini = "[common]\r\nx_pos=" + std::to_string(r.x) + "\r\ny_pos=" + std::to_string(r.y) + "\r\n";
        app_files files;
        files.ini_text = ini;
        make_folder(files);
        const std::string before = app->ini_bytes();
        ASSERT_NE(start(), nullptr) << r.name;
        const RECT at = rect_of(main);
        int x = r.x, y = r.y;
        if (dpi != 96) {
            x = std::max(0, std::min<int>(x, screen_w - (at.right - at.left)));
            y = std::max(0, std::min<int>(y, screen_h - (at.bottom - at.top)));
        }
        EXPECT_EQ(at.left, x) << r.name << " at " << dpi << " DPI";
        EXPECT_EQ(at.top, y) << r.name << " at " << dpi << " DPI";
        if (x == r.x && y == r.y) {
            EXPECT_EQ(app->ini_bytes(), before) << r.name;  // nothing written while it runs
        } else {
            EXPECT_EQ(app->ini_value(L"x_pos"), std::to_wstring(x)) << r.name;
            EXPECT_EQ(app->ini_value(L"y_pos"), std::to_wstring(y)) << r.name;
        }
        app->end(pid);
    }
}

TEST_F(startup, OnlyTheExactWordMinStartsMinimised) {
    struct row {
        const wchar_t* args;
        bool minimised;
    };
    for (const row& r : {row{L"min", true}, row{L"MIN", false}, row{L"min x", false}, row{L"", false}}) {
        make_folder();
        ASSERT_NE(start(r.args), nullptr) << r.args;
        if (r.minimised) EXPECT_TRUE(wait_until([&] { return IsIconic(main) != FALSE; })) << r.args;
        else EXPECT_FALSE(IsIconic(main)) << r.args;
        app->end(pid);
    }
}

TEST_F(startup, SecondStartRestoresTheFirstAndExitsWithoutAWindow) {
    ASSERT_NE(start(L"min"), nullptr);
    const DWORD first = pid;
    ASSERT_TRUE(wait_until([&] { return IsIconic(main) != FALSE; }));

    const DWORD second = app->start();
    EXPECT_EQ(app->wait_exit(second), 0u);
    EXPECT_TRUE(wait_until([&] { return !IsIconic(main); })) << "the running instance was not restored";
    EXPECT_TRUE(app->windows_of(second).empty());
    EXPECT_EQ(FindWindowExW(nullptr, main, L"cv_winclass", nullptr), nullptr) << "a second main window exists";
    app->end(first);
}

TEST_F(startup, ClosingTheWindowEndsTheProcessWithCodeZero) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(close_program(), 0u);
}

struct main_window_search { DWORD pid; HWND found; };

BOOL CALLBACK find_main_window(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<main_window_search*>(l);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == s->pid && testing_support::class_of(w) == L"cv_winclass") s->found = w;
    return s->found == nullptr;
}

// The main window of a process from the moment it exists, shown or not.
HWND first_main_window(DWORD pid) {
    main_window_search s{pid, nullptr};
    EnumWindows(find_main_window, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Closed by another program as soon as its window exists, while start-up
// is still building it: the program ends as any close ends it.
TEST_F(startup, ACloseWhileStartingEndsTheProgramAndSavesTheSettings) {
    struct row { const char* name; const char* ini; const wchar_t* args; };
    const row rows[] = {
        {"trayalways", "trayalways=1\r\n", L""},
        {"no icon", "", L""},
        {"trayminimize, min", "trayminimize=1\r\n", L"min"},
        {"both, min", "trayalways=1\r\ntrayminimize=1\r\n", L"min"},
        {"no icon, min", "", L"min"},
    };
    for (const row& r : rows) {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const std::string name = std::string(r.name) + ", attempt " + std::to_string(attempt);
            app_runner app(with_ini(std::string("[common]\r\nx_pos=100\r\ny_pos=100\r\ntabindex=1\r\n") + r.ini));
            const DWORD pid = app.start(r.args);
            HWND main = nullptr;
            // As fast as it can be seen: no pumping, no pause.
            const DWORD began = GetTickCount();
            while (!(main = first_main_window(pid)) && GetTickCount() - began < 30000) {}
            ASSERT_NE(main, nullptr) << name;
            SendNotifyMessageW(main, WM_CLOSE, 0, 0);
            HWND box = nullptr;
            const bool ended = wait_until([&] {
                if (app.wait_exit(pid, 0) != STILL_ACTIVE) return true;
                box = app.wait_window(pid, L"#32770", nullptr, 0);
                return box != nullptr;
            }, 30000);
            ASSERT_EQ(box, nullptr) << name << ": a box says " << message_box_text(box);
            ASSERT_TRUE(ended) << name << ": still running";
            EXPECT_EQ(app.wait_exit(pid), 0u) << name;
            EXPECT_EQ(app.ini_value(L"tabindex"), L"1") << name;
            EXPECT_NE(app.ini_value(L"currentaction"), L"<missing>") << name << ": the settings were not saved";
        }
    }
}

// Every main window of the session, shown or not, whichever process made it.
int main_windows_anywhere() {
    int n = 0;
    for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"cv_winclass", nullptr)) != nullptr;) ++n;
    return n;
}

// Two starts at the same moment, as a double double-click or the logon
// start racing a manual one make them: one program stays, and the other
// brings it to the front (restored from "min") and ends without a window.
TEST_F(startup, TwoStartsAtOnceLeaveOneProgramInFront) {
    struct row { const wchar_t* args; int rounds; };
    for (const row& r : {row{L"min", 10}, row{L"", 10}}) {
        for (int round = 1; round <= r.rounds; ++round) {
            const std::string name = "args \"" + std::string(r.args, r.args + wcslen(r.args)) + "\", round " +
                                     std::to_string(round);
            app_runner app;
            const DWORD a = app.start(r.args);
            const DWORD b = app.start(r.args);
            ASSERT_TRUE(a && b) << name;
            const auto running = [&](DWORD p) { return app.wait_exit(p, 0) == STILL_ACTIVE; };
            ASSERT_TRUE(wait_until([&] {
                return !running(a) || !running(b) || (first_main_window(a) && first_main_window(b));
            }, 30000)) << name << ": neither ended nor made a window";
            ASSERT_FALSE(running(a) && running(b)) << name << ": both programs run";
            const DWORD survivor = running(a) ? a : b;
            const DWORD other = survivor == a ? b : a;
            EXPECT_EQ(app.wait_exit(other), 0u) << name;
            EXPECT_TRUE(app.windows_of(other).empty()) << name;
            ASSERT_TRUE(running(survivor)) << name << ": no program runs";
            HWND main = app.main_window(survivor);
            ASSERT_NE(main, nullptr) << name;
            EXPECT_TRUE(wait_until([&] { return !IsIconic(main) && GetForegroundWindow() == main; }))
                << name << ": the running program was not brought to the front";
            EXPECT_EQ(main_windows_anywhere(), 1) << name;
            app.end(survivor);
        }
    }
}

// A program that died leaves no claim behind: the next start is the program.
TEST_F(startup, AStartAfterTheProgramWasKilledOpensItsOwnWindow) {
    ASSERT_NE(start(), nullptr);
    app->kill(pid);
    ASSERT_FALSE(IsWindow(main));
    const DWORD next = app->start();
    EXPECT_NE(app->main_window(next), nullptr);
    EXPECT_EQ(app->wait_exit(next, 0), DWORD(STILL_ACTIVE));
    app->end(next);
}

std::wstring this_desktop() {
    wchar_t name[256] = L"";
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name, nullptr);
    return name;
}

// This test holds the claim a start makes before its window, as a first
// start still making its window does: the later start makes no window of
// its own meanwhile, takes over when the first ends, and gives up without
// a window when the first never shows one.
TEST_F(startup, AStartWaitsForOneStillStartingAndTakesOverWhenItEnds) {
    struct row { const char* name; bool first_ends; };
    for (const row& r : {row{"the first ends", true}, row{"the first never shows a window", false}}) {
        make_folder();
        HANDLE claim = CreateMutexW(nullptr, TRUE, corvelle::instance_object_name(this_desktop(), L"instance").c_str());
        ASSERT_NE(claim, nullptr) << r.name;
        pid = app->start();
        // The start claims its place right after storing its first position.
        ASSERT_TRUE(wait_until([&] { return app->ini_exists(); }, 30000)) << r.name;
        EXPECT_EQ(first_main_window(pid), nullptr) << r.name;
        if (r.first_ends) {
            ReleaseMutex(claim);
            EXPECT_NE(app->main_window(pid), nullptr) << r.name;
            EXPECT_EQ(app->wait_exit(pid, 0), DWORD(STILL_ACTIVE)) << r.name;
        } else {
            EXPECT_EQ(app->wait_exit(pid), 0u) << r.name;
            EXPECT_EQ(first_main_window(pid), nullptr) << r.name;
            ReleaseMutex(claim);
        }
        CloseHandle(claim);
        app->end(pid);
    }
}

// The failure paths each show one box and end with code 0.
struct failure_row {
    const char* name;
    app_files files;
    const wchar_t* caption;
    std::wstring text_prefix;
    bool ini_written;
};

TEST_F(startup, FailuresShowTheirBoxAndEndWithCodeZero) {
    app_files missing;
    missing.with_library = false;
    app_files no_init;
    no_init.library_source = build_folder() + L"\\fixture_no_init.dll";
    app_files failing_window;
    failing_window.library_source = build_folder() + L"\\fixture_failing_window.dll";
    app_files failing_create;
    failing_create.library_source = build_folder() + L"\\fixture_failing_create.dll";

    const failure_row rows[] = {
        {"missing library", missing, L"Error", L"Cannot load library.", false},
        {"no tessel_initialize", no_init, L"Error", L"Cannot find function.", false},
        {"main window refused", failing_window, L"Corvelle", L"(Main) Internal error: Window Creation Failed. Error ",
         true},
        // The main window's own WM_DESTROY runs here, for a window never made.
        {"main window fails its WM_CREATE", failing_create, L"Corvelle",
         L"(Main) Internal error: Window Creation Failed. Error ", true},
    };
    for (const failure_row& r : rows) {
        make_folder(r.files);
        pid = app->start();
        HWND box = app->wait_window(pid, L"#32770", r.caption);
        ASSERT_NE(box, nullptr) << r.name;
        const std::wstring text = message_box_text(box);
        if (r.text_prefix.back() == L' ') EXPECT_EQ(text.substr(0, r.text_prefix.size()), r.text_prefix) << r.name;
        else EXPECT_EQ(text, r.text_prefix) << r.name;
        EXPECT_EQ(app->windows_of(pid).size(), 1u) << r.name << ": only the box";
        EXPECT_EQ(FindWindowW(L"cv_winclass", nullptr), nullptr) << r.name;
        // The settings file is touched only by the centred position.
        EXPECT_EQ(app->ini_exists(), r.ini_written) << r.name;
        // The box keeps answering until its button is pressed; a quit
        // message waiting in the queue would end it by itself.
        for (int round = 0; round < 3; ++round) {
            DWORD_PTR answer = 0;
            EXPECT_NE(SendMessageTimeoutW(box, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0)
                << r.name << ": the box went before its button was pressed";
        }
        EXPECT_TRUE(IsWindow(box)) << r.name;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(app->wait_exit(pid), 0u) << r.name;
    }
}

}  // namespace
