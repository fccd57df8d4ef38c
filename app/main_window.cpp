#include "app/main_window.h"

#include "app/capture_hotkey.h"
#include "app/clipboard.h"
#include "app/core/main_window_rules.h"
#include "app/core/startup.h"
#include "app/html_help.h"
#include "app/messages.h"
#include "app/options_command.h"
#include "app/status_details.h"
#include "app/tray.h"
#include "ruler/capture_view.h"
#include "res/resource_ids.h"
#include "settings/home_page.h"
#include "ui/module_path.h"
#include "ui/monitors.h"
#include "ui/creation_error.h"
#include "handles/handles.h"
#include "ui/dpi.h"
#include "ui/pane_messages.h"
#include "ui/window_object.h"
#include "ui/winexception.h"

#include <commctrl.h>
#include <shellapi.h>

#include <memory>

namespace corvelle {

namespace {

HFONT gui_font() { return layout_gui_font(); }

void mark_view_for_tab(main_window& w, int tab_index) {
    mark_view(w.menus, view_command_for_tab(tab_index, IDM_VIEW_RULER, IDM_VIEW_PICKER));
}

void create_status_bar(main_window& w, bool grow_window = true) {
    w.status_bar = window_record::make(nullptr, STATUSCLASSNAMEW, w.instance);
    w.status_bar.title = L"";
    w.status_bar.style = WS_CHILD | WS_VISIBLE | CCS_BOTTOM;
    w.status_bar.parent = w.window;
    w.status_bar.menu_or_id = reinterpret_cast<HMENU>(INT_PTR(IDC_STATUSBAR));
    w.status_bar.create();
    SendMessageW(w.status_bar.window, WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), FALSE);
    w.status_bar.show(SW_SHOWNORMAL);
    if (!grow_window) return;
    RECT bar = {};
    GetClientRect(w.status_bar.window, &bar);
    RECT frame = {};
    GetWindowRect(w.window, &frame);
    MoveWindow(w.window, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top + bar.bottom,
               TRUE);
    SendMessageW(w.status_bar.window, WM_SIZE, 0, 0);  // docks at the new bottom
}

void build_content(main_window& w, const CREATESTRUCTW& cs) {
    w.settings.load_settings(w.instance, w.window);

    RECT client = {};
    GetClientRect(w.window, &client);  // before the menu takes its share
    make_child([&] { w.tabs.create(w.window, w.instance, w.settings, client.right, client.bottom); });

    w.start = static_cast<main_window_start*>(cs.lpCreateParams);
    w.minimized = w.start && w.start->start_minimised == 1;
    if (w.settings.trayalways || (w.settings.trayminimize && w.minimized)) set_tray_icon(w, true);

    w.menus = attach_menu_bar(w.window);
    make_child([&] { create_status_bar(w); });

    w.tabs.insert_tab(L"Eyedropper and Pixel Ruler");
    w.tabs.insert_tab(L"Color Picker");
    w.settings.tabcount = w.tabs.state->count;
    w.shown_colour = COLORREF(w.settings.currentcolor());
    w.tabs.select_tab(w.settings.tabindex);
    mark_view_for_tab(w, w.settings.tabindex);
    refresh_status_details(w);
}

// The client area a start at this DPI gives the window before its menu
// bar: the size start-up asks for, less the frame.
SIZE client_at_dpi(HWND window, int dpi) {
    const auto metric = [dpi](int index) { return metric_for_dpi(index, dpi); };
    const size s = main_window_size({metric(SM_CXBORDER), metric(SM_CXEDGE), metric(SM_CYSIZE), metric(SM_CYMENUSIZE),
                                     metric(SM_CYBORDER), metric(SM_CYEDGE)},
                                    dpi);
    const RECT frame = frame_for_dpi(DWORD(GetWindowLongW(window, GWL_STYLE)) & ~WS_VISIBLE,
                                     DWORD(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    return {s.width - (frame.right - frame.left), s.height - (frame.bottom - frame.top)};
}

HWND capture_view_of(const main_window& w) {
    const HWND pane = FindWindowExW(w.tabs.control.window, nullptr, L"class_cruler", nullptr);
    return pane ? FindWindowExW(pane, nullptr, capture_view_class, nullptr) : nullptr;
}

// On a monitor of another DPI the content is built again at that DPI, as a
// start there builds it: tab control, panes, fields, toolbars, fonts and the
// status bar. What the user set lives in the settings, which the new panes
// read as the first ones did; the capture view's capture is handed on.
void relayout_at_dpi(main_window& w, int dpi, const RECT& suggested) {
    if (dpi > 0 && dpi != w.dpi) {
        kept_capture capture = take_capture(capture_view_of(w));
        w.dpi = dpi;
        set_layout_dpi(dpi);
        if (w.status_bar.window) DestroyWindow(w.status_bar.window);
        w.status_bar = {};
        if (w.tabs.control.window) DestroyWindow(w.tabs.control.window);
        w.tabs.control = {};
        const SIZE client = client_at_dpi(w.window, dpi);
        make_child([&] { w.tabs.create(w.window, w.instance, w.settings, client.cx, client.cy); });
        make_child([&] { create_status_bar(w, false); });
        w.tabs.insert_tab(L"Eyedropper and Pixel Ruler");
        w.tabs.insert_tab(L"Color Picker");
        w.tabs.select_tab(w.settings.tabindex);
        mark_view_for_tab(w, w.settings.tabindex);
        SetWindowTextW(w.status_bar.window, w.status_text.c_str());
        give_capture(capture_view_of(w), std::move(capture));
    }
    SetWindowPos(w.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(w.status_bar.window, WM_SIZE, 0, 0);  // docks at the new bottom
    InvalidateRect(w.window, nullptr, TRUE);
}

// No WM_DPICHANGED comes for a window made on a monitor of another DPI
// than the system's: a start there lays out at that monitor's DPI at once.
void follow_monitor_dpi(main_window& w) {
    const int dpi = monitor_dpi(MonitorFromWindow(w.window, MONITOR_DEFAULTTONEAREST));
    if (dpi == w.dpi) return;
    RECT r = {};
    GetWindowRect(w.window, &r);
    r.right = r.left + MulDiv(r.right - r.left, dpi, w.dpi);
    r.bottom = r.top + MulDiv(r.bottom - r.top, dpi, w.dpi);
    relayout_at_dpi(w, dpi, r);
}

void on_move(main_window& w) {
    RECT r = {};
    GetWindowRect(w.window, &r);
    const position p =
        recorded_position({r.left, r.top, r.right, r.bottom}, monitor_of_rect(r), IsIconic(w.window) != FALSE);
    w.settings.x_pos = p.x;
    w.settings.y_pos = p.y;
}

// Once the window has its full size (the status bar included), before it
// is shown: at a DPI other than 96 it may reach off the monitor of its
// stored place. Moved, it stores the new place at once, as a first start
// stores its centred one.
void keep_on_monitor(main_window& w) {
    RECT r = {};
    GetWindowRect(w.window, &r);
    const position p = kept_on_monitor_at_dpi({r.left, r.top, r.right, r.bottom}, monitor_of_rect(r), layout_dpi());
    if (p.x == r.left && p.y == r.top) return;
    SetWindowPos(w.window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    w.settings.file.write_int(settings_section, L"x_pos", p.x);
    w.settings.file.write_int(settings_section, L"y_pos", p.y);
}

void paint_separator(HWND window) {
    const paint_scope paint(window);
    RECT client = {};
    GetClientRect(window, &client);
    const int colours[] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    for (int row = 0; row < 2; ++row) {
        const pen_handle pen(CreatePen(PS_SOLID, 1, GetSysColor(colours[row])));
        const selection with_pen(paint.dc(), pen.get());
        MoveToEx(paint.dc(), 0, row, nullptr);
        LineTo(paint.dc(), client.right, row);
    }
}

// The help file beside the program, not one found in whatever folder is
// current: a help file can carry scripts.
void open_help(const main_window& w) {
    const std::wstring file = module_folder(w.instance) + L"\\help.chm";
    html_help(GetDesktopWindow(), file.c_str(), HH_DISPLAY_TOC, 0);
    html_help(GetDesktopWindow(), (file + L"::/intro.html").c_str(), HH_DISPLAY_TOPIC, 0);
}

void show_tab_from_menu(main_window& w, int tab_index, int command) {
    // The tray menu sends these same commands, so the window may be minimized when one arrives; it
    // is restored before the tab is shown.
    if (w.minimized) ShowWindow(w.window, SW_RESTORE);
    w.settings.tabindex = wrap_tab_index(tab_index, w.settings.tabcount);
    w.tabs.select_tab(w.settings.tabindex);
    mark_view(w.menus, command);
}

// Restored from the taskbar or the notification area as the icon's click
// restores it, on the ruler tab with the new capture.
void show_after_key_capture(main_window& w) {
    if (IsIconic(w.window) || !IsWindowVisible(w.window)) ShowWindow(w.window, SW_SHOWNORMAL);
    SetForegroundWindow(w.window);
    SetFocus(w.window);
    if (w.settings.tabindex != ruler_tab) show_tab_from_menu(w, ruler_tab, IDM_VIEW_RULER);
}

void on_menu_command(main_window& w, int command) {
    switch (command) {
        case IDM_EXIT:
            // Goes through WM_CLOSE rather than straight to DestroyWindow, so that an open options
            // dialog can still defer the close.
            SendMessageW(w.window, WM_CLOSE, 0, 0);
            break;
        case IDM_OPTIONS:
            run_options_dialog(w, 0);
            break;
        case IDM_ABOUT:
            run_options_dialog(w, 1);
            break;
        case IDM_VIEW_RULER:
            show_tab_from_menu(w, ruler_tab, IDM_VIEW_RULER);
            break;
        case IDM_VIEW_PICKER:
            show_tab_from_menu(w, picker_tab, IDM_VIEW_PICKER);
            break;
        case IDM_HELP:
            open_help(w);
            break;
        case IDM_HOMEPAGE:
            ShellExecuteW(w.window, L"open", home_page_address, nullptr, nullptr, SW_SHOWDEFAULT);
            break;
        default:
            break;
    }
}

void on_accelerator(main_window& w, int command) {
    if (command == IDA_NEXT_TAB || command == IDA_PREV_TAB) {
        // The step is a long long so that the sum is computed wide and cannot overflow an int.
        // With two tabs, next from 1 gives 2 and wraps to 0; previous from 0 gives -1 and wraps to
        // 1.
        const long long step = command == IDA_NEXT_TAB ? 1 : -1;
        w.settings.tabindex = wrap_tab_index(w.settings.tabindex + step, w.settings.tabcount);
        w.tabs.select_tab(w.settings.tabindex);
    }
    // Other ids in this range change no tab here and only set the mark again from the stored
    // index.
    if (command >= IDA_CTRL_F1 && command <= IDA_PREV_TAB) mark_view_for_tab(w, w.settings.tabindex);
}

void on_command(main_window& w, WPARAM wparam) {
    const int command = LOWORD(wparam);
    const int code = HIWORD(wparam);
    // The high word is 0 for a menu and 1 for an accelerator. Controls put their notification code
    // in the same word, so a child control's id must not equal a command id handled here.
    if (code == 0) on_menu_command(w, command);
    if (code == 1) on_accelerator(w, command);
}

void on_notify(main_window& w, WPARAM wparam, const NMHDR& header) {
    if (wparam == WPARAM(IDC_STATUSBAR) && header.code == UINT(NM_RCLICK)) {
        track_status_menu(w);
        return;
    }
    if (wparam != WPARAM(IDC_MAINTAB) || header.code != UINT(TCN_SELCHANGE)) return;
    const int selected = int(SendMessageW(w.tabs.control.window, TCM_GETCURSEL, 0, 0));
    w.tabs.select_tab(selected);
    w.settings.tabindex = wrap_tab_index(selected, w.settings.tabcount);
    mark_view_for_tab(w, selected);
}

// The window on the frame; the state it owns is what the rest of the shell
// works with. It goes after the child windows, which hold addresses of
// the settings until they are gone.
class main_window_object : public window_object {
public:
    main_window w;

private:

    void on_create(const CREATESTRUCTW& cs) override {
        w.window = window();
        w.instance = cs.hInstance;
        w.dpi = layout_dpi();
        try {
            build_content(w, cs);
            keep_on_monitor(w);
            follow_monitor_dpi(w);
            // A key another program holds stays stored; the page says so.
            claim_capture_hotkey(w, w.settings.capturehotkey);
        } catch (...) {
            if (w.trayicon) set_tray_icon(w, false);  // the icon must not outlive a failed window
            throw;
        }
    }

    void on_destroy() {
        stop_copy_note(w);
        release_capture_hotkey(w);
        if (w.trayicon) set_tray_icon(w, false);
        // Written at the session's end already: again only if changed since.
        if (!w.saved_at_session_end || !w.settings.unchanged_since_save()) w.settings.save_settings();
        PostQuitMessage(0);
        if (w.start) w.start->ended = true;
    }

    // The session may end without any window being destroyed.
    void on_end_session(bool ending) {
        if (!ending) return;
        w.settings.save_settings();
        w.saved_at_session_end = true;
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message != 0 && message == shell_restart_message()) {
            on_shell_restart(w);
            return 0;
        }
        switch (message) {
            case WM_DESTROY:
                on_destroy();
                break;
            case WM_CLOSE:
                // The dialog's caller still uses this window's state.
                if (defer_close_to_options_dialog(w)) return 0;
                if (w.in_shell_call) {
                    PostMessageW(window(), WM_CLOSE, 0, 0);  // after the shell has answered
                    return 0;
                }
                DestroyWindow(window());
                return 0;
            case WM_MOVE:
                on_move(w);
                break;
            case WM_DPICHANGED:
                if (lparam) relayout_at_dpi(w, LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
                return 0;
            case WM_ENDSESSION:
                on_end_session(wparam != FALSE);
                return 0;
            case WM_SIZE:
                on_size(w, wparam);
                return 0;
            case WM_PAINT:
                paint_separator(window());
                return 0;
            case WM_NOTIFY:
                on_notify(w, wparam, *reinterpret_cast<const NMHDR*>(lparam));
                break;
            case WM_COMMAND:
                on_command(w, wparam);
                break;
            case MSG_TRAY:
                on_tray_message(w, UINT(lparam));
                return 0;
            case MSG_COLOR_TAKEN:
                if (w.settings.recentcolours) w.settings.recent.take(colorref(lparam));
                // The details compare with the newest recent colour.
                refresh_status_details(w);
                return 0;
            case MSG_COPY_TEXT: {
                const auto* text = reinterpret_cast<const wchar_t*>(lparam);
                if (copy_text_to_clipboard(w, text)) note_copy_in_status(w, text);
                return 0;
            }
            case MSG_COLOR_SHOWN:
                show_colour_in_status(w, COLORREF(lparam));
                return 0;
            case MSG_RECENT_CLEARED:
                refresh_status_details(w);
                return 0;
            case WM_HOTKEY:
                if (wparam == WPARAM(capture_hotkey_id)) on_capture_hotkey(w);
                return 0;
            case MSG_KEY_CAPTURE_TAKEN:
                show_after_key_capture(w);
                return 0;
            case MSG_RULER_FIGURES:
                show_figures_in_status(w, *reinterpret_cast<const ruler_figures*>(lparam));
                return 0;
            case WM_TIMER:
                if (wparam != IDT_COPY_NOTE) break;
                end_copy_note(w);
                return 0;
            default:
                break;
        }
        return pass_on(message, wparam, lparam);
    }
};

}  // namespace

// A failed WM_CREATE (-1 fails CreateWindowExW) leaves its error to
// start-up, which shows its box; no quit message is posted, since one in
// the queue would close the box before anyone saw it.
LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return window_object::procedure<main_window_object>(window, message, wparam, lparam);
}

main_window* main_window_state(HWND window) {
    auto* object = window_object::of<main_window_object>(window);
    return object ? &object->w : nullptr;
}

HWND open_main_window(window_record& record, main_window_start& start, int show_command) {
    record.create_param = &start;
    record.register_class();
    try {
        record.create();
    } catch (const winexception&) {
        if (start.ended) return nullptr;  // closed while it was being made
        throw;
    }
    // A close may come while the window is shown, too.
    if (!start.ended) record.show(start.start_minimised ? SW_MINIMIZE : show_command);
    return start.ended ? nullptr : record.window;
}

}  // namespace corvelle
