// Start-up and peak memory of corvelle.exe beside Wine's notepad.exe, both
// started the same way from this process, interleaved round by round:
// - start-up: CreateProcess until the process's first visible top-level
//   window, polling EnumWindows every 2 ms (target: within 1.5 times);
// - peak memory once the window has painted, for corvelle after its other
//   tab was clicked too, so that both panes have painted: the process's
//   peak working set and peak private bytes (target: within 1.2 times).
// The program runs from a fresh folder holding its four files and a
// corvo.ini that puts the window on screen, rewritten before every start so
// each round starts alike. Run from the build's bin folder (`make
// bench-startup`); it prints medians and ratios of the medians.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/win/timing.h"

using bench::median;
using bench::now_us;

namespace {

constexpr int default_rounds = 15;
constexpr int main_tab_id = 1500;  // the main window's tab control
constexpr DWORD window_timeout_ms = 30000, close_timeout_ms = 5000, settle_timeout_ms = 5000;

const char program_ini[] =
    "[common]\r\nx_pos=100\r\ny_pos=100\r\ntabindex=0\r\ntrayalways=0\r\ntrayminimize=0\r\n";

std::wstring folder_of_this_program() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::wstring fresh_temp_folder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    for (unsigned serial = 0;; ++serial) {
        wchar_t name[MAX_PATH];
        wsprintfW(name, L"%scorvelle-startup-%lu-%u", temp, GetCurrentProcessId(), serial);
        if (CreateDirectoryW(name, nullptr)) return name;
    }
}

constexpr const wchar_t* program_files[] = {L"corvelle.exe", L"tessel.dll", L"help.chm", L"tutor.dat"};

// The folder holds the program's files and its corvo.ini, nothing else.
void remove_folder(const std::wstring& folder) {
    for (const wchar_t* file : program_files) DeleteFileW((folder + L"\\" + file).c_str());
    DeleteFileW((folder + L"\\corvo.ini").c_str());
    RemoveDirectoryW(folder.c_str());
}

bool write_file(const std::wstring& path, const char* text, size_t size) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(f, text, DWORD(size), &written, nullptr) && written == size;
    CloseHandle(f);
    return ok;
}

struct window_search {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK collect_visible(HWND window, LPARAM lparam) {
    auto* search = reinterpret_cast<window_search*>(lparam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window)) search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> visible_windows_of(DWORD pid) {
    window_search search{pid, {}};
    EnumWindows(collect_visible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK note_pending_paint(HWND window, LPARAM lparam) {
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) *reinterpret_cast<bool*>(lparam) = true;
    return TRUE;
}

// True when no window of the process, child windows included, waits for
// a paint.
bool painted(DWORD pid) {
    for (HWND w : visible_windows_of(pid)) {
        bool pending = GetUpdateRect(w, nullptr, FALSE) != FALSE;
        EnumChildWindows(w, note_pending_paint, reinterpret_cast<LPARAM>(&pending));
        if (pending) return false;
    }
    return true;
}

// Waits until the window has handled what was sent to it and nothing of
// the process is left to paint, twice in a row, since a posted message can
// invalidate again.
bool settle(DWORD pid, HWND window) {
    const DWORD start = GetTickCount();
    int quiet = 0;
    while (GetTickCount() - start < settle_timeout_ms) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 2000, &result);
        quiet = painted(pid) ? quiet + 1 : 0;
        if (quiet == 3) return true;
        Sleep(20);
    }
    return false;
}

// The screen rectangle of a tab of another process's tab control, read
// through a buffer in that process.
bool tab_rect_on_screen(HANDLE process, HWND tab_control, int index, RECT& out) {
    void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return false;
    DWORD_PTR got = 0;
    const bool asked = SendMessageTimeoutW(tab_control, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(remote),
                                           SMTO_BLOCK, 2000, &got) && got;
    SIZE_T read = 0;
    const bool ok = asked && ReadProcessMemory(process, remote, &out, sizeof out, &read) && read == sizeof out;
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    if (!ok) return false;
    MapWindowPoints(tab_control, nullptr, reinterpret_cast<POINT*>(&out), 2);
    return true;
}

void click_at(int x, int y) {
    SetCursorPos(x, y);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
}

// Clicks the other tab of corvelle's main window; true once it is selected.
bool click_other_tab(HANDLE process, HWND main) {
    HWND tabs = GetDlgItem(main, main_tab_id);
    if (!tabs) return false;
    DWORD_PTR current = 0;
    SendMessageTimeoutW(tabs, TCM_GETCURSEL, 0, 0, SMTO_BLOCK, 2000, &current);
    const int other = current == 0 ? 1 : 0;
    RECT r = {};
    if (!tab_rect_on_screen(process, tabs, other, r)) return false;
    click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2000) {
        DWORD_PTR now = 0;
        if (SendMessageTimeoutW(tabs, TCM_GETCURSEL, 0, 0, SMTO_BLOCK, 2000, &now) && int(now) == other) return true;
        Sleep(5);
    }
    return false;
}

struct memory {
    double peak_working_set = 0, peak_private = 0;
};

memory peak_memory_of(DWORD pid) {
    memory m;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return m;
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        m.peak_working_set = double(counters.PeakWorkingSetSize);
        m.peak_private = double(counters.PeakPagefileUsage);
    }
    CloseHandle(process);
    return m;
}

struct round_result {
    bool ok = false;
    double startup_ms = 0;
    memory peak;
    bool tab_switched = false;
};

// WM_CLOSE to every visible window of the process, a bounded wait, then
// a kill if it hangs.
void close_process(const PROCESS_INFORMATION& pi) {
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
        for (HWND w : visible_windows_of(pi.dwProcessId)) PostMessageW(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, close_timeout_ms) != WAIT_OBJECT_0) {
            std::printf("  (a process did not close in time and was killed)\n");
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, close_timeout_ms);
        }
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

round_result run_once(const std::wstring& program, const std::wstring& folder, bool both_tabs,
                      LARGE_INTEGER frequency) {
    round_result r;
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    const double t0 = now_us(frequency);
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        return r;
    HWND shown = nullptr;
    for (;;) {
        const std::vector<HWND> windows = visible_windows_of(pi.dwProcessId);
        if (!windows.empty()) {
            shown = windows.front();
            break;
        }
        if ((now_us(frequency) - t0) / 1000.0 > window_timeout_ms) break;
        Sleep(2);
    }
    r.startup_ms = (now_us(frequency) - t0) / 1000.0;
    if (shown) {
        settle(pi.dwProcessId, shown);
        if (both_tabs) {
            r.tab_switched = click_other_tab(pi.hProcess, shown);
            settle(pi.dwProcessId, shown);
        }
        r.peak = peak_memory_of(pi.dwProcessId);
        r.ok = r.peak.peak_working_set > 0;
    }
    close_process(pi);
    return r;
}

double megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

struct series {
    std::vector<double> startup, working_set, private_bytes;
    int failures = 0, tab_switches = 0;

    void add(const round_result& r) {
        if (!r.ok) {
            ++failures;
            return;
        }
        startup.push_back(r.startup_ms);
        working_set.push_back(r.peak.peak_working_set);
        private_bytes.push_back(r.peak.peak_private);
        if (r.tab_switched) ++tab_switches;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : default_rounds;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);

    const std::wstring from = folder_of_this_program();
    const std::wstring folder = fresh_temp_folder();
    for (const wchar_t* file : program_files) {
        if (!CopyFileW((from + L"\\" + file).c_str(), (folder + L"\\" + file).c_str(), FALSE)) {
            std::printf("cannot copy %ls from %ls\n", file, from.c_str());
            remove_folder(folder);
            return 1;
        }
    }
    const std::wstring ini = folder + L"\\corvo.ini";
    const std::wstring corvelle = folder + L"\\corvelle.exe";
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring notepad = std::wstring(windows) + L"\\notepad.exe";

    series ours, floor;
    // One round of each first, not counted: the first start of a program
    // pays for the disk cache and Wine's own first-use work.
    for (int i = -1; i < rounds; ++i) {
        write_file(ini, program_ini, sizeof program_ini - 1);
        const round_result c = run_once(corvelle, folder, true, frequency);
        const round_result n = run_once(notepad, folder, false, frequency);
        if (i < 0) continue;
        ours.add(c);
        floor.add(n);
    }
    remove_folder(folder);
    if (ours.startup.empty() || floor.startup.empty()) {
        std::printf("no round succeeded (corvelle %d failures, notepad %d)\n", ours.failures, floor.failures);
        return 1;
    }

    const double cs = median(ours.startup), ns = median(floor.startup);
    const double cw = median(ours.working_set), nw = median(floor.working_set);
    const double cp = median(ours.private_bytes), np = median(floor.private_bytes);
    std::printf("%d rounds, interleaved; failures: corvelle %d, notepad %d; corvelle's other tab clicked in %d\n",
                rounds, ours.failures, floor.failures, ours.tab_switches);
    std::printf("  start-up to the first visible window: corvelle %.0f ms, notepad %.0f ms; ratio %.2f (target 1.5)\n",
                cs, ns, cs / ns);
    std::printf("  peak working set, both tabs shown:    corvelle %.1f MB, notepad %.1f MB; ratio %.2f (target 1.2)\n",
                megabytes(cw), megabytes(nw), cw / nw);
    std::printf("  peak private bytes, both tabs shown:  corvelle %.1f MB, notepad %.1f MB; ratio %.2f (target 1.2)\n",
                megabytes(cp), megabytes(np), cp / np);
    return ours.failures == 0 && floor.failures == 0 && ours.tab_switches == int(ours.startup.size()) ? 0 : 1;
}
