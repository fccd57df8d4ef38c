/*
 * Takes Tab and F1 out of the message stream before the dialog manager can act on them. A router
 * that returns true has dealt with the message, and the caller must not dispatch it further. Modal
 * loops run their own pump, so there a thread hook passes messages to the F1 router, with the
 * window kept in filter_main.
 */
#include "app/keyboard_routing.h"

#include "res/resource_ids.h"
#include "ruler/capture_view.h"
#include "ruler/ruler_messages.h"
#include "ui/pane_messages.h"

namespace corvelle {

namespace {

// The high bit, which makes the SHORT negative, means down; the low bit is only the toggle state.
bool held(int key) { return GetKeyState(key) < 0; }

bool is_key(const MSG& msg, WPARAM key) { return msg.message == WM_KEYDOWN && msg.wParam == key; }

bool is_full_screen_view(HWND w) {
    wchar_t name[32] = {};
    return w && GetClassNameW(w, name, 32) && lstrcmpW(name, capture_view_class) == 0 && !GetParent(w);
}

// The main window of the modal loop the filter serves.
HWND filter_main = nullptr;

LRESULT CALLBACK message_filter(int code, WPARAM wparam, LPARAM lparam) {
    if (code >= 0 && filter_main && route_help_key(filter_main, *reinterpret_cast<const MSG*>(lparam))) return TRUE;
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

bool route_tab(const MSG& msg) {
    if (!is_key(msg, VK_TAB) || held(VK_CONTROL) || held(VK_MENU)) return false;
    const HWND focus = GetFocus();
    if (!focus) return false;
    if (SendMessageW(focus, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTTAB) return false;
    const WPARAM backwards = held(VK_SHIFT) ? 1 : 0;
    // The focus itself first: the full-screen view is a window of its own.
    for (HWND w = focus; w; w = GetParent(w)) {
        const HWND next = reinterpret_cast<HWND>(SendMessageW(w, MSG_NEXT_TAB_STOP, backwards, reinterpret_cast<LPARAM>(focus)));
        if (next && IsWindow(next)) {
            SetFocus(next);
            return true;
        }
        // Stops at the first window that is not a child, since GetParent would go on from a popup
        // to its owner.
        if (!(GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD)) break;
    }
    return false;
}

bool route_help_key(HWND main, const MSG& msg) {
    if (!is_key(msg, VK_F1) || held(VK_CONTROL) || held(VK_MENU) || held(VK_SHIFT)) return false;
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    if (is_full_screen_view(root)) SendMessageW(root, MSG_LEAVE_FULLSCREEN, 0, 0);
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_HELP, 0), 0);
    return true;
}

// Filters nest: the former window is saved here and put back by the destructor, so they must end
// in reverse order.
help_key_filter::help_key_filter(HWND main) : previous_main(filter_main) {
    filter_main = main;
    hook = SetWindowsHookExW(WH_MSGFILTER, message_filter, nullptr, GetCurrentThreadId());
}

help_key_filter::~help_key_filter() {
    if (hook) UnhookWindowsHookEx(hook);
    filter_main = previous_main;
}

}  // namespace corvelle
