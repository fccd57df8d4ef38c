// One keystroke in a value field of the Color Picker tab, timed under the
// real window system with its whole refresh: the field's check, the
// colour given to the controls, the eleven fields rewritten and every
// window that changed repainted (fields, picker, slider, swatch). Beside
// it, interleaved in the same run, the floor: a bare repaint of the
// controls bar with all its children. Prints the medians and the ratios.
#include "picker/picker_pane.h"
#include "tessel/tessel.h"
#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "ui/pane_messages.h"
#include "ui/pane_settings.h"

#include <windows.h>

#include <commctrl.h>

#include "bench/win/timing.h"

#include <cstdio>
#include <memory>
#include <vector>

using namespace corvelle;
using bench::median;
using bench::now_us;
using bench::pump;

namespace {

constexpr int rounds = 30, keys_per_round = 50, warm_up_rounds = 2;

// Which field is typed into, in which mode of the picker.
struct keystroke_case {
    const char* name;
    int hsbrgb;  // the pane's mode setting
    int field;
};
constexpr keystroke_case cases[] = {
    {"(a) Red field in red mode, the picker's field refilled", 0, IDC_FIELD_RED},
    {"(b) Saturation field in hue mode, the ring moved", 3, IDC_FIELD_SATURATION},
};

LRESULT CALLBACK host_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window, message, wparam, lparam);
}

// The pieces of the tab as the pane container makes them: the pane on a
// tab control, the colour controls, then MSG_PANE_INIT.
struct colour_tab {
    int settings[pane_setting_count] = {};
    std::unique_ptr<picker_pane_window> pane;
    std::unique_ptr<color_controls> controls;
    HWND bar = nullptr;

    bool make(HINSTANCE instance, HWND tab_control, HWND host, int hsbrgb) {
        settings[hsbrgb_index] = hsbrgb;
        settings[currentcolor_index] = int(RGB(40, 160, 200));
        pane = create_picker_pane(instance, tab_control, host, settings, &settings[copyaction_index]);
        controls.reset(create_color_controls(instance, pane->window));
        pane->params.controls = controls.get();
        SendMessageW(pane->window, MSG_PANE_INIT, 0, 0);
        bar = FindWindowExW(pane->window, nullptr, controls_bar_class, nullptr);
        return bar != nullptr;
    }
    ~colour_tab() {
        if (pane && IsWindow(pane->window)) DestroyWindow(pane->window);
    }
};

}  // namespace

int main() {
    if (!LoadLibraryW(L"tessel.dll")) {
        std::fprintf(stderr, "cannot load tessel.dll\n");
        return 1;
    }
    INITCOMMONCONTROLSEX common = {sizeof(common), ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = host_proc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"bench_host";
    RegisterClassW(&wc);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);

    for (const keystroke_case& c : cases) {
        const HWND host = CreateWindowExW(0, L"bench_host", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 580,
                                          320, nullptr, nullptr, instance, nullptr);
        const HWND tab_control = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                                 570, 310, host, nullptr, instance, nullptr);
        colour_tab tab;
        if (!host || !tab_control || !tab.make(instance, tab_control, host, c.hsbrgb)) {
            std::fprintf(stderr, "cannot create the colour tab\n");
            return 1;
        }
        const HWND field = GetDlgItem(tab.bar, c.field);
        SetForegroundWindow(host);
        SetFocus(field);
        UpdateWindow(host);
        RedrawWindow(host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        pump();
        if (GetFocus() != field) {
            std::fprintf(stderr, "the field did not take the focus\n");
            return 1;
        }

        auto timed = [&](auto&& work) {
            const double t0 = now_us(frequency);
            work();
            return now_us(frequency) - t0;
        };
        // The whole text selected, then one digit typed over it: a
        // different digit from the last, so every key changes the colour.
        auto keystroke = [&](int i) {
            SendMessageW(field, WM_CHAR, WPARAM(L'1' + i % 9), 1);
            RedrawWindow(tab.pane->window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        };
        auto floor_step = [&] {
            RedrawWindow(tab.bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        };
        std::vector<double> key_times, floor_times;
        wchar_t before[16] = {}, after[16] = {};
        int unchanged = 0;
        for (int round = 0; round < warm_up_rounds + rounds; ++round) {
            for (int i = 0; i < keys_per_round; ++i) {
                SendMessageW(field, EM_SETSEL, 0, -1);
                GetWindowTextW(GetDlgItem(tab.bar, IDC_FIELD_HTML), before, 16);
                const double key_time = timed([&] { keystroke(round * keys_per_round + i); });
                GetWindowTextW(GetDlgItem(tab.bar, IDC_FIELD_HTML), after, 16);
                if (lstrcmpW(before, after) == 0) ++unchanged;
                const double floor_time = timed(floor_step);
                if (round >= warm_up_rounds) {
                    key_times.push_back(key_time);
                    floor_times.push_back(floor_time);
                }
                pump();
            }
        }
        if (unchanged) {
            std::fprintf(stderr, "%s: %d keystrokes left the colour as it was\n", c.name, unchanged);
            return 1;
        }
        const double f = median(floor_times), k = median(key_times);
        std::printf("%s:\n  keystroke with its refresh: median %.1f us; floor (the controls bar repainted): %.1f us; ratio %.2f\n",
                    c.name, k, f, k / f);
        DestroyWindow(host);
        pump();
    }
    std::printf("%d keystrokes of each case, interleaved with as many floor steps\n", rounds * keys_per_round);
    return 0;
}
