/*
 * Gives each app_runner a private temporary folder and drives copies of the program that run from
 * it. The constructor fills the folder, start() adds each process with its open handles to
 * processes_, and the pid returned is the key for the later calls. Window lookups enumerate the
 * top-level windows afresh and filter them by pid, class and caption. The handles stay open until
 * end(), so an exit code can still be read after the process is gone. Processes must end before
 * the folder is removed, because Windows does not delete a running executable.
 */
#include "app_runner.h"
#include "files.h"

#include "wait.h"

#include <cstdio>

namespace testing_support {

std::wstring build_folder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    // The cut drops the separator too, so C:\build\tests.exe gives C:\build and callers add their
    // own backslash.
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

namespace {

std::wstring fresh_temp_folder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Shared by all runners of this process: two made within the same tick still get different
    // names.
    static unsigned serial = 0;
    for (;;) {
        wchar_t name[MAX_PATH];
        // No separator after the first %s, because GetTempPathW ends its result with a backslash.
        wsprintfW(name, L"%scorvelle-test-%lu-%lu-%u", temp, GetCurrentProcessId(), GetTickCount(), ++serial);
        // CreateDirectoryW fails on a name that exists, so a returned folder is always newly made;
        // a collision goes round again with the next serial.
        if (CreateDirectoryW(name, nullptr)) return name;
    }
}

void write_file(const std::wstring& path, const std::string& bytes) {
    // Binary mode, so line breaks reach the file exactly as the test gave them.
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Clears a flat folder: DeleteFileW does not delete subfolders, and RemoveDirectoryW needs the
// folder empty.
void remove_folder(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // In a do-while, continue still evaluates the condition, so the search moves on to the
            // next entry.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            // DeleteFileW refuses read-only files, so the attributes are reset first.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        // Closed before the folder is removed, since an open search handle keeps the directory in
        // use.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

// The filter and the result list handed through EnumWindows; a null class_name or title matches
// everything.
struct window_search {
    DWORD pid;
    const wchar_t* class_name;
    const wchar_t* title;
    std::vector<HWND> found;
};

// Returns TRUE on each path, because FALSE would stop the enumeration. The pid is tested first, so
// window_text() sends its message only to windows of the wanted process.
BOOL CALLBACK collect(HWND window, LPARAM lparam) {
    auto* search = reinterpret_cast<window_search*>(lparam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid || !IsWindowVisible(window)) return TRUE;
    if (search->class_name && class_of(window) != search->class_name) return TRUE;
    if (search->title && window_text(window) != search->title) return TRUE;
    search->found.push_back(window);
    return TRUE;
}

}  // namespace

// A failed program copy is reported but does not stop construction; it shows again when start()
// returns 0.
app_runner::app_runner(const app_files& files)
    : folder_(fresh_temp_folder()), desktop_(files.desktop), current_directory_(files.current_directory) {
    const std::wstring from = build_folder();
    if (!CopyFileW((from + L"\\corvelle.exe").c_str(), (folder_ + L"\\corvelle.exe").c_str(), FALSE))
        fwprintf(stderr, L"could not copy the program to %ls: error %lu\n", folder_.c_str(), GetLastError());
    if (files.with_library) {
        const std::wstring library = files.library_source.empty() ? from + L"\\tessel.dll" : files.library_source;
        CopyFileW(library.c_str(), (folder_ + L"\\tessel.dll").c_str(), FALSE);
    }
    if (!files.ini_text.empty()) write_file(ini_path(), files.ini_text);
    if (!files.tutorial.empty()) write_file(folder_ + L"\\tutor.dat", files.tutorial);
}

app_runner::~app_runner() {
    // Ending the processes first releases the executable and the DLL they have loaded, which could
    // not be deleted otherwise.
    end_all();
    remove_folder(folder_);
}

bool app_runner::ini_exists() const { return GetFileAttributesW(ini_path().c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string app_runner::ini_bytes() const { return file_bytes(ini_path()); }

std::wstring app_runner::ini_value(const wchar_t* key) const {
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini_path().c_str());  // drop cached copies
    wchar_t value[256];
    // The default comes back only for an absent key; a key with an empty value gives an empty
    // string. Values are cut at 255 characters.
    GetPrivateProfileStringW(L"common", key, L"<missing>", value, 256, ini_path().c_str());
    return value;
}

// Returns the new pid, or 0 on failure. No entry is stored for 0, so wait_exit(0) answers
// STILL_ACTIVE at once and end(0) does nothing.
DWORD app_runner::start(const std::wstring& arguments) {
    // Quoted so that a temporary path with spaces stays one argument.
    std::wstring command = L"\"" + folder_ + L"\\corvelle.exe\"";
    if (!arguments.empty()) command += L" " + arguments;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    // Left null when no desktop is named, which makes the process inherit the caller's.
    if (!desktop_.empty()) si.lpDesktop = &desktop_[0];
    PROCESS_INFORMATION pi = {};
    const std::wstring& directory = current_directory_.empty() ? folder_ : current_directory_;
    // CreateProcessW may write into the command line, hence the pointer to the string's own buffer
    // and not a constant.
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &si, &pi)) {
        // Rare, and only the error says why.
        fwprintf(stderr, L"could not start %ls in %ls: error %lu\n", command.c_str(), directory.c_str(), GetLastError());
        return 0;
    }
    processes_.push_back(pi);
    return pi.dwProcessId;
}

// The pointer is into processes_: a later start() may move the entries and end_all() removes them,
// so do not keep it across either.
PROCESS_INFORMATION* app_runner::find(DWORD pid) {
    for (auto& p : processes_)
        if (p.dwProcessId == pid) return &p;
    return nullptr;
}

// Call it before end(), which clears the handle this waits on. An unknown pid returns without
// waiting.
DWORD app_runner::wait_exit(DWORD pid, DWORD timeout_ms) {
    PROCESS_INFORMATION* p = find(pid);
    if (!p) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    wait_until([&] { return WaitForSingleObject(p->hProcess, 0) == WAIT_OBJECT_0; }, timeout_ms);
    // For a process still running after the timeout this yields STILL_ACTIVE (259), so no separate
    // timeout result is needed.
    GetExitCodeProcess(p->hProcess, &code);
    return code;
}

std::vector<HWND> app_runner::windows_of(DWORD pid) const {
    window_search search{pid, nullptr, nullptr, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND app_runner::wait_window(DWORD pid, const wchar_t* class_name, const wchar_t* title, DWORD timeout_ms) const {
    HWND result = nullptr;
    wait_until(
        [&] {
            // A new search on each try, so windows seen earlier and since destroyed do not linger
            // in the list.
            window_search search{pid, class_name, title, {}};
            EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
            if (!search.found.empty()) result = search.found.front();
            return result != nullptr;
        },
        timeout_ms);
    return result;
}

void app_runner::end(DWORD pid) {
    PROCESS_INFORMATION* p = find(pid);
    // A second call for the same pid stops here, because the first one nulled the handles while
    // the entry stayed in the list.
    if (!p || !p->hProcess) return;
    if (WaitForSingleObject(p->hProcess, 0) != WAIT_OBJECT_0) {
        // Posted and not sent, so a window that no longer answers cannot block the test.
        for (HWND w : windows_of(pid)) PostMessageW(w, WM_CLOSE, 0, 0);
        if (wait_exit(pid, 5000) == STILL_ACTIVE) {
            TerminateProcess(p->hProcess, 1);
            // TerminateProcess only starts the ending; the wait lets the process go before its
            // files are deleted.
            WaitForSingleObject(p->hProcess, 5000);
        }
    }
    CloseHandle(p->hProcess);
    CloseHandle(p->hThread);
    p->hProcess = p->hThread = nullptr;
}

// Leaves the handles open: wait_exit() can still read the exit code 1, and end() or the destructor
// closes them later.
void app_runner::kill(DWORD pid) {
    PROCESS_INFORMATION* p = find(pid);
    if (!p || !p->hProcess) return;
    TerminateProcess(p->hProcess, 1);
    WaitForSingleObject(p->hProcess, 5000);
}

void app_runner::end_all() {
    // end() changes entries but neither adds nor removes any, so the loop's references stay valid.
    for (auto& p : processes_) end(p.dwProcessId);
    processes_.clear();
}

std::wstring window_text(HWND window) {
    // Zeroed, so a window that does not answer within two seconds gives an empty string. Longer
    // texts are cut at 511 characters.
    wchar_t text[512] = {};
    // WM_GETTEXT through SendMessageTimeout so a hung window cannot hang us.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &result);
    return text;
}

std::wstring class_of(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

bool enter_virtual_desktop(const wchar_t* name, int width, int height) {
    // Wine's explorer reads the size of a named desktop from here.
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) == ERROR_SUCCESS) {
        wchar_t size[32];
        wsprintfW(size, L"%dx%d", width, height);
        // The byte count includes the terminator: "800x600" has 7 characters, so (7 + 1) * 2 = 16
        // bytes.
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(size),
                       DWORD((lstrlenW(size) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    // Created after the size is stored, so that the size is there to be read when the desktop
    // comes up.
    HDESK desktop = CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    return desktop && SetThreadDesktop(desktop);
}

// Walks the direct children and keeps the last non-empty static text, so a static control without
// text, such as one showing an icon, is passed over.
std::wstring message_box_text(HWND box) {
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (lstrcmpiW(class_of(child).c_str(), L"Static") != 0) continue;
        const std::wstring t = window_text(child);
        if (!t.empty()) text = t;
    }
    return text;
}

}  // namespace testing_support
