/*
 * Routes a dialog's messages to its own handler object, kept in the window's user data.
 * WM_INITDIALOG has the factory create the handler and stores it before on_init runs, so messages
 * that on_init provokes already reach it. Without a handler, as before WM_INITDIALOG or after
 * WM_DESTROY, the answer is FALSE, which leaves the message to the dialog manager.
 */
#include "ui/dialog.h"

#include <windowsx.h>

namespace corvelle {

namespace {

dialog_handler* handler_of(HWND dialog) {
    return reinterpret_cast<dialog_handler*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

INT_PTR dispatch(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        auto* factory = reinterpret_cast<dialog_factory*>(lparam);
        dialog_handler* handler = factory ? factory->create(dialog) : nullptr;
        SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handler));
        if (handler) handler->on_init(dialog);
        return TRUE;
    }
    dialog_handler* handler = handler_of(dialog);
    if (!handler) return FALSE;
    // The macros keep the sign, so a captured mouse left of or above the dialog gives negative
    // coordinates.
    const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    switch (message) {
        case WM_DESTROY:
            // The dialog owns its handler. Clearing the slot first means no later message can find
            // the deleted object.
            SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
            delete handler;
            return FALSE;
        case WM_PAINT: handler->on_paint(); return FALSE;
        case WM_DRAWITEM: return handler->on_draw_item(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        case WM_CTLCOLORSTATIC: {
            HBRUSH brush = handler->on_ctl_color_static(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
            // The dialog manager takes this result as the brush itself, not as a yes or no.
            return brush ? reinterpret_cast<INT_PTR>(brush) : FALSE;
        }
        case WM_LBUTTONDOWN: return handler->on_lbutton_down(dialog, x, y);
        case WM_LBUTTONUP: return handler->on_lbutton_up(dialog, x, y);
        case WM_MOUSEMOVE: return handler->on_mouse_move(dialog, x, y);
        case WM_COMMAND: return handler->on_command(dialog, LOWORD(wparam), HIWORD(wparam));
        case WM_NOTIFY: return handler->on_notify(dialog, wparam, reinterpret_cast<NMHDR*>(lparam));
        default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Handlers' errors stop here, never in the system's dialog manager.
    try {
        return dispatch(dialog, message, wparam, lparam);
    } catch (...) {
        return FALSE;
    }
}

}  // namespace corvelle
