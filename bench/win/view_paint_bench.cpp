// The capture view as large as the screen (as in full screen), timed under
// the real window system: (a) a whole repaint from the magnified cache,
// side rulers and corner included; (b) a hand-tool pan step of one pixel.
// Beside them, interleaved in the same run, the floor: repainting a plain
// window of the same size that copies a prepared bitmap with one BitBlt.
// Prints the medians, the ratios (target for (a): within 1.5 times the
// floor) and how often the screen was magnified while panning and
// auto-scrolling inside the cache.
#include "ruler/capture_view.h"
#include "ruler/capture_view_test_access.h"
#include "ruler/core/view_tools.h"
#include "ruler/ruler_messages.h"

#include <windows.h>

#include "bench/win/timing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using corvelle::MSG_CAPTURE_AT;

using bench::median;
using bench::now_us;
using bench::pump;

namespace {

constexpr int rounds = 25, steps_per_round = 20, warm_up_rounds = 2;

HDC prepared_dc = nullptr;
int screen_w = 0, screen_h = 0;

LRESULT CALLBACK plain_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(window, &ps)) {
            BitBlt(dc, 0, 0, screen_w, screen_h, prepared_dc, 0, 0, SRCCOPY);
            EndPaint(window, &ps);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND make_popup(const wchar_t* class_name) {
    return CreateWindowExW(0, class_name, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, screen_w, screen_h,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void repaint(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

}  // namespace

int main() {
    screen_w = GetSystemMetrics(SM_CXSCREEN);
    screen_h = GetSystemMetrics(SM_CYSCREEN);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = plain_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"plain";
    RegisterClassW(&wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"view_host";
    RegisterClassW(&wc);

    HDC screen = GetDC(nullptr);
    prepared_dc = CreateCompatibleDC(screen);
    HBITMAP prepared = CreateCompatibleBitmap(screen, screen_w, screen_h);
    SelectObject(prepared_dc, prepared);
    BitBlt(prepared_dc, 0, 0, screen_w, screen_h, screen, 0, 0, SRCCOPY);
    ReleaseDC(nullptr, screen);

    HWND host = make_popup(L"view_host");
    int tool = corvelle::TOOL_HAND, copy_action = 0;
    corvelle::ruler_view_params params;
    params.width = screen_w;
    params.height = screen_h;
    params.full_screen = true;
    params.current_action = &tool;
    params.copy_action = &copy_action;
    HWND view = corvelle::create_capture_view(GetModuleHandleW(nullptr), host, &params);
    // In full screen the view is a top-level window of its own.
    SetParent(view, nullptr);
    SetWindowLongPtrW(view, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    SetWindowPos(view, HWND_TOP, 0, 0, screen_w, screen_h, SWP_FRAMECHANGED);
    HWND plain = make_popup(L"plain");
    if (!host || !view || !plain) {
        std::fprintf(stderr, "cannot create the windows\n");
        return 1;
    }
    pump();
    SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(screen_w / 4, screen_h / 4), 2);
    pump();

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> floor_us, paint_us, pan_us;
    POINT origin = {};
    ClientToScreen(view, &origin);
    const int pan_x = origin.x + screen_w / 2, pan_y = origin.y + screen_h / 2;
    const int magnified_before_pans = corvelle::capture_view_state_of(view).magnifications;
    int pan_steps = 0;
    for (int round = 0; round < rounds + warm_up_rounds; ++round) {
        // Each window comes to the front before it is timed, so both paint
        // what the screen shows.
        SetWindowPos(plain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        pump();
        double t0 = now_us(frequency);
        for (int i = 0; i < steps_per_round; ++i) repaint(plain);
        GdiFlush();
        const double floor_step = (now_us(frequency) - t0) / steps_per_round;

        SetWindowPos(view, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        pump();
        t0 = now_us(frequency);
        for (int i = 0; i < steps_per_round; ++i) repaint(view);
        GdiFlush();
        const double paint_step = (now_us(frequency) - t0) / steps_per_round;

        // One-pixel pan steps back and forth, well inside the cache.
        SetCursorPos(pan_x, pan_y);
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(screen_w / 2, screen_h / 2));
        t0 = now_us(frequency);
        for (int i = 0; i < steps_per_round; ++i) {
            const int dx = (i < steps_per_round / 2) ? i + 1 : steps_per_round - i - 1;
            SetCursorPos(pan_x + dx, pan_y);
            SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(screen_w / 2 + dx, screen_h / 2));
        }
        GdiFlush();
        const double pan_step = (now_us(frequency) - t0) / steps_per_round;
        SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(screen_w / 2, screen_h / 2));
        pan_steps += steps_per_round;
        pump();
        if (round < warm_up_rounds) continue;
        floor_us.push_back(floor_step);
        paint_us.push_back(paint_step);
        pan_us.push_back(pan_step);
    }
    const int magnified_by_pans = corvelle::capture_view_state_of(view).magnifications - magnified_before_pans;

    // A ruler drag held past the left edge auto-scrolls; at zoom 2 from a
    // quarter of the screen in, it stays inside the cache for a while.
    tool = corvelle::TOOL_RULER;
    SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(screen_w / 2, screen_h / 4), 2);
    pump();
    const int magnified_before_scroll = corvelle::capture_view_state_of(view).magnifications;
    const int left_before = corvelle::capture_view_state_of(view).view.left;
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(params.border - 3, 100));  // one screen pixel a step
    const DWORD scroll_start = GetTickCount();
    while (GetTickCount() - scroll_start < 300) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pump();
    }
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    pump();
    const corvelle::capture_view_state after = corvelle::capture_view_state_of(view);
    const int scrolled = (left_before - after.view.left) / 2;

    const double f = median(floor_us), p = median(paint_us), h = median(pan_us);
    std::printf("capture view %d x %d at zoom 2, medians of %d rounds of %d steps\n", screen_w, screen_h, rounds,
                steps_per_round);
    std::printf("  floor, one BitBlt of the same size: %8.1f us\n", f);
    std::printf("  (a) repaint from the cache:         %8.1f us  ratio %.2f (target 1.5)\n", p, p / f);
    std::printf("  (b) hand pan step of one pixel:     %8.1f us  ratio %.2f\n", h, h / f);
    std::printf("  screen magnified during %d pan steps: %d times\n", pan_steps, magnified_by_pans);
    std::printf("  screen magnified while auto-scrolling %d screen pixels: %d times\n", scrolled,
                after.magnifications - magnified_before_scroll);
    DestroyWindow(plain);
    DestroyWindow(host);
    DeleteDC(prepared_dc);
    DeleteObject(prepared);
    return 0;
}
