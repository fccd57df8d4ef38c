/*
 * Reads and sets the Windows clipboard through Win32 and the X one through xclip in the host's
 * shell. Each put function writes one side, then polls the other, since the text crosses between
 * them with a delay.
 */
#include "clipboard_texts.h"

#include <windows.h>

#include <cstdio>

#include "processes.h"
#include "wait.h"

namespace testing_support {

std::string windows_clipboard_text() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<held>";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* w = static_cast<const wchar_t*>(GlobalLock(h))) {
            // Wine writes an X text's line breaks as CR LF.
            for (; *w; ++w)
                if (*w != L'\r') text += char(*w);
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

bool put_on_windows_clipboard(const std::string& text) {
    if (!wait_until([] { return OpenClipboard(nullptr) != FALSE; })) return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (auto* w = memory ? static_cast<wchar_t*>(GlobalLock(memory)) : nullptr) {
        for (unsigned char c : text) *w++ = wchar_t(c);
        *w = 0;
        GlobalUnlock(memory);
        // On success the system owns the memory; only a refused block is still ours to free.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    // Closed before the polling, so that others can open the clipboard to fetch the text.
    CloseClipboard();
    return wait_until([&] { return x_clipboard() == text; }, 10000);
}

std::string x_clipboard() { return host_shell("xclip -o -selection clipboard"); }

bool put_on_x_clipboard(const std::string& text) {
    // Every byte in octal, for the shell's printf.
    std::string escaped;
    // Unsigned, so bytes above 127 stay three octal digits. A quote becomes \047 and cannot end
    // the shell's quoted string.
    for (unsigned char c : text) {
        char octal[8];
        snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
        escaped += octal;
    }
    host_shell("printf '" + escaped + "' | xclip -selection clipboard");
    // windows_clipboard_text() drops CR, so the expected text must too.
    std::string want;
    for (char c : text)
        if (c != '\r') want += c;
    return wait_until([&] { return windows_clipboard_text() == want; }, 10000);
}

}  // namespace testing_support
