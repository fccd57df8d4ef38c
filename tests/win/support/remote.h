// Memory inside another process, for messages whose lParam is an address
// there (the system marshals only its own messages between processes).
#pragma once
#include <windows.h>

#include <string>

namespace testing_support {

class remote_block {
public:
    remote_block(DWORD pid, size_t bytes);
    ~remote_block();
    remote_block(const remote_block&) = delete;
    remote_block& operator=(const remote_block&) = delete;

    bool valid() const { return address_ != nullptr; }
    LPARAM address() const { return reinterpret_cast<LPARAM>(address_); }
    bool write(const void* data, size_t bytes);
    bool read(void* data, size_t bytes) const;

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

// A zero-terminated wide text copied into the process.
struct remote_text : remote_block {
    remote_text(DWORD pid, const std::wstring& text);
};

// A rectangle the window's process fills in answer to a message such as
// TCM_GETITEMRECT; an empty one when the message fails.
RECT remote_rect(HWND window, UINT message, WPARAM wparam);

}  // namespace testing_support
