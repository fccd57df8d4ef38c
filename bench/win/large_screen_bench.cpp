// The capture view in full screen on whatever display it runs on (`make
// bench-4k` gives it one 3840 x 2160 monitor, `make bench-8k` two of them
// side by side): capture the virtual screen, enter full screen on the
// primary, pan with the hand to the virtual screen's far corner, leave; then
// - the magnified cache rebuilt at each zoom beside one BitBlt of the
//   virtual screen in the same run (goal within 10 times on one monitor,
//   3 times on two), and
// - the peak memory the view added to this process beside one copy of the
//   virtual screen plus one cache of the largest shape it used (goal
//   within 2 times).
#include "ruler/capture_view.h"
#include "ruler/capture_view_test_access.h"
#include "ruler/core/view_tools.h"
#include "ruler/ruler_messages.h"
#include "ruler/screen_copy.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <vector>

#include "bench/win/timing.h"

using bench::median;
using bench::now_us;
using bench::pump;

namespace {

constexpr int rounds = 9;

SIZE_T peak_private_bytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakPagefileUsage;
}

double megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main() {
    // The primary monitor, which full screen fills, and the virtual screen
    // round every monitor, which the view holds.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const int all_left = GetSystemMetrics(SM_XVIRTUALSCREEN), all_top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int all_w = GetSystemMetrics(SM_CXVIRTUALSCREEN), all_h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const double goal = all_w == w && all_h == h ? 10 : 3;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);

    // The floor: one BitBlt of the virtual screen's size between memory pictures.
    HDC screen = GetDC(nullptr);
    corvelle::memory_picture from, to;
    from.make(screen, all_w, all_h);
    to.make(screen, all_w, all_h);
    BitBlt(from.dc, 0, 0, all_w, all_h, screen, all_left, all_top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    std::vector<double> floor_us;
    for (int i = 0; i < rounds; ++i) {
        const double t0 = now_us(frequency);
        BitBlt(to.dc, 0, 0, all_w, all_h, from.dc, 0, 0, SRCCOPY);
        GdiFlush();
        floor_us.push_back(now_us(frequency) - t0);
    }
    from.release();
    to.release();
    const double floor = median(floor_us);
    std::printf("primary %d x %d, virtual screen %d x %d; floor, one BitBlt of the virtual screen: %.0f us\n", w, h,
                all_w, all_h, floor);

    // Cache rebuilds of a full-screen view: each zoom change magnifies afresh.
    {
        corvelle::screen_copy copy;
        copy.capture_at(0, 0, 1, w, h, corvelle::view_full_screen_border);
        for (int zoom : {1, 2, 4, 8, 16}) {
            std::vector<double> times;
            // In the middle of the magnified screen, where the cache is largest.
            const int vw = w - 30, vh = h - 30, left = (all_w * zoom - vw) / 2, top = (all_h * zoom - vh) / 2;
            const corvelle::pixel_rect v = {left, top, left + vw, top + vh};
            for (int i = 0; i < rounds; ++i) {
                copy.set_zoom_and_view(zoom == 1 ? 2 : 1, copy.view());
                const double t0 = now_us(frequency);
                copy.set_zoom_and_view(zoom, v);
                GdiFlush();
                times.push_back(now_us(frequency) - t0);
            }
            const corvelle::pixel_rect& c = copy.geometry().cache;
            const double t = median(times);
            std::printf("  cache rebuild at zoom %2d (%d x %d): %8.0f us  ratio %.2f (goal %.0f)\n", zoom,
                        c.right - c.left, c.bottom - c.top, t, t / floor, goal);
        }
    }

    // The full-screen walk, with the view's memory measured.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"pane_stand_in";
    RegisterClassW(&wc);
    HWND pane = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 548, 266,
                                nullptr, nullptr, wc.hInstance, nullptr);
    const SIZE_T before = peak_private_bytes();
    int tool = corvelle::TOOL_HAND, copy_action = 0;
    corvelle::ruler_view_params params;
    params.current_action = &tool;
    params.copy_action = &copy_action;
    params.zoom = 2;
    HWND view = corvelle::create_capture_view(GetModuleHandleW(nullptr), pane, &params);
    pump();
    SendMessageW(view, corvelle::MSG_CAPTURE_AT, 0, 2);
    SendMessageW(view, corvelle::MSG_SET_FULLSCREEN, 0, 1);
    pump();
    const bool full = GetParent(view) == nullptr && params.width == w && params.height == h;
    // Hand drags up and left until the virtual screen's far corner shows.
    const int right = 2 * (all_left + all_w), bottom = 2 * (all_top + all_h);
    const corvelle::pixel_rect far_corner = {right - (w - 30), bottom - (h - 30), right, bottom};
    for (int step = 0; step < 40 && !(corvelle::capture_view_state_of(view).view == far_corner); ++step) {
        SetCursorPos(w - 100, h - 100);
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(w - 100, h - 100));
        SetCursorPos(100, 100);
        SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 100));
        SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
        pump();
    }
    const bool at_corner = corvelle::capture_view_state_of(view).view == far_corner;
    SendMessageW(view, corvelle::MSG_LEAVE_FULLSCREEN, 0, 0);
    pump();
    RECT back = {};
    GetWindowRect(view, &back);
    const bool windowed = GetParent(view) == pane && back.right - back.left == 256;
    const corvelle::capture_view_state after = corvelle::capture_view_state_of(view);
    const SIZE_T peak = peak_private_bytes();
    std::printf("full screen %s, far corner %s, back in the pane %s; %d magnifications\n", full ? "entered" : "FAILED",
                at_corner ? "reached" : "NOT REACHED", windowed ? "yes" : "NO", after.magnifications);

    // The largest cache the walk built: a full-screen view at zoom 2 at the
    // top-left, the same size as at the far corner.
    corvelle::view_geometry g;
    corvelle::capture_at(g, 0, 0, 2, w, h, corvelle::view_full_screen_border, all_w, all_h);
    const double cache_bytes = 4.0 * (g.cache.right - g.cache.left) * (g.cache.bottom - g.cache.top);
    const double copy_bytes = 4.0 * all_w * all_h;
    const double added = double(peak - before);
    std::printf("  peak memory added by the view: %.1f MB; one screen copy %.1f MB + one cache %.1f MB = %.1f MB; "
                "ratio %.2f (goal 2)\n",
                megabytes(added), megabytes(copy_bytes), megabytes(cache_bytes), megabytes(copy_bytes + cache_bytes),
                added / (copy_bytes + cache_bytes));
    DestroyWindow(view);
    DestroyWindow(pane);
    return full && at_corner && windowed ? 0 : 1;
}
