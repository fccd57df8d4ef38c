#include "app/clipboard.h"

#include "app/core/clipboard_wait.h"
#include "app/core/tray_rules.h"
#include "app/main_window.h"
#include "handles/handles.h"

#include <cstring>
#include <string>
#include <utility>

namespace corvelle {

void (*copy_failed_sound_hook)(unsigned type) = nullptr;

namespace {

// A movable block, as the clipboard requires, holding a copy of the bytes.
global_memory block_of(const void* data, size_t bytes) {
    global_memory block(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!block) return block;
    void* at = GlobalLock(block.get());
    if (!at) return {};
    std::memcpy(at, data, bytes);
    GlobalUnlock(block.get());
    return block;
}

// The clipboard owns the block once it took it; otherwise it is ours.
void hand_over(UINT format, global_memory block) {
    if (block && SetClipboardData(format, block.get())) block.hand_over();
}

std::string to_ansi(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string ansi(size_t(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &ansi[0], bytes, nullptr, nullptr);
    ansi.resize(size_t(bytes) - 1);  // the zero is added back when stored
    return ansi;
}

// The Unicode form is the ANSI form converted back, so all three forms
// hold the same characters.
std::wstring to_wide(const std::string& ansi) {
    const int chars = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, ansi.c_str(), -1, nullptr, 0);
    if (chars <= 0) return {};
    std::wstring wide(size_t(chars), L'\0');
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, ansi.c_str(), -1, &wide[0], chars);
    wide.resize(size_t(chars) - 1);
    return wide;
}

// Another program may hold the clipboard open for a moment: try again for
// a bounded time, which also bounds how long the window stops answering.
bool open_clipboard_waiting(HWND owner) {
    const DWORD began = GetTickCount();
    for (unsigned failed = 0;;) {
        if (OpenClipboard(owner)) return true;
        const unsigned pause = clipboard_retry_pause(++failed, GetTickCount() - began);
        if (pause == 0) return false;
        Sleep(pause);
    }
}

// Nothing was copied: the standard warning sound tells the user.
void warn_not_copied() {
    if (copy_failed_sound_hook) copy_failed_sound_hook(MB_ICONWARNING);
    MessageBeep(MB_ICONWARNING);
}

}  // namespace

bool copy_text_to_clipboard(main_window& w, const wchar_t* text) {
    if (!text) return false;
    const std::string ansi = to_ansi(text);
    const size_t n = ansi.size();
    // Opened with the main window as owner: opened without one, the empty
    // clipboard has no owner and the system refuses SetClipboardData.
    if (!open_clipboard_waiting(w.window)) {
        warn_not_copied();
        return false;
    }
    if (!EmptyClipboard()) {
        CloseClipboard();
        warn_not_copied();
        return false;
    }
    global_memory ansi_block = block_of(ansi.c_str(), n + 1);
    if (!ansi_block) {
        CloseClipboard();
        warn_not_copied();
        return false;
    }
    hand_over(CF_TEXT, std::move(ansi_block));
    const std::wstring wide = to_wide(ansi);
    hand_over(CF_UNICODETEXT, block_of(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
    std::string oem(n + 1, '\0');
    CharToOemBuffA(ansi.c_str(), &oem[0], DWORD(n + 1));
    hand_over(CF_OEMTEXT, block_of(oem.c_str(), n + 1));
    CloseClipboard();

    switch (after_copy_action(w.settings.copyaction())) {
        case after_copy::minimize:
            ShowWindow(w.window, SW_MINIMIZE);
            break;
        case after_copy::close:
            PostMessageW(w.window, WM_CLOSE, 0, 0);
            break;
        case after_copy::nothing:
            break;
    }
    return true;
}

}  // namespace corvelle
