// Bounded waiting: poll a condition while pumping this thread's messages.
#pragma once
#include <windows.h>

#include <functional>

namespace testing_support {

// Pumps pending messages of this thread.
void pump_messages();

// True as soon as the condition holds; false once timeout_ms have passed.
bool wait_until(const std::function<bool()>& condition, DWORD timeout_ms = 5000);

}  // namespace testing_support
