// A screen reader's view of a window: its client-area object through
// AccessibleObjectFromWindow, read in this process or from another one.
#pragma once
#include <windows.h>

#include <string>

namespace testing_support {

struct accessible_reading {
    HRESULT result = E_FAIL;  // of AccessibleObjectFromWindow
    std::wstring name, value;
    long role = -1;  // -1: no role answered
};

// Reads the window's OBJID_CLIENT object for CHILDID_SELF. COM is begun
// on this thread first when it has none.
accessible_reading read_accessible(HWND window);

// The same read by another process (msaa_reader.exe beside this test),
// pumping this thread's messages meanwhile so the window can answer;
// "name|role|value" as it printed it in UTF-8, or "<no reader>" /
// "<timeout>".
std::string read_accessible_elsewhere(HWND window, DWORD timeout_ms = 30000);

// The result of read_accessible in the reader's form.
std::string reading_text(const accessible_reading& reading);

}  // namespace testing_support
