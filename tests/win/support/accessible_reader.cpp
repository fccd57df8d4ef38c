/*
 * Reads a window's accessible name, role and value through MSAA, either directly in this process
 * or by running a separate reader program and collecting what it prints. The direct way fills a
 * record that can be turned into one line of text, name|role|value. The other way returns the
 * reader's output, or a short text in angle brackets when it can't run or takes too long. It must
 * be called on the window's own thread, which keeps handling messages while the reader asks.
 */
#include "accessible_reader.h"

#include "app_runner.h"
#include "wait.h"

#include <oleacc.h>

namespace testing_support {

namespace {

// MinGW-w64's IID_IAccessible does not hold this identifier.
constexpr GUID iid_accessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

// Takes ownership: the string is copied by its stored length and then freed, so the caller must
// not use it again. Null gives an empty string.
std::wstring take(BSTR text) {
    std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

}  // namespace

accessible_reading read_accessible(HWND window) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    accessible_reading reading;
    IAccessible* object = nullptr;
    reading.result =
        AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), iid_accessible, reinterpret_cast<void**>(&object));
    if (FAILED(reading.result) || !object) return reading;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (object->get_accName(self, &text) == S_OK) reading.name = take(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK) reading.value = take(text);
    VARIANT role;
    VariantInit(&role);
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) reading.role = role.lVal;
    VariantClear(&role);
    object->Release();
    return reading;
}

std::string reading_text(const accessible_reading& reading) {
    if (FAILED(reading.result)) return "<no object " + std::to_string(unsigned(reading.result)) + ">";
    return utf8(reading.name) + "|" + std::to_string(reading.role) + "|" + utf8(reading.value);
}

std::string read_accessible_elsewhere(HWND window, DWORD timeout_ms) {
    const std::wstring reader = build_folder() + L"\\msaa_reader.exe";
    if (GetFileAttributesW(reader.c_str()) == INVALID_FILE_ATTRIBUTES) return "<no reader>";
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &sa, 0)) return "<no reader>";
    // Both ends were created inheritable. The child needs only the write end, so the read end is
    // kept from it.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write_end;
    si.hStdError = write_end;
    PROCESS_INFORMATION pi = {};
    std::wstring command = L"\"" + reader + L"\" " + std::to_wstring(reinterpret_cast<UINT_PTR>(window));
    const BOOL started =
        CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
    // This copy must go once the child has its own. While it stayed open, the pipe would never
    // report that its last writer had left.
    CloseHandle(write_end);
    if (!started) {
        CloseHandle(read_end);
        return "<no reader>";
    }
    std::string out;
    bool ended = false;
    // The window answers the reader's calls from this thread's messages.
    const bool finished = wait_until(
        [&] {
            DWORD available = 0;
            while (PeekNamedPipe(read_end, nullptr, 0, nullptr, &available, nullptr) && available) {
                char chunk[4096];
                DWORD n = 0;
                if (!ReadFile(read_end, chunk, sizeof chunk, &n, nullptr)) break;
                out.append(chunk, n);
            }
            // The end is noticed only after the pipe was emptied, and the reader may have written
            // in between. So the first pass that sees it returns false, and the next empties the
            // pipe again before stopping.
            if (ended) return true;
            ended = WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
            return false;  // one more read after the end
        },
        timeout_ms);
    if (!finished) {
        TerminateProcess(pi.hProcess, 1);
        out = "<timeout>";
    }
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(read_end);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace testing_support
