/*
 * Allocates memory in another process and copies data in and out, holding the process handle for
 * as long as the block lives. When opening or allocating fails the address stays null, and reads
 * and writes then return false.
 */
#include "remote.h"

namespace testing_support {

remote_block::remote_block(DWORD pid, size_t bytes) {
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) address_ = VirtualAllocEx(process_, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

remote_block::~remote_block() {
    // Freeing needs the process handle, so that is closed last. MEM_RELEASE requires a size of 0
    // and frees the whole allocation.
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
}

bool remote_block::write(const void* data, size_t bytes) {
    SIZE_T done = 0;
    return address_ && WriteProcessMemory(process_, address_, data, bytes, &done) && done == bytes;
}

bool remote_block::read(void* data, size_t bytes) const {
    SIZE_T done = 0;
    return address_ && ReadProcessMemory(process_, address_, data, bytes, &done) && done == bytes;
}

// The extra character is the terminating zero: "ab" takes 3 * 2 = 6 bytes.
remote_text::remote_text(DWORD pid, const std::wstring& text) : remote_block(pid, (text.size() + 1) * sizeof(wchar_t)) {
    write(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

RECT remote_rect(HWND window, UINT message, WPARAM wparam) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    remote_block block(pid, sizeof(RECT));
    RECT r = {};
    DWORD_PTR result = 0;
    // The steps run in order and stop at the first failure: copy a zeroed RECT over, let the
    // window fill it, copy it back. A zero answer counts as failure, and a hung window is not
    // waited for.
    if (!block.write(&r, sizeof r) ||
        !SendMessageTimeoutW(window, message, wparam, block.address(), SMTO_ABORTIFHUNG, 5000, &result) || !result ||
        !block.read(&r, sizeof r))
        return RECT{};
    return r;
}

}  // namespace testing_support
