// The colour tab's four controls made and linked as its pane makes them:
// slider, controller, well and picker at their places on a 548 x 266
// pane, then link, mode and the three attachments in the pane's order.
#pragma once
#include "tessel_session.h"
#include "wait.h"

namespace testing_support {

inline HWND make_control(HWND parent, const char* class_name, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindowExA(WS_EX_TRANSPARENT, class_name, "", style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

struct colour_tab_set {
    HWND slider = nullptr, controller = nullptr, well = nullptr, picker = nullptr;

    explicit colour_tab_set(HWND pane) {
        slider = make_control(pane, TESSEL_CLASS_SLIDER, 0x50007280, 268, 0, 74, 266, 7003);
        controller = make_control(pane, TESSEL_CLASS_CONTROLLER, 0x50000008, 435, 3, 10, 10, 7000);
        well = make_control(pane, TESSEL_CLASS_WELL, 0x50000008, 347, 3, 100, 62, 7001);
        picker = make_control(pane, TESSEL_CLASS_PICKER, 0x50000008, 4, 4, 258, 258, 7002);
        if (complete()) link();
        pump_messages();
    }
    bool complete() const { return slider && controller && well && picker; }

    void link() const {
        send(controller, TSM_SETLINK, 0, 0);
        send(controller, TSM_SETMODE, 0, MODE_RED);
        send(controller, TSM_ATTACH, 0, reinterpret_cast<LPARAM>(well));
        send(controller, TSM_ATTACH, 1, reinterpret_cast<LPARAM>(picker));
        send(controller, TSM_ATTACH, 2, reinterpret_cast<LPARAM>(slider));
    }

    // What the pane does on start: the saved colour, then the saved mode.
    void start_with(COLORREF colour, int mode) const {
        send(controller, TSM_SETCOLOR, 0, LPARAM(colour));
        send(controller, TSM_SETMODE, 0, mode | MODE_INVERTED);
        pump_messages();
    }
};

}  // namespace testing_support
