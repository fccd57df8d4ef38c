#include "clipboard_holder.h"

namespace testing_support {

clipboard_holder::clipboard_holder(DWORD hold_ms)
    : opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      closed_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      let_go_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      thread_([this, hold_ms] { hold(hold_ms); }) {}

clipboard_holder::~clipboard_holder() {
    let_go();
    thread_.join();
    CloseHandle(opened_);
    CloseHandle(closed_);
    CloseHandle(let_go_);
}

void clipboard_holder::hold(DWORD hold_ms) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // Another program may have it for a moment (the bridge to the X
    // clipboard): wait for it, bounded.
    bool open = false;
    for (int tries = 0; window && !open && tries < 500; ++tries) {
        open = OpenClipboard(window) != FALSE;
        if (!open) WaitForSingleObject(let_go_, 10);
    }
    if (open) {
        SetEvent(opened_);
        // The hold itself: what the program stood in for does.
        WaitForSingleObject(let_go_, hold_ms);
        CloseClipboard();
    }
    if (window) DestroyWindow(window);
    SetEvent(closed_);
}

bool clipboard_holder::holding() const {
    return WaitForSingleObject(opened_, 10000) == WAIT_OBJECT_0 && WaitForSingleObject(closed_, 0) == WAIT_TIMEOUT;
}

void clipboard_holder::let_go() {
    SetEvent(let_go_);
    WaitForSingleObject(closed_, 10000);
}

}  // namespace testing_support
