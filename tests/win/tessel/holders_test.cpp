// The library frees what it makes through the same holders as the program,
// so their live counts cover it: a linked set worked hard holds no more
// objects than after its first paints, and none are left once the windows
// and the classes are gone. The classes are registered from this program,
// so the counts read here are the library code's own.
#include "colour_tab_set.h"
#include "handles/handles.h"
#include "mouse_input.h"
#include "tessel/library.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

using namespace testing_support;
using corvelle::handle_counts;

std::array<long, 6> counts() {
    return {handle_counts::gdi_objects, handle_counts::memory_dcs, handle_counts::window_dcs,
            handle_counts::kernel_handles, handle_counts::user_objects, handle_counts::other};
}

// Drags over the field and the slider, keys, resizes, mode changes and
// paints: every path that makes and frees GDI objects.
void work(const colour_tab_set& tab, HWND pane, int round) {
    drag(tab.picker, 10 + round % 200, 20, 200 - round % 150, 240);
    drag(tab.slider, 30, 10 + round % 200, 30, 250 - round % 180);
    SendMessageA(tab.picker, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageA(tab.slider, WM_KEYDOWN, VK_UP, 0);
    SendMessageA(tab.controller, TSM_SETMODE, 0, LPARAM(round % 6));
    SendMessageA(tab.controller, TSM_SETCOLOR, 0, LPARAM(RGB(round * 7 % 256, round * 13 % 256, round % 256)));
    SetWindowPos(tab.slider, nullptr, 0, 0, 74 + round % 3, 266 - round % 5, SWP_NOMOVE | SWP_NOZORDER);
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump_messages();
}

TEST(library_holders, AWorkedSetHoldsNoMoreThanAfterItsFirstPaintsAndNothingOnceGone) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    const auto before = counts();
    ASSERT_TRUE(tessel::register_classes(module));
    const auto registered = counts();
    {
        host_window pane{600, 400};
        colour_tab_set tab{pane.hwnd()};
        ASSERT_TRUE(tab.complete());
        tab.start_with(RGB(40, 160, 200), MODE_HUE);
        work(tab, pane.hwnd(), 0);
        const auto warmed = counts();
        EXPECT_GT(warmed[0] + warmed[1], registered[0] + registered[1]) << "the set's back buffers are held";
        for (int round = 1; round <= 200; ++round) work(tab, pane.hwnd(), round);
        EXPECT_EQ(counts(), warmed) << "objects of each kind after 200 rounds";
        for (HWND w : {tab.picker, tab.slider, tab.well, tab.controller}) DestroyWindow(w);
        pump_messages();
        EXPECT_EQ(counts(), registered) << "objects of each kind left by the destroyed controls";
    }
    tessel::unregister_classes(module);
    EXPECT_EQ(counts(), before) << "objects of each kind left by the unregistered classes";
}

}  // namespace

namespace {

HWND slider_to_destroy = nullptr;
std::array<long, 6> counts_in_handler = {};

// A host that destroys the slider when it hears from it, as a host closing
// its window on a notification does.
LRESULT CALLBACK destroying_host(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NOTIFY && slider_to_destroy) {
        DestroyWindow(std::exchange(slider_to_destroy, nullptr));
        counts_in_handler = counts();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

TEST(library_holders, AControlDestroyedUnderItsOwnHandlerIsFreedWhenTheHandlerReturns) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    ASSERT_TRUE(tessel::register_classes(module));
    WNDCLASSW wc = {};
    wc.lpfnWndProc = destroying_host;
    wc.hInstance = module;
    wc.lpszClassName = L"destroying_host";
    RegisterClassW(&wc);
    HWND host = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, nullptr, nullptr,
                                module, nullptr);
    ASSERT_NE(host, nullptr);
    const auto before = counts();
    HWND slider = CreateWindowExA(0, TESSEL_CLASS_SLIDER, "", WS_CHILD | WS_VISIBLE | 0x7280, 10, 10, 74, 266, host,
                                  reinterpret_cast<HMENU>(INT_PTR(7003)), module, nullptr);
    ASSERT_NE(slider, nullptr);
    UpdateWindow(slider);
    const auto made = counts();
    ASSERT_NE(made, before) << "the slider holds its picture";
    slider_to_destroy = slider;
    drag(slider, 30, 40, 30, 200);  // the press notifies: the host destroys it there
    EXPECT_FALSE(IsWindow(slider));
    EXPECT_EQ(counts_in_handler, made) << "freed while its own handler still ran";
    EXPECT_EQ(counts(), before) << "kept after its handler returned";
    DestroyWindow(host);
    UnregisterClassW(wc.lpszClassName, module);
    tessel::unregister_classes(module);
}

}  // namespace
