// Left-button input sent straight to a control's window, with client
// coordinates packed as the signed 16-bit halves the controls read.
#pragma once
#include <windows.h>

namespace testing_support {

inline LPARAM client_point(int x, int y) { return MAKELPARAM(WORD(x), WORD(y)); }

inline void press(HWND window, int x, int y) { SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, client_point(x, y)); }
inline void move(HWND window, int x, int y) { SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, client_point(x, y)); }
inline void release(HWND window, int x, int y) { SendMessageA(window, WM_LBUTTONUP, 0, client_point(x, y)); }

// Press at one point, move to another, release there.
inline void drag(HWND window, int x0, int y0, int x1, int y1) {
    press(window, x0, y0);
    move(window, x1, y1);
    release(window, x1, y1);
}

}  // namespace testing_support
