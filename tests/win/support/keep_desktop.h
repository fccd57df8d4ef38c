// Wine ends its desktop process when the last window on it goes; programs
// started after that would leave this process with a stale desktop of
// size zero. A window of the test's own keeps the first one for the whole
// run:
//   testing::Environment* const desktop =
//       testing::AddGlobalTestEnvironment(new testing_support::keep_desktop);
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

namespace testing_support {

class keep_desktop : public testing::Environment {
    void SetUp() override { window_ = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr); }
    void TearDown() override { DestroyWindow(window_); }
    HWND window_ = nullptr;
};

}  // namespace testing_support
