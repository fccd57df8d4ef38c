#include "app/single_instance.h"

#include "app/core/startup.h"
#include "app/main_window.h"

#include <string>

namespace corvelle {

namespace {

// Long enough for a start slowed by a busy machine, short enough that a
// start stuck elsewhere does not keep a second process waiting unseen.
constexpr DWORD wait_for_window_ms = 5000;
constexpr DWORD poll_ms = 20;

// Brings a running instance (or its open dialog) to the front; false when
// there is none.
bool activate_running_instance() {
    HWND running = FindWindowW(main_window_class, nullptr);
    if (!running || !IsWindow(running)) return false;
    HWND popup = GetLastActivePopup(running);
    HWND target = popup && IsWindow(popup) ? popup : running;
    SetForegroundWindow(target);
    if (IsIconic(target)) ShowWindow(target, SW_RESTORE);
    return true;
}

// Per desktop: the window search that follows sees only this desktop's
// windows.
std::wstring object_name(const wchar_t* what) {
    wchar_t desktop[256] = L"";
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof desktop, nullptr);
    return instance_object_name(desktop, what);
}

}  // namespace

instance_claim::instance_claim()
    : mutex_(CreateMutexW(nullptr, FALSE, object_name(L"instance").c_str())),
      started_(CreateEventW(nullptr, TRUE, FALSE, object_name(L"started").c_str())) {
    if (!mutex_ || !started_) {
        owns_ = !activate_running_instance();  // the window search alone, as a last resort
        return;
    }
    const DWORD began = GetTickCount();
    for (;;) {
        const DWORD got = WaitForSingleObject(mutex_.get(), poll_ms);
        if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED) {
            // A holder that ended may have left the event set while this
            // start kept it open.
            ResetEvent(started_.get());
            // A program that claims nothing (an older copy) is still found.
            owns_ = !activate_running_instance();
            if (!owns_) ReleaseMutex(mutex_.get());
            return;
        }
        if (got == WAIT_FAILED) break;
        if (WaitForSingleObject(started_.get(), 0) == WAIT_OBJECT_0 && activate_running_instance()) return;
        if (GetTickCount() - began >= wait_for_window_ms) break;
    }
    activate_running_instance();  // still starting, or stuck: the window as it stands
}

instance_claim::~instance_claim() {
    if (owns_) ReleaseMutex(mutex_.get());
}

void instance_claim::started() {
    if (owns_ && started_) SetEvent(started_.get());
}

}  // namespace corvelle
