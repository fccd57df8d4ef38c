#include "app/pane_container.h"

#include "app/tab_set.h"
#include "picker/picker_pane.h"
#include "ruler/ruler_pane.h"
#include "panel/color_controls.h"
#include "ui/creation_error.h"
#include "ui/dpi.h"
#include "ui/pane_messages.h"
#include "ui/theme_brush.h"
#include "ui/window_object.h"
#include "ui/winexception.h"

#include <memory>

namespace corvelle {

namespace {

// Where a pane stands when its tab is shown, and where the other one is
// parked: below the tab control's visible area, which clips it away.
constexpr RECT pane_place = {9, 29, 9 + 548, 29 + 266};
constexpr int parked_y = 400;

// A window's own size is scaled alone, as the pane's children are scaled
// from its origin: scaling its two edges could make it a pixel smaller than
// they reach.
void move_pane(HWND pane, int y) {
    if (pane)
        MoveWindow(pane, scaled(pane_place.left), y, scaled(pane_place.right - pane_place.left),
                   scaled(pane_place.bottom - pane_place.top), TRUE);
}

}  // namespace

class pane_container : public window_object {
public:
    std::unique_ptr<picker_pane_window> picker;
    std::unique_ptr<ruler_pane_window> ruler;

private:
    std::unique_ptr<color_controls> controls;

    void create_panes(tab_state& block) {
        const HWND tab_control = window();
        const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(tab_control, GWLP_HINSTANCE));
        const HWND main_window = GetParent(tab_control);
        const shared_theme_capture one_print_of_the_tab_control;
        make_child([&] { picker = create_picker_pane(instance, tab_control, main_window, block.hsbrgb, block.copyaction); });
        make_child([&] {
            ruler = create_ruler_pane(instance, tab_control, main_window, block.siderulers, block.currentaction,
                                      block.hsbrgb, block.copyaction, block.default_zoom);
        });
        if (picker) make_child([&] { controls.reset(create_color_controls(instance, picker->window)); });
        block.picker = picker.get();
        block.ruler = ruler.get();
        block.controls = controls.get();
        if (picker) {
            picker->params.controls = controls.get();
            picker->params.recent = block.recent;
            PostMessageW(picker->window, MSG_PANE_INIT, 0, 0);
        }
        if (ruler) {
            ruler->params.controls = controls.get();
            ruler->params.recent = block.recent;
            ruler->params.status_ruler = block.statusruler;
            PostMessageW(ruler->window, MSG_PANE_INIT, 0, 0);
        }
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case MSG_CREATE_PANES:
                // Raised errors travel back to the sender.
                return guarded<LRESULT>(0, [&] {
                    create_panes(*reinterpret_cast<tab_state*>(lparam));
                    return LRESULT(0);
                });
            case MSG_SETTINGS_CHANGED:
                if (ruler) PostMessageW(ruler->window, MSG_RULER_REFRESH, 0, 0);
                if (picker) PostMessageW(picker->window, MSG_PICKER_REFRESH, 0, 0);
                break;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

std::unique_ptr<window_object> make_pane_container() { return std::make_unique<pane_container>(); }

namespace {

// Whether Tab and the arrow keys go into a pane's controls: the parked
// pane stays visible and enabled, so only this keeps the focus from
// moving to controls nobody can see.
void set_reachable_by_tab(HWND pane, bool reachable) {
    auto set_flag = [&](int index, LONG_PTR flag) {
        const LONG_PTR style = GetWindowLongPtrW(pane, index);
        SetWindowLongPtrW(pane, index, reachable ? style | flag : style & ~flag);
    };
    set_flag(GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    set_flag(GWL_STYLE, WS_TABSTOP);
}

// Parks a pane below the tab control's visible area, keeping its x and size.
void park_pane(HWND pane, HWND tab_control) {
    if (!pane) return;
    RECT r;
    GetWindowRect(pane, &r);
    MapWindowPoints(nullptr, tab_control, reinterpret_cast<POINT*>(&r), 2);
    MoveWindow(pane, r.left, scaled(parked_y), r.right - r.left, r.bottom - r.top, TRUE);
    set_reachable_by_tab(pane, false);
}

void bring_pane_into_view(HWND pane) {
    if (!pane) return;
    move_pane(pane, scaled(pane_place.top));
    set_reachable_by_tab(pane, true);
}

}  // namespace

void show_pane(HWND tab_control, int index) {
    const pane_container* c = window_object::of<pane_container>(tab_control);
    if (!c) return;
    const HWND picker = c->picker ? c->picker->window : nullptr;
    const HWND ruler = c->ruler ? c->ruler->window : nullptr;
    if (index == ruler_tab) {
        bring_pane_into_view(ruler);
        if (ruler) PostMessageW(ruler, MSG_RULER_REFRESH, 0, 0);
        park_pane(picker, tab_control);
    } else if (index == picker_tab) {
        bring_pane_into_view(picker);
        if (picker) PostMessageW(picker, MSG_PICKER_REFRESH, 0, 0);
        park_pane(ruler, tab_control);
    }
}

}  // namespace corvelle
