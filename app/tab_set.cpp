/*
 * Builds the tab control and the state block that links the settings to the panes. create makes
 * the block first, then the control, and lastly the panes, which receive the block's address by
 * message. Tabs are inserted afterwards, and select_tab keeps the control, the block and the
 * visible pane in step.
 */
#include "app/tab_set.h"

#include "app/messages.h"
#include "app/pane_container.h"
#include "settings/settings_record.h"
#include "ui/creation_error.h"
#include "ui/dpi.h"
#include "ui/pane_messages.h"

#include <commctrl.h>

namespace corvelle {

namespace {
HFONT gui_font() { return layout_gui_font(); }
}  // namespace

void tab_set::create(HWND main_window, HINSTANCE instance, settings_record& settings, int client_width,
                     int client_height) {
    // Mostly pointers into settings, which must therefore outlive the block; the default zoom is a
    // number copied here, so later changes do not reach it.
    state.reset(new tab_state{IDC_MAINTAB, 0, 0, nullptr, nullptr, nullptr, &settings.siderulers,
                              &settings.currentaction, &settings.hsbrgb(), &settings.copyaction(), settings.defzoom(),
                              recent_list{&settings.recent, &settings.recentcolours}});
    state->statusruler = &settings.statusruler;
    InitCommonControls();
    control = window_record::make(nullptr, WC_TABCONTROLW, instance);
    control.ex_style = WS_EX_CONTROLPARENT;
    control.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TCS_FOCUSNEVER | TCS_FLATBUTTONS;
    control.parent = main_window;
    control.menu_or_id = reinterpret_cast<HMENU>(INT_PTR(IDC_MAINTAB));
    // At scale 1 a client width of 600 gives a control from 5 to 595, a margin of 5 on both sides.
    control.create_at(scaled(5), scaled(7), client_width - scaled(10), client_height - metric_for_dpi(SM_CYMENUSIZE, layout_dpi()) - scaled(12));
    control.show(SW_SHOWNORMAL);
    install_panes(make_pane_container());
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), FALSE);
    InvalidateRect(control.window, nullptr, TRUE);
}

void tab_set::install_panes(std::unique_ptr<window_object> container) {
    // Subclassing comes first, since the container is what answers MSG_CREATE_PANES.
    window_object::subclass(control.window, std::move(container));
    send_rethrowing(control.window, MSG_CREATE_PANES, 0, reinterpret_cast<LPARAM>(state.get()));
}

void tab_set::insert_tab(const wchar_t* text) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(text);
    // The old count is the new tab's index, so the ruler tab must be inserted first and the picker
    // second.
    SendMessageW(control.window, TCM_INSERTITEMW, WPARAM(state->count), reinterpret_cast<LPARAM>(&item));
    ++state->count;
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), TRUE);
}

bool tab_set::select_tab(int index) {
    if (index > state->count - 1) return false;  // index + 1 could overflow
    SendMessageW(control.window, TCM_SETCURSEL, WPARAM(index), 0);
    state->current = index;
    if (index != ruler_tab && index != picker_tab) return false;
    // TCM_SETCURSEL sends no selection notification, so the pane is switched here.
    show_pane(control.window, index);
    return true;
}

}  // namespace corvelle
