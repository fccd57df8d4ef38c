// Records the messages a window receives and compares them with a table of
// expected messages, in the manner of Wine's message-sequence tests.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

enum message_flags : unsigned {
    check_wparam = 1,
    check_lparam = 2,
    optional = 4,  // may be missing from the log
};

struct message {
    UINT msg;
    unsigned flags;
    WPARAM wparam;
    LPARAM lparam;
};

// For WM_NOTIFY and TSM_CHILDNOTIFY the log stores the NMHDR's code as
// lparam and its sender's id as wparam, since the record dies with the call.
struct logged_message {
    HWND window;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
};

class message_log {
public:
    // Messages to record; others pass unrecorded. Empty records all.
    explicit message_log(std::vector<UINT> filter = {}) : filter_(std::move(filter)) {}

    void record(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
    void clear() { entries_.clear(); }
    const std::vector<logged_message>& entries() const { return entries_; }
    size_t count(UINT msg) const;

    // Empty when the log matches; otherwise a readable account of the
    // first difference.
    std::string compare(const std::vector<message>& expected) const;

private:
    std::vector<UINT> filter_;
    std::vector<logged_message> entries_;
};

// Subclasses a window so that every message it receives is logged, then
// passed on to its own procedure. Restores the procedure when destroyed.
class window_spy {
public:
    window_spy(HWND window, message_log& log);
    ~window_spy();
    window_spy(const window_spy&) = delete;
    window_spy& operator=(const window_spy&) = delete;

private:
    static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
    HWND window_;
    message_log& log_;
    WNDPROC previous_;
};

}  // namespace testing_support

// gtest helper: EXPECT_SEQUENCE(log, {{WM_NOTIFY, check_lparam, 0, code}, ...})
#define EXPECT_SEQUENCE(log, ...) EXPECT_EQ((log).compare(__VA_ARGS__), std::string())
