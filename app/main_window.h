// The main window of class "cv_winclass".
#pragma once
#include <windows.h>

namespace corvelle {

constexpr const wchar_t* main_window_class = L"cv_winclass";
constexpr const wchar_t* main_window_title = L"Corvelle";

// Per-window state, kept in GWLP_USERDATA from WM_CREATE to WM_DESTROY.
struct main_window {
    HWND window = nullptr;
    bool start_minimised = false;
};

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace corvelle
