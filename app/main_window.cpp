#include "app/main_window.h"

#include "ui/creation_error.h"

namespace corvelle {

namespace {

main_window* state_of(HWND window) {
    return reinterpret_cast<main_window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT on_create(HWND window, const CREATESTRUCTW& cs) {
    auto* state = new main_window;
    state->window = window;
    state->start_minimised = cs.lpCreateParams && *static_cast<const unsigned char*>(cs.lpCreateParams) != 0;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return 0;
}

void on_destroy(HWND window) {
    delete state_of(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    PostQuitMessage(0);
}

}  // namespace

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            // -1 fails CreateWindowExW; the recorded error reaches start-up.
            return guarded<LRESULT>(-1, [&] { return on_create(window, *reinterpret_cast<CREATESTRUCTW*>(lparam)); });
        case WM_DESTROY:
            on_destroy(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace corvelle
