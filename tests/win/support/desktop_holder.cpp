// Holds Wine's desktop for a whole test run. The desktop process is started
// by whichever program makes the first window, inherits that program's
// output, and ends once no window is left; started by a test, it would
// keep ctest's pipe to that test open after the test has ended. This
// program makes the first window, with its output going nowhere, and keeps
// it until it is ended. The file named on the command line is created once
// the window exists.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR ready_file, int) {
    HWND window = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!window) return 1;
    HANDLE ready = CreateFileW(ready_file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
