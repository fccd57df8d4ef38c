// What the window tests of the colour controls share: tessel.dll loaded by
// name as a host loads it, and a host window that records the
// notifications it receives.
#pragma once
#include "host_window.h"
#include "message_log.h"
#include "wait.h"
#include "tessel/tessel.h"

#include <gtest/gtest.h>

namespace testing_support {

class loaded_tessel {
public:
    loaded_tessel() : module_(LoadLibraryW(L"tessel.dll")) {}
    ~loaded_tessel() {
        if (module_) FreeLibrary(module_);
    }
    loaded_tessel(const loaded_tessel&) = delete;
    loaded_tessel& operator=(const loaded_tessel&) = delete;
    HMODULE module() const { return module_; }

private:
    HMODULE module_;
};

inline LRESULT send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendMessageA(window, message, wparam, lparam);
}

// The library, a 600 x 400 host and a log of the notifications it gets.
struct tessel_fixture : ::testing::Test {
    loaded_tessel library;
    message_log host_log{{WM_NOTIFY}};
    host_window host{600, 400, &host_log};

    void SetUp() override { ASSERT_NE(library.module(), nullptr) << GetLastError(); }

    // A control on the host, made and settled, with the log emptied of
    // whatever its creation reported.
    HWND settled_child(const char* class_name, DWORD style, int x, int y, int w, int h, int id) {
        HWND child = host.create_child(class_name, style, x, y, w, h, id);
        pump_messages();
        host_log.clear();
        return child;
    }
};

}  // namespace testing_support
