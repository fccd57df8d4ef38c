// Another program holding the clipboard open, as clipboard managers and
// remote-desktop clients do for a moment: a thread of its own opens it on
// a message-only window and closes it after hold_ms, or when let go.
#pragma once
#include <windows.h>

#include <thread>

namespace testing_support {

class clipboard_holder {
public:
    explicit clipboard_holder(DWORD hold_ms = INFINITE);
    ~clipboard_holder();  // lets go
    clipboard_holder(const clipboard_holder&) = delete;
    clipboard_holder& operator=(const clipboard_holder&) = delete;

    // True once the clipboard is held (a bounded wait).
    bool holding() const;
    // Closes the clipboard now and waits until it is closed.
    void let_go();

private:
    void hold(DWORD hold_ms);

    HANDLE opened_, closed_, let_go_;
    std::thread thread_;
};

}  // namespace testing_support
