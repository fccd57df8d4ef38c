/*
 * Stands in for the shell's notification area by owning a window of its class name. Icon requests
 * reach that window as WM_COPYDATA; the procedure counts each one on its object and answers FALSE,
 * which the asking program sees as a refusal.
 */
#include "stand_in_tray.h"

namespace testing_support {

namespace {
constexpr const wchar_t* tray_class = L"Shell_TrayWnd";
}

refusing_tray::refusing_tray() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = tray_class;
    RegisterClassW(&wc);  // already registered by an earlier stand-in: fine
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, tray_class, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, wc.hInstance, this);
}

refusing_tray::~refusing_tray() { remove(); }

void refusing_tray::remove() {
    if (window_) DestroyWindow(window_);
    // Cleared so that the destructor, after an earlier remove(), destroys nothing twice.
    window_ = nullptr;
}

LRESULT CALLBACK refusing_tray::proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The message still goes on to DefWindowProcW below, whose answer lets the creation continue.
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    if (message == WM_COPYDATA) {
        if (auto* self = reinterpret_cast<refusing_tray*>(GetWindowLongPtrW(window, GWLP_USERDATA))) ++self->requests_;
        return FALSE;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool broadcast_taskbar_created() {
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    // The 5000 ms limit applies to each window in turn, not to the whole broadcast.
    return message != 0 &&
           SendMessageTimeoutW(HWND_BROADCAST, message, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, nullptr) != 0;
}

}  // namespace testing_support
