// corvelle.exe as an end-to-end test meets it: a fresh folder with a
// settings file, the program started there, its main window, tab control
// and two panes found, and the program ended after the test.
#pragma once
#include "app_runner.h"
#include "input.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

// A settings file with the window at (60, 60) on that tab and no tray
// icon, then the test's own keys (none of these again: the first wins).
std::string program_ini(int tab, const std::string& keys = "");

class program_test : public testing::Test {
protected:
    std::unique_ptr<app_runner> app;
    DWORD pid = 0;  // the last process started
    HWND main = nullptr;

    // A fresh folder with these files; what the test started before ends.
    void make_folder(const app_files& files = {});
    // Starts the program in the folder (a fresh one without a settings
    // file when there is none yet) and waits for its main window, which
    // it answers: nullptr when none came.
    HWND start(const std::wstring& arguments = L"");
    // A fresh folder with this settings file, and the program started there.
    HWND start_with(const std::string& ini_text, const std::wstring& arguments = L"");
    // WM_CLOSE to the main window, as a user's close; the exit code, or
    // STILL_ACTIVE when the process did not end.
    DWORD close_program();

    HWND tabs() const;
    int selected_tab() const;
    // The pane of that class on the tab control, once it is there.
    HWND pane(const wchar_t* class_name) const;
    HWND picker_pane() const { return pane(L"class_cpicker"); }
    HWND ruler_pane() const { return pane(L"class_cruler"); }

    void TearDown() override;
};

}  // namespace testing_support
