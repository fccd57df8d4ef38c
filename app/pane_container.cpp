#include "app/pane_container.h"

#include "app/tab_set.h"
#include "picker/picker_pane.h"
#include "ruler/ruler_pane.h"
#include "ui/color_controls.h"
#include "ui/creation_error.h"
#include "ui/pane_messages.h"
#include "ui/winexception.h"

#include <memory>

namespace corvelle {

namespace {

// Where a pane stands when its tab is shown, and where the other one is
// parked: below the tab control's visible area, which clips it away.
constexpr RECT pane_place = {9, 29, 9 + 548, 29 + 266};
constexpr int parked_y = 400;

struct pane_container {
    HINSTANCE instance = nullptr;
    HWND tab_control = nullptr;
    HWND main_window = nullptr;
    std::unique_ptr<color_pane> picker;
    std::unique_ptr<ruler_pane> ruler;
    std::unique_ptr<color_controls> controls;
    tab_state* block = nullptr;
};

// There is one main tab control, so one previous procedure.
WNDPROC previous_procedure = nullptr;

pane_container* container_of(HWND tab_control) {
    return reinterpret_cast<pane_container*>(GetWindowLongPtrW(tab_control, GWLP_USERDATA));
}

void create_panes(HWND tab_control, tab_state& block) {
    auto c = std::make_unique<pane_container>();
    c->instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(tab_control, GWLP_HINSTANCE));
    c->tab_control = tab_control;
    c->main_window = GetParent(tab_control);
    c->block = &block;
    try {
        c->picker = create_picker_pane(c->instance, tab_control, c->main_window, block.hsbrgb, block.copyaction);
    } catch (const winexception& e) {
        show_creation_error(e);
    }
    try {
        c->ruler = create_ruler_pane(c->instance, tab_control, c->main_window, block.siderulers, block.currentaction,
                                     block.hsbrgb, block.copyaction, block.default_zoom);
    } catch (const winexception& e) {
        show_creation_error(e);
    }
    if (c->picker) {
        try {
            c->controls.reset(create_color_controls(c->instance, c->picker->window));
        } catch (const winexception& e) {
            show_creation_error(e);
        }
    }
    block.picker = c->picker.get();
    block.ruler = c->ruler.get();
    block.controls = c->controls.get();
    if (c->picker) {
        c->picker->params.controls = c->controls.get();
        PostMessageW(c->picker->window, MSG_PANE_INIT, 0, 0);
    }
    if (c->ruler) {
        c->ruler->params.controls = c->controls.get();
        PostMessageW(c->ruler->window, MSG_PANE_INIT, 0, 0);
    }
    SetWindowLongPtrW(tab_control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c.release()));
}

void move_pane(HWND pane, int y) {
    if (pane) MoveWindow(pane, pane_place.left, y, pane_place.right - pane_place.left, pane_place.bottom - pane_place.top, TRUE);
}

}  // namespace

LRESULT CALLBACK pane_container_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case MSG_CREATE_PANES:
            // Raised errors travel back to the sender, never through the
            // system's frames.
            return guarded<LRESULT>(0, [&] {
                previous_procedure = reinterpret_cast<WNDPROC>(wparam);
                create_panes(window, *reinterpret_cast<tab_state*>(lparam));
                return LRESULT(0);
            });
        case MSG_SETTINGS_CHANGED:
            if (pane_container* c = container_of(window)) {
                if (c->ruler) PostMessageW(c->ruler->window, MSG_RULER_REFRESH, 0, 0);
                if (c->picker) PostMessageW(c->picker->window, MSG_PICKER_REFRESH, 0, 0);
            }
            break;
        case WM_DESTROY:
            // The pane windows go with the control as its children.
            delete container_of(window);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default: break;
    }
    return CallWindowProcW(previous_procedure, window, message, wparam, lparam);
}

namespace {

// Parks a pane below the tab control's visible area, keeping its x and size.
void park_pane(HWND pane, HWND tab_control) {
    if (!pane) return;
    RECT r;
    GetWindowRect(pane, &r);
    MapWindowPoints(nullptr, tab_control, reinterpret_cast<POINT*>(&r), 2);
    MoveWindow(pane, r.left, parked_y, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

void show_pane(HWND tab_control, int index) {
    pane_container* c = container_of(tab_control);
    if (!c) return;
    const HWND picker = c->picker ? c->picker->window : nullptr;
    const HWND ruler = c->ruler ? c->ruler->window : nullptr;
    if (index == ruler_tab) {
        move_pane(ruler, pane_place.top);
        if (ruler) PostMessageW(ruler, MSG_RULER_REFRESH, 0, 0);
        park_pane(picker, tab_control);
    } else if (index == picker_tab) {
        move_pane(picker, pane_place.top);
        if (picker) PostMessageW(picker, MSG_PICKER_REFRESH, 0, 0);
        park_pane(ruler, tab_control);
    }
}

}  // namespace corvelle
