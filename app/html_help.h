// The help viewer, reached only when help is asked for: its library
// brings the COM libraries with it, which a start does not need.
#pragma once
#include <windows.h>

#include <htmlhelp.h>

namespace corvelle {

// HtmlHelpW from hhctrl.ocx, loaded on the first call and kept; nullptr
// when the viewer is missing.
HWND html_help(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data);

}  // namespace corvelle
