// Entry point: loads the colour-control library, places the main window,
// keeps to one instance (single_instance) and runs the program's one
// message loop.
#include "app/core/startup.h"
#include "app/keyboard_routing.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "res/resource_ids.h"
#include "settings/ini_file.h"
#include "ui/dpi.h"
#include "ui/monitors.h"
#include "ui/window_record.h"
#include "ui/winexception.h"

#include <commctrl.h>

namespace corvelle {

namespace {

using initialize_function = int(WINAPI*)();

// Asks the system for its border, caption and menu metrics at run time, so the window's outer size
// follows the user's theme as well as the layout DPI.
size window_size_from_system() {
    return main_window_size({GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYSIZE),
                             GetSystemMetrics(SM_CYMENUSIZE), GetSystemMetrics(SM_CYBORDER),
                             GetSystemMetrics(SM_CYEDGE)},
                            layout_dpi());
}

window_record main_window_record(HINSTANCE instance, int x, int y, size s) {
    window_record r = window_record::make(main_window_proc, main_window_class, instance);
    r.window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));
    // A shared icon belongs to the system, so it must not be destroyed here or at exit.
    r.window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                                           GetSystemMetrics(SM_CXSMICON),
                                                           GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    // A class brush may be a system colour index plus one; the one added keeps index 0 apart from
    // a null brush.
    r.window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    r.title = main_window_title;
    r.ex_style = WS_EX_STATICEDGE;
    r.style = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
    r.x = x;
    r.y = y;
    r.width = s.width;
    r.height = s.height;
    return r;
}

// Offers each message to the accelerators first, then to the F1 and Tab routing, then to the
// dialog manager; whoever takes it ends its trip. The routing has to come before IsDialogMessageW,
// which would otherwise use Tab for its own order of controls.
int run_message_loop(HWND main, HACCEL accelerators) {
    MSG msg;
    BOOL got;
    // GetMessageW gives 0 for WM_QUIT but -1 on an error, so a plain test for true would go on
    // looping with a message that was never filled in.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) break;
        if (TranslateAcceleratorW(main, accelerators, &msg)) continue;
        if (route_help_key(main, msg) || route_tab(msg)) continue;
        if (IsDialogMessageW(main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // After WM_QUIT wParam carries the code given to PostQuitMessage, which becomes the exit code.
    return int(msg.wParam);
}

// The library is initialised before any window is made, and the stored place is settled before the
// window record, which needs it. An early return gives 0, so the exit code does not tell a failed
// start from a normal end.
int start(HINSTANCE instance, const wchar_t* command_line, int show_command) {
    InitCommonControls();
    main_window_start start_record;
    start_record.start_minimised = starts_minimised(command_line) ? 1 : 0;

    // The library stays loaded for the life of the process.
    HMODULE library = LoadLibraryW(L"tessel.dll");
    if (!library) {
        MessageBoxW(nullptr, L"Cannot load library.", L"Error", MB_ICONERROR);
        return 0;
    }
    FARPROC found = GetProcAddress(library, "tessel_initialize");
    // Through void(*)() so the compiler accepts the change of signature.
    auto initialize = reinterpret_cast<initialize_function>(reinterpret_cast<void (*)()>(found));
    if (!initialize) {
        MessageBoxW(nullptr, L"Cannot find function.", L"Error", MB_ICONERROR);
        return 0;
    }
    initialize();

    const size window_size = window_size_from_system();
    ini_file settings(L"corvo");
    const int stored_x = settings.read_int(L"x_pos");
    const int stored_y = settings.read_int(L"y_pos");
    const start_position pos =
        choose_start_position(stored_x, stored_y, primary_monitor(), window_size, every_monitor(),
                              GetSystemMetrics(SM_CYCAPTION));
    // The file is touched only when the chosen place has to be recorded, not on each start.
    if (pos.write_back) {
        settings.write_int(settings_section, L"x_pos", pos.x);
        settings.write_int(settings_section, L"y_pos", pos.y);
    }

    window_record record = main_window_record(instance, pos.x, pos.y, window_size);
    // The claim is a local of this function, so it lasts through the message loop below. A process
    // that does not own it leaves before it makes a window.
    instance_claim claim;
    if (!claim.owns()) return 0;

    // A window closed while it was being made has posted its quit already;
    // the loop below then ends at once.
    HWND main = nullptr;
    try {
        main = open_main_window(record, start_record, show_command);
    } catch (const winexception& e) {
        wchar_t text[512];
        wsprintfW(text, L"(Main) %s Error %d", e.text, e.code);
        MessageBoxW(nullptr, text, L"Corvelle", MB_OK | MB_ICONWARNING);
        return 0;
    } catch (...) {
        MessageBoxW(nullptr, L"(Main) Unknown", L"Exception", MB_OK | MB_ICONWARNING);
        return 0;
    }

    // Reached only when open_main_window has not thrown, since both handlers above return.
    claim.started();

    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_MAIN));
    return run_message_loop(main, accelerators);
}

}  // namespace

}  // namespace corvelle

// Failures while the window is made get their message box inside start; an exception from
// elsewhere in it ends the program here without one.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int show_command) {
    try {
        return corvelle::start(instance, command_line, show_command);
    } catch (...) {
        return 0;  // nothing escapes the entry point
    }
}
