// Outside tools a user would use to look at the program's work: Windows
// command-line programs (reg.exe) and, under Wine, programs of the host
// system (xclip, python3) run through /bin/sh.
#pragma once
#include <windows.h>

#include <string>

namespace testing_support {

// Runs a Windows program and returns what it wrote to its standard output
// and error; empty when it did not start or did not end in time.
std::string run_captured(const std::wstring& command_line, DWORD timeout_ms = 20000);

// Runs the script with the host's /bin/sh (Wine maps the host's root to
// drive Z:). Returns its standard output and error, or "<timeout>" when
// it did not finish in time.
std::string host_shell(const std::string& script, DWORD timeout_ms = 20000);

// The host path of a file name in the host's /tmp, and its Windows name.
std::string host_temp_file(const std::string& name);
std::wstring windows_name_of_host_file(const std::string& host_path);
// The other way: the host path of a Windows file name; empty when the
// system cannot tell (not under Wine).
std::string host_path_of(const std::wstring& windows_name);

}  // namespace testing_support
