/*
 * Builds the main window's menu bar and the notification-area popup. Items shared by both carry
 * the same command ids, so one WM_COMMAND handler can serve them. The bar's handles are returned
 * in a menu_set, which mark_view later needs to move the mark between views, while the popup is
 * made afresh for each showing.
 */
#include "app/menus.h"

#include "res/resource_ids.h"
#include "handles/handles.h"

namespace corvelle {

namespace {

HMENU popup_in(HMENU bar, const wchar_t* text) {
    HMENU popup = CreatePopupMenu();
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), text);
    return popup;
}

void item(HMENU menu, UINT id, const wchar_t* text) { AppendMenuW(menu, MF_STRING, id, text); }

}  // namespace

menu_set attach_menu_bar(HWND window) {
    menu_set m;
    m.window = window;
    m.bar = CreateMenu();
    m.file = popup_in(m.bar, L"&File");
    item(m.file, IDM_EXIT, L"E&xit");
    m.edit = popup_in(m.bar, L"&Edit");
    item(m.edit, IDM_OPTIONS, L"&Options...");
    m.view = popup_in(m.bar, L"&View");
    item(m.view, IDM_VIEW_RULER, L"Capture and Ruler");
    item(m.view, IDM_VIEW_PICKER, L"Color Picker");
    m.help = popup_in(m.bar, L"&Help");
    item(m.help, IDM_HELP, L"&Help...");
    item(m.help, IDM_HOMEPAGE, L"&Visit Corvelle Home...");
    AppendMenuW(m.help, MF_SEPARATOR, 0, nullptr);
    item(m.help, IDM_ABOUT, L"&About...");
    // From here the window owns the bar, and destroying the window frees it together with its
    // popups.
    SetMenu(window, m.bar);
    return m;
}

void mark_view(const menu_set& menus, int command) {
    if (command == 0) return;
    // Marks the given item and clears the others in the id range, so IDM_VIEW_RULER must not be
    // above IDM_VIEW_PICKER.
    CheckMenuRadioItem(menus.view, IDM_VIEW_RULER, IDM_VIEW_PICKER, UINT(command), MF_BYCOMMAND);
}

void track_tray_menu(HWND window) {
    const menu_handle menu(CreatePopupMenu());
    item(menu.get(), IDM_VIEW_PICKER, L"Color Picker");
    item(menu.get(), IDM_VIEW_RULER, L"Eyedropper and Pixel Ruler");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    item(menu.get(), IDM_EXIT, L"E&xit");
    POINT at = {};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; WM_NULL afterwards lets it end cleanly.
    SetForegroundWindow(window);
    // Without TPM_RETURNCMD the choice reaches the window as WM_COMMAND, just as from the menu
    // bar.
    TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    PostMessageW(window, WM_NULL, 0, 0);
}

}  // namespace corvelle
