// One dialog procedure for every dialog of the program: it forwards the
// messages to a handler object made by the factory passed as lParam.
#pragma once
#include <windows.h>

namespace corvelle {

class dialog_handler {
public:
    virtual ~dialog_handler() = default;
    virtual void on_init(HWND dialog) = 0;
    virtual void on_paint() {}
    virtual INT_PTR on_draw_item(const DRAWITEMSTRUCT*) { return FALSE; }
    virtual HBRUSH on_ctl_color_static(HDC, HWND) { return nullptr; }
    virtual bool on_lbutton_down(HWND, int, int) { return false; }
    virtual bool on_lbutton_up(HWND, int, int) { return false; }
    virtual bool on_mouse_move(HWND, int, int) { return false; }
    virtual bool on_command(HWND, int, int) { return false; }
    virtual bool on_notify(HWND, WPARAM, NMHDR*) { return false; }
};

class dialog_factory {
public:
    virtual ~dialog_factory() = default;
    virtual dialog_handler* create(HWND dialog) = 0;
};

INT_PTR CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace corvelle
