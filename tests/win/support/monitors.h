// The monitors of the test session's desktop, for tests that hold on one
// monitor and on several (the layouts of the stand-in Xinerama).
#pragma once
#include <windows.h>

#include <vector>

namespace testing_support {

// Primary first.
std::vector<RECT> monitor_rects();
RECT virtual_screen();
bool on_a_monitor(const std::vector<RECT>& monitors, int x, int y);
// Division rounding down, for screen pixels left of or above the primary.
inline int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace testing_support
