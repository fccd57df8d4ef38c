/*
 * Takes the program under test through one test case by way of app_runner. pid and main describe
 * the latest start, and the control lookups go through main, so start has to succeed before they
 * or close_program are used.
 */
#include "program_fixture.h"

#include "wait.h"

#include "app/messages.h"

#include <commctrl.h>

namespace testing_support {

std::string program_ini(int tab, const std::string& keys) {
    return "[common]\r\nx_pos=60\r\ny_pos=60\r\ntabindex=" + std::to_string(tab) + "\r\ntrayalways=0\r\n" + keys;
}

void program_test::make_folder(const app_files& files) {
    // Reset first, so the old runner is destroyed before the new one is built; assignment alone
    // would do it the other way round.
    app.reset();
    app = std::make_unique<app_runner>(files);
    pid = 0;
    main = nullptr;
}

HWND program_test::start(const std::wstring& arguments) {
    if (!app) make_folder();
    pid = app->start(arguments);
    main = pid ? app->main_window(pid) : nullptr;
    return main;
}

HWND program_test::start_with(const std::string& ini_text, const std::wstring& arguments) {
    app_files files;
    files.ini_text = ini_text;
    make_folder(files);
    return start(arguments);
}

DWORD program_test::close_program() {
    // Posted, not sent, so this thread goes straight on to wait_exit.
    PostMessageW(main, WM_CLOSE, 0, 0);
    return app->wait_exit(pid);
}

HWND program_test::tabs() const { return GetDlgItem(main, corvelle::IDC_MAINTAB); }

int program_test::selected_tab() const { return int(SendMessageW(tabs(), TCM_GETCURSEL, 0, 0)); }

HWND program_test::pane(const wchar_t* class_name) const {
    HWND found = nullptr;
    wait_until([&] { return (found = FindWindowExW(tabs(), nullptr, class_name, nullptr)) != nullptr; });
    return found;
}

void program_test::TearDown() {
    if (app) app->end_all();
}

}  // namespace testing_support
