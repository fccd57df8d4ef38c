/*
 * Keeps this thread's windows responsive while a test waits, by alternating between handling
 * messages and testing the condition.
 */
#include "wait.h"

namespace testing_support {

void pump_messages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool wait_until(const std::function<bool()>& condition, DWORD timeout_ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        pump_messages();
        if (condition()) return true;
        if (GetTickCount() - start > timeout_ms) return false;
        // Sleeps at most 10 ms but wakes early for new input, so conditions that no message
        // announces are still polled.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace testing_support
