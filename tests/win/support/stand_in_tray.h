// A notification area that refuses every icon, as at logon before the
// shell has made its own, and the broadcast of a shell that starts.
#pragma once
#include <windows.h>

namespace testing_support {

// A topmost window of class "Shell_TrayWnd", which the shell functions of
// every program find before the real notification area. It answers on the
// thread that made it, so that thread must pump messages (wait_until does)
// while programs ask it.
class refusing_tray {
public:
    refusing_tray();
    ~refusing_tray();
    refusing_tray(const refusing_tray&) = delete;
    refusing_tray& operator=(const refusing_tray&) = delete;

    HWND window() const { return window_; }
    int requests() const { return requests_; }  // icon requests refused so far
    // Gone, so the real notification area answers from now on.
    void remove();

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    HWND window_ = nullptr;
    int requests_ = 0;
};

// What a (re)starting shell sends to every top-level window; returns once
// each has handled it.
bool broadcast_taskbar_created();

}  // namespace testing_support
