// Drag steps of the colour tab's linked set, timed under the real window
// system, every linked control repainted after each: (a) a mouse move
// over the picker's field, which moves the ring; (b) a mouse move on the
// slider, which changes z and so refills the field. Beside them, in the
// same run and interleaved with them, the floor: repainting a plain
// window of the picker's size that only copies a prepared bitmap. Prints
// the medians and the ratios; the target is each step within 5 times the
// floor. Then (c) the picker step again with the main window's status bar
// following the colour, its details on and off in turn, by the program's
// own handler of the colour shown.
#include "app/main_window.h"
#include "app/status_details.h"
#include "panel/core/color_details.h"
#include "tessel/tessel.h"

#include <windows.h>
#include <commctrl.h>

#include "bench/win/timing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using bench::median;
using bench::now_us;
using bench::pump;

namespace {

constexpr int side = 258;  // the host's picker
constexpr int rounds = 30, steps_per_round = 100, warm_up_rounds = 2;

HDC prepared_dc = nullptr;

// Paint counting for the untimed pass: the linked windows, subclassed.
struct counted {
    HWND window;
    WNDPROC previous;
    int paints;
};
counted watched[3];

LRESULT CALLBACK counting_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    for (counted& c : watched) {
        if (c.window != window) continue;
        if (message == WM_PAINT) ++c.paints;
        return CallWindowProcA(c.previous, window, message, wparam, lparam);
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK plain_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(window, &ps)) {
            BitBlt(dc, 0, 0, side, side, prepared_dc, 0, 0, SRCCOPY);
            EndPaint(window, &ps);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND make_window(const char* class_name, DWORD style, HWND parent, int x, int y, int w, int h, int id) {
    return CreateWindowExA(parent ? WS_EX_TRANSPARENT : 0, class_name, "", style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// A 32-bit DIB section of the picker's size, filled once, in its own DC.
bool prepare_bitmap() {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return false;
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int i = 0; i < side * side; ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    prepared_dc = CreateCompatibleDC(nullptr);
    SelectObject(prepared_dc, bitmap);
    return true;
}

}  // namespace

int main() {
    if (!LoadLibraryW(L"tessel.dll")) {
        std::fprintf(stderr, "cannot load tessel.dll\n");
        return 1;
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = plain_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "bench_plain";
    RegisterClassA(&wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "bench_pane";
    RegisterClassA(&wc);
    if (!prepare_bitmap()) return 1;

    // The colour tab's pane with its set; below it a pane of the same kind
    // holding the plain window where the picker would be.
    HWND pane = make_window("bench_pane", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, 10, 10, 548, 266, 0);
    HWND slider = make_window(TESSEL_CLASS_SLIDER, 0x50007280, pane, 268, 0, 74, 266, 7003);
    HWND controller = make_window(TESSEL_CLASS_CONTROLLER, 0x50000008, pane, 435, 3, 10, 10, 7000);
    HWND well = make_window(TESSEL_CLASS_WELL, 0x50000008, pane, 347, 3, 100, 62, 7001);
    HWND picker = make_window(TESSEL_CLASS_PICKER, 0x50000008, pane, 4, 4, side, side, 7002);
    HWND floor_pane = make_window("bench_pane", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, 10, 300, 548, 266, 0);
    HWND plain = make_window("bench_plain", WS_CHILD | WS_VISIBLE, floor_pane, 4, 4, side, side, 1);
    if (!pane || !slider || !controller || !well || !picker || !floor_pane || !plain) {
        std::fprintf(stderr, "cannot create the windows\n");
        return 1;
    }
    SendMessageA(controller, TSM_SETLINK, 0, 0);
    SendMessageA(controller, TSM_SETMODE, 0, MODE_RED);
    SendMessageA(controller, TSM_ATTACH, 0, reinterpret_cast<LPARAM>(well));
    SendMessageA(controller, TSM_ATTACH, 1, reinterpret_cast<LPARAM>(picker));
    SendMessageA(controller, TSM_ATTACH, 2, reinterpret_cast<LPARAM>(slider));
    SendMessageA(controller, TSM_SETCOLOR, 0, RGB(40, 160, 200));
    SendMessageA(controller, TSM_SETMODE, 0, MODE_HUE | MODE_INVERTED);
    UpdateWindow(pane);
    UpdateWindow(floor_pane);
    pump();

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    HWND linked[] = {picker, slider, well};
    auto update_linked = [&] {
        for (HWND w : linked) UpdateWindow(w);
    };
    // A different point each step, so the dragged values always change.
    auto picker_step = [&](int i) {
        SendMessageA(picker, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1 + (i * 37) % 256, 1 + (i * 53) % 256));
        update_linked();
    };
    auto slider_step = [&](int i) {
        SendMessageA(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(36, 5 + (i * 37) % 256));
        update_linked();
    };
    auto floor_step = [&] {
        InvalidateRect(plain, nullptr, FALSE);
        UpdateWindow(plain);
    };
    auto timed = [&](auto&& work) {
        const double t0 = now_us(frequency);
        work();
        return now_us(frequency) - t0;
    };
    // Rounds of picker steps and slider steps in turn, each step followed
    // by a floor step; one drag at a time, as the mouse has one capture.
    std::vector<double> picker_times, slider_times, floor_times;
    auto drag_round = [&](HWND dragged, LPARAM press, int first, bool kept, auto&& step, std::vector<double>& times) {
        SendMessageA(dragged, WM_LBUTTONDOWN, MK_LBUTTON, press);
        for (int i = 0; i < steps_per_round; ++i) {
            const double step_time = timed([&] { step(first + i); });
            const double floor_time = timed(floor_step);
            if (kept) {
                times.push_back(step_time);
                floor_times.push_back(floor_time);
            }
            pump();
        }
        SendMessageA(dragged, WM_LBUTTONUP, 0, press);
        pump();
    };
    for (int round = 0; round < warm_up_rounds + rounds; ++round) {
        const bool kept = round >= warm_up_rounds;  // the first rounds warm caches and window surfaces
        drag_round(picker, MAKELPARAM(128, 128), round * steps_per_round, kept, picker_step, picker_times);
        drag_round(slider, MAKELPARAM(36, 100), round * steps_per_round, kept, slider_step, slider_times);
    }

    // Untimed: how many paints one step costs each linked control.
    for (int i = 0; i < 3; ++i) {
        watched[i] = {linked[i], nullptr, 0};
        watched[i].previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(linked[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(counting_proc)));
    }
    constexpr int counted_steps = 100;
    auto paints_per_step = [&](HWND dragged, LPARAM press, auto&& step) {
        SendMessageA(dragged, WM_LBUTTONDOWN, MK_LBUTTON, press);
        pump();
        for (counted& c : watched) c.paints = 0;
        for (int i = 0; i < counted_steps; ++i) step(i);
        SendMessageA(dragged, WM_LBUTTONUP, 0, press);
        pump();
        std::printf("  paints per step: picker %.2f, slider %.2f, well %.2f\n", watched[0].paints / double(counted_steps),
                    watched[1].paints / double(counted_steps), watched[2].paints / double(counted_steps));
    };

    const double f = median(floor_times), a = median(picker_times), b = median(slider_times);
    std::printf("floor (plain %dx%d window copying a prepared bitmap): median %.1f us\n", side, side, f);
    std::printf("(a) drag step over the picker's field, linked set repainted: median %.1f us, ratio %.2f (target: at most 5)\n",
                a, a / f);
    paints_per_step(picker, MAKELPARAM(128, 128), picker_step);
    std::printf("(b) drag step on the linked slider, field refilled: median %.1f us, ratio %.2f (target: at most 5)\n", b,
                b / f);
    paints_per_step(slider, MAKELPARAM(36, 100), slider_step);
    std::printf("%d steps of each, interleaved with as many floor steps\n", rounds * steps_per_round);

    // (c) The status bar under the pane, as the main window has it; each
    // step hands it the dragged colour as MSG_COLOR_SHOWN does.
    HWND status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_BOTTOM, 0, 0, 0, 0, pane,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    auto shown = std::make_unique<corvelle::main_window>();
    shown->window = pane;
    shown->status_bar.window = status;
    // Either the field's step above, far from the last point, or a
    // user's drag: one pixel further along the diagonal each step.
    auto status_step = [&](int i, bool one_pixel) {
        if (one_pixel) {
            const int d = 1 + i % 256;
            SendMessageA(picker, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(d, d));
            update_linked();
        } else {
            picker_step(i);
        }
        corvelle::show_colour_in_status(*shown, COLORREF(SendMessageA(controller, TSM_GETCOLOR, 0, 0)));
        UpdateWindow(status);
    };
    // Steps with the details on and off in turn, one drag.
    int changed_texts = 0;
    auto measure = [&](bool one_pixel, const char* what) {
        std::vector<double> on_times, off_times;
        changed_texts = 0;
        SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(128, 128));
        for (int i = 0; i < (warm_up_rounds + rounds) * steps_per_round; ++i) {
            const bool kept = i >= warm_up_rounds * steps_per_round;
            for (const bool on : {true, false}) {
                shown->settings.statusdetails = on;
                corvelle::refresh_status_details(*shown);
                UpdateWindow(status);
                pump();
                const std::wstring before = shown->status_text;
                const double t = timed([&] { status_step(2 * i + (on ? 0 : 1), one_pixel); });
                if (kept && on && shown->status_text != before) ++changed_texts;
                if (kept) (on ? on_times : off_times).push_back(t);
            }
        }
        SendMessageA(picker, WM_LBUTTONUP, 0, MAKELPARAM(128, 128));
        pump();
        const double on = median(on_times), off = median(off_times);
        std::printf("(c) %s, the status bar following: details off median %.1f us, on %.1f us, on/off %.2f "
                    "(the text changed at %d of %zu steps)\n",
                    what, off, on, on / off, changed_texts, on_times.size());
    };
    measure(false, "picker drag step as in (a)");
    measure(true, "picker drag step of one pixel");
    // Of a step, the text alone: the nearest name and the three contrasts
    // (their lengths summed, so that the work is kept).
    std::vector<double> text_times;
    size_t text_lengths = 0;
    for (int i = 0; i < rounds * steps_per_round; ++i) {
        const corvelle::colorref c = corvelle::colorref(uint32_t(i) * 2654435761u & 0xFFFFFF);
        text_times.push_back(timed([&] { text_lengths += corvelle::status_details_text(c, {}, 0).size(); }));
    }
    std::printf("    of a step, the details text alone: median %.1f us (%zu characters)\n", median(text_times), text_lengths);
    shown->status_bar.window = nullptr;
    DestroyWindow(floor_pane);
    DestroyWindow(pane);
    return 0;
}
