// The structure sizes and window-long slot that the program's design
// states as 32-bit numbers. The code always writes the SDK constant; on
// the 32-bit build those constants must be exactly these numbers. (The
// SDK's size macros are not constant expressions, so they are restated
// here with offsetof.)
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstddef>

namespace {
constexpr size_t notify_icon_v1 = offsetof(NOTIFYICONDATAW, szTip) + 64 * sizeof(WCHAR);
constexpr size_t tool_info_v2 = offsetof(TTTOOLINFOW, lParam) + sizeof(LPARAM);
}  // namespace

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(WNDCLASSEXW) == 48, "WNDCLASSEXW");
static_assert(notify_icon_v1 == 152, "first NOTIFYICONDATAW");
static_assert(tool_info_v2 == 44, "TOOLINFOW without its last reserved member");
static_assert(sizeof(TBBUTTON) == 20, "TBBUTTON");
static_assert(sizeof(LONG_PTR) == 4, "window extra bytes for the object pointer");
#else
static_assert(sizeof(WNDCLASSEXW) == 80 && notify_icon_v1 == 168 && tool_info_v2 == 64 && sizeof(TBBUTTON) == 32 &&
                  sizeof(LONG_PTR) == 8,
              "64-bit sizes");
#endif
