/*
 * Runs outside programs and collects their output in two ways. run_captured reads a Windows
 * program's output from a pipe while watching the process and the clock. host_shell writes a
 * script file, starts the host's sh on it and waits for a result file. Such a file has two names,
 * the host path used inside the script and the Z: name used for Windows calls.
 */
#include "processes.h"

#include "files.h"
#include "wait.h"

#include <cstdio>

namespace testing_support {

std::string run_captured(const std::wstring& command_line, DWORD timeout_ms) {
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &sa, 0)) return {};
    // Only the write end may pass to the child; the read end stays with this process.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write_end;
    si.hStdError = write_end;
    si.hStdInput = nullptr;
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into its command line, so it gets a copy of its own.
    std::wstring command = command_line;
    const BOOL started =
        CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
    // With this copy left open the pipe would always have a writer, and the peek below could not
    // fail once the child's side is gone.
    CloseHandle(write_end);
    std::string out;
    if (started) {
        const DWORD start = GetTickCount();
        for (;;) {
            DWORD available = 0;
            // Peeking first keeps ReadFile from blocking on an empty pipe, which would put the
            // timeout out of reach.
            if (!PeekNamedPipe(read_end, nullptr, 0, nullptr, &available, nullptr)) break;  // writer gone
            if (available) {
                char chunk[4096];
                DWORD n = 0;
                if (!ReadFile(read_end, chunk, sizeof chunk, &n, nullptr)) break;
                out.append(chunk, n);
                continue;
            }
            // The 10 ms wait also paces the polling.
            if (WaitForSingleObject(pi.hProcess, 10) == WAIT_OBJECT_0) {
                DWORD n = 0;
                char chunk[4096];
                // The child may have written between the last peek and its end, so what remains in
                // the pipe is drained.
                while (PeekNamedPipe(read_end, nullptr, 0, nullptr, &available, nullptr) && available &&
                       ReadFile(read_end, chunk, sizeof chunk, &n, nullptr))
                    out.append(chunk, n);
                break;
            }
            // The unsigned difference holds when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
            // 32 ms.
            if (GetTickCount() - start > timeout_ms) {
                TerminateProcess(pi.hProcess, 1);
                out.clear();
                break;
            }
        }
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(read_end);
    return out;
}

std::string host_temp_file(const std::string& name) {
    return "/tmp/corvelle-test-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

std::wstring windows_name_of_host_file(const std::string& host_path) {
    // "/tmp/a" becomes "Z:\tmp\a".
    std::wstring name = L"Z:";
    for (char c : host_path) name += c == '/' ? L'\\' : wchar_t(static_cast<unsigned char>(c));
    return name;
}

std::string host_path_of(const std::wstring& windows_name) {
    using unix_name_function = char*(CDECL*)(const wchar_t*);
    // Looked up at run time because this export is Wine's own; elsewhere the lookup gives null and
    // the answer is empty.
    const auto unix_name = reinterpret_cast<unix_name_function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unix_name) return {};
    char* name = unix_name(windows_name.c_str());
    if (!name) return {};
    std::string path = name;
    // Wine allocates the name on the process heap and leaves freeing it to the caller.
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

std::string host_shell(const std::string& script, DWORD timeout_ms) {
    // A host program's own output does not reach a Windows pipe, so it
    // goes to a file that appears whole (renamed) once the script ends.
    static unsigned serial = 0;
    const std::string out = host_temp_file("shell-" + std::to_string(++serial));
    const std::string partial = out + ".part";
    const std::string script_file = out + ".sh";
    const std::wstring script_name = windows_name_of_host_file(script_file);
    FILE* f = _wfopen(script_name.c_str(), L"wb");
    if (!f) return "<no script file>";
    // The parentheses send the output of the whole script to the partial file, and the semicolon
    // lets mv run even when the script fails.
    std::fprintf(f, "( %s ) > '%s' 2>&1; mv '%s' '%s'\n", script.c_str(), partial.c_str(), partial.c_str(),
                 out.c_str());
    std::fclose(f);

    std::wstring command = L"Z:\\bin\\sh " + std::wstring(script_file.begin(), script_file.end());
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return "<sh did not start>";
    // Wine starts a host program as no Windows process: the process handle
    // is null and the thread handle a number of one of ours (closing it
    // closed the handle a new thread needs to make a window).
    if (pi.hProcess) {
        CloseHandle(pi.hProcess);
        if (pi.hThread) CloseHandle(pi.hThread);
    }

    const std::wstring out_name = windows_name_of_host_file(out);
    // With no process handle to wait on, the appearance of the renamed file marks the end of the
    // script.
    if (!wait_until([&] { return GetFileAttributesW(out_name.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeout_ms))
        return "<timeout>";
    const std::string result = file_bytes(out_name);
    DeleteFileW(out_name.c_str());
    DeleteFileW(script_name.c_str());
    return result;
}

}  // namespace testing_support
