// Runs corvelle.exe as a user would: copied into a fresh temporary folder
// (its corvo.ini lands there), started with arguments, its windows found
// by process, and ended - closed normally, killed only if it hangs.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// Folder of the running test program; the build puts corvelle.exe and
// tessel.dll there too.
std::wstring build_folder();

struct app_files {
    bool with_library = true;
    std::wstring library_source;  // another DLL to install as tessel.dll
    std::string ini_text;         // written as corvo.ini when not empty
    std::wstring desktop;         // started on this desktop, not the caller's
    std::string tutorial;         // written as tutor.dat beside the program when not empty
    std::wstring current_directory;  // started there, not in its own folder
};

class app_runner {
public:
    explicit app_runner(const app_files& files = {});
    ~app_runner();
    app_runner(const app_runner&) = delete;
    app_runner& operator=(const app_runner&) = delete;

    const std::wstring& folder() const { return folder_; }
    std::wstring ini_path() const { return folder_ + L"\\corvo.ini"; }
    std::string ini_bytes() const;  // empty when there is no file
    bool ini_exists() const;
    // The value text of a key in section "common", or "<missing>".
    std::wstring ini_value(const wchar_t* key) const;

    // Starts a process of the copied program; several may run at once.
    DWORD start(const std::wstring& arguments = L"");
    // Waits for the process to end; its exit code, or STILL_ACTIVE. The
    // waits are long because a loaded machine can take many seconds to
    // start a Wine process; they end as soon as the awaited thing happens.
    DWORD wait_exit(DWORD pid, DWORD timeout_ms = 30000);
    // A top-level window of the process with that class (and caption).
    HWND wait_window(DWORD pid, const wchar_t* class_name, const wchar_t* title = nullptr,
                     DWORD timeout_ms = 30000) const;
    HWND main_window(DWORD pid, DWORD timeout_ms = 30000) const { return wait_window(pid, L"cv_winclass", nullptr, timeout_ms); }
    // The process's visible top-level windows.
    std::vector<HWND> windows_of(DWORD pid) const;

    // WM_CLOSE to the process's windows, then a bounded wait, then kill.
    void end(DWORD pid);
    void end_all();
    // Ends the process at once, as a crash or the task manager does.
    void kill(DWORD pid);

private:
    std::wstring folder_;
    std::wstring desktop_;
    std::wstring current_directory_;
    std::vector<PROCESS_INFORMATION> processes_;
    PROCESS_INFORMATION* find(DWORD pid);
};

// The text of a message box (its static text control) and its caption.
std::wstring message_box_text(HWND box);
std::wstring window_text(HWND window);
std::wstring class_of(HWND window);

// Moves the calling thread (which must own no window yet) to a desktop of
// its own that Wine shows as a virtual desktop of that size with a taskbar
// and its notification area. Programs started with app_files::desktop set
// to the name run there too.
bool enter_virtual_desktop(const wchar_t* name, int width, int height);

}  // namespace testing_support
