#include "ruler/ruler_pane.h"

#include "ruler/capture_mode.h"
#include "ruler/capture_view.h"
#include "ruler/picked_color_well.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_toolbar.h"
#include "ruler/ruler_toolbar_ids.h"
#include "tessel/tessel.h"
#include "ui/app_theme.h"
#include "panel/color_controls.h"
#include "panel/controls_bar.h"
#include "panel/controls_bar_ids.h"
#include "ui/creation_error.h"
#include "ui/dpi.h"
#include "handles/handles.h"
#include "ui/pane_messages.h"
#include "ui/pane_settings.h"
#include "ui/tab_order.h"
#include "ui/theme_brush.h"
#include "ui/widget_messages.h"
#include "ui/widgets.h"
#include "ui/window_object.h"
#include "ui/window_record.h"
#include "ui/winexception.h"

#include <windowsx.h>

#include <array>

namespace corvelle {

namespace {

constexpr const wchar_t* pane_class = L"class_cruler";
constexpr COLORREF frame_grey = RGB(0x64, 0x64, 0x64);
// The wait that lets the desktop repaint once the overlay is gone, before
// the view grabs the live screen.
constexpr DWORD repaint_wait_ms = 100;

struct value_label {
    const wchar_t* text;
    int y;
};
// The two "B:" entries are not duplicates: the first closes the H, S, B group and the second the
// R, G, B group, which starts after a wider gap (33 pixels instead of 25).
constexpr std::array<value_label, 6> value_labels = {{
    {L"H:", 80}, {L"S:", 105}, {L"B:", 130}, {L"R:", 163}, {L"G:", 188}, {L"B:", 213},
}};

class ruler_pane : public window_object {
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;  // the tab control, whose themed body the pane continues
    theme_brush theme;
    brush_handle face;
    std::array<widget, 6> labels;
    widget html_label, hide;
    std::unique_ptr<picked_color_well_window> swatch;
    std::unique_ptr<capture_mode> monitor;
    std::unique_ptr<controls_bar_window> bar;
    std::unique_ptr<ruler_toolbar_window> toolbar;
    ruler_view_params view_params;
    HWND view = nullptr;
    ruler_pane_params* params = nullptr;
    // How the capture mode under way began, and the main window before it.
    bool key_capture = false;
    bool main_was_visible = true, main_was_minimised = false;

    int& current_colour() const { return params->colour_settings[currentcolor_index]; }
    HWND toolbar_window() const { return toolbar ? toolbar->window : nullptr; }
    bool capturing() const { return monitor && monitor->active(); }

    void refresh_bar_and_swatch() const {
        if (bar) {
            bar->params->colour_settings = params->colour_settings;
            bar->params->controls = params->controls;
            SendMessageW(bar->window, MSG_FIELDS_REFRESH, 0, 0);
        }
        if (swatch) {
            swatch->params->colour = COLORREF(current_colour());
            SendMessageW(swatch->window, MSG_SWATCH_REPAINT, 0, 0);
        }
        PostMessageW(params->main_window, MSG_COLOR_SHOWN, 0, LPARAM(COLORREF(current_colour())));
    }

    // The colour tab shows the picked colour too.
    void refresh_colour() const {
        if (params->controls) give_colour(*params->controls, COLORREF(current_colour()));
        refresh_bar_and_swatch();
    }

    // The tab was shown or the options changed: take over the colour tab's
    // colour and the side rulers setting.
    void resynchronise() {
        if (params->controls) current_colour() = int(corvelle::current_colour(*params->controls));
        refresh_bar_and_swatch();
        view_params.border = params->side_rulers && *params->side_rulers ? 15 : 0;
        SendMessageW(view, MSG_APPLY_BORDER, 0, 0);
    }

    // A colour of the list becomes the current colour, as a pick does; it
    // is taken again, so it moves to the front.
    void open_recent_menu(LPARAM at) {
        const std::optional<colorref> chosen = track_recent_menu(
            window(), swatch->window, {GET_X_LPARAM(at), GET_Y_LPARAM(at)}, params->recent,
            params->colour_settings[htmlformat_index]);
        if (!chosen) return;
        current_colour() = int(COLORREF(*chosen));
        refresh_colour();
        PostMessageW(params->main_window, MSG_COLOR_TAKEN, 0, LPARAM(*chosen));
    }

    // by_key: no held button drives capture mode (the capture hotkey, or
    // Space on the capture button); it may start while the main window is
    // minimised or hidden in the notification area.
    void begin_capture(bool by_key) {
        if (!monitor || !view || monitor->active()) return;
        key_capture = by_key;
        main_was_visible = IsWindowVisible(params->main_window) != FALSE;
        main_was_minimised = IsIconic(params->main_window) != FALSE;
        ShowWindow(view, SW_HIDE);
        if (main_was_visible) hide_without_activating(params->main_window);
        monitor->start(view_params.zoom, view_params.border, by_key);
    }

    // The view and the main window always come back: a hidden main window
    // can keep the focus when no other window takes it.
    void show_windows_again() const {
        ShowWindow(view, SW_SHOW);
        if (!IsWindowVisible(params->main_window)) ShowWindow(params->main_window, SW_SHOW);
        if (GetFocus() != params->main_window) SetFocus(params->main_window);
    }

    // A cancel leaves the program as it was: hidden stays hidden,
    // minimised stays minimised.
    void restore_windows() const {
        if (!key_capture || (main_was_visible && !main_was_minimised)) {
            show_windows_again();
            return;
        }
        ShowWindow(view, SW_SHOW);
        if (main_was_visible) ShowWindow(params->main_window, SW_SHOWMINNOACTIVE);
    }

    // True when a capture was taken.
    bool end_capture() {
        if (!capturing()) return false;
        const pixel_rect area = monitor->end();
        Sleep(repaint_wait_ms);
        SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(WORD(area.left), WORD(area.top)), view_params.zoom);
        if (key_capture) {
            ShowWindow(view, SW_SHOW);
            SendMessageW(params->main_window, MSG_KEY_CAPTURE_TAKEN, 0, 0);
        } else {
            show_windows_again();
        }
        return true;
    }

    // Capture mode ends, and the view keeps the picture it had.
    void cancel_capture() {
        if (!capturing()) return;
        monitor->end();
        // The button may still hold the mouse (Escape); its release now
        // goes wherever the pointer is.
        if (GetCapture()) ReleaseCapture();
        restore_windows();
    }

    // "Hide", the capture button, the tools and full screen, the view, the
    // width and height with their copy buttons, then the colour's fields
    // and its copy button: the view sits among the toolbar's controls.
    std::vector<HWND> tab_order() const {
        std::vector<HWND> order;
        add_tab_stop(order, GetDlgItem(window(), IDC_RULER_HIDE));
        const HWND t = toolbar_window();
        for (int id : {IDC_PR_CAPTURE, IDC_PR_EYEDROPPER, IDC_PR_RULER, IDC_PR_HAND, IDC_PR_ZOOM_IN, IDC_PR_ZOOM_OUT,
                       IDC_PR_FULLSCREEN})
            add_tab_stop(order, GetDlgItem(t, id));
        if (view && GetParent(view) == window()) add_tab_stop(order, view);
        for (int id : {IDC_PR_WIDTH, IDC_PR_COPY_WIDTH, IDC_PR_HEIGHT, IDC_PR_COPY_HEIGHT}) add_tab_stop(order, GetDlgItem(t, id));
        if (bar)
            for (HWND w : child_tab_stops(bar->window)) order.push_back(w);
        return order;
    }

    void paint() const {
        paint_scope paint(window());
        theme.fill_background(paint.dc(), window(), parent);
        // A 1-pixel grey frame round the windowed view.
        const RECT v = windowed_view_place();
        const RECT frame = {v.left - 1, v.top - 1, v.right + 1, v.bottom + 1};
        const brush_handle grey(CreateSolidBrush(frame_grey));
        FillRect(paint.dc(), &frame, grey.get());
    }

    void on_create(const CREATESTRUCTW& cs) override {
        instance = cs.hInstance;
        parent = cs.hwndParent;
        params = static_cast<ruler_pane_params*>(cs.lpCreateParams);
        theme.themed = app_themed();
        const HWND self = window();
        const ruler_pane_params& r = *params;
        for (size_t i = 0; i < value_labels.size(); ++i)
            make_child([&] { labels[i] = create_label(instance, self, 0, value_labels[i].text, 360, value_labels[i].y, 20, 20); });
        make_child([&] { html_label = create_label(instance, self, IDC_RULER_HTML_LABEL, L"HTML:", 346, 245, 33, 16); });
        hide = create_push_button(L"Hide", instance, self, IDC_RULER_HIDE, 1, 459, 4, 85, 60);  // shows its own error
        make_child([&] { swatch = create_picked_color_well(instance, self); });
        make_child([&] { monitor = std::make_unique<capture_mode>(instance, self); });
        face.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        theme.capture_from(parent);
        make_child([&] { bar = create_controls_bar(instance, self, r.main_window, r.copy_action, false, 383, 77); });
        make_child([&] { toolbar = create_ruler_toolbar(instance, self, r.main_window, r.copy_action, r.current_action); });
        view_params.current_action = r.current_action;
        view_params.copy_action = r.copy_action;
        view_params.zoom = zoom_of_default(r.default_zoom);
        view_params.main_window = r.main_window;
        view_params.controls = &r.controls;
        const RECT place = windowed_view_place();
        view_params.width = place.right - place.left;
        view_params.height = place.bottom - place.top;
        make_child([&] { view = create_capture_view(instance, self, &view_params); });
        params->view = view;
        // The colour's controls come last in the dialog manager's order
        // too, so that Tab leaves the tab from its copy button.
        if (bar && view) SetWindowPos(bar->window, view, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_PAINT: paint(); return 0;
            case WM_DESTROY:
                // In full screen the view is a window of its own that would
                // outlive the pane and the state it points into.
                if (view && GetParent(view) != window()) DestroyWindow(view);
                params->view = view = nullptr;
                break;
            case WM_COMMAND:
                if (HIWORD(wparam) == BN_CLICKED && LOWORD(wparam) == IDC_RULER_HIDE) ShowWindow(params->main_window, SW_MINIMIZE);
                return 0;
            case WM_CTLCOLORSTATIC:
                return reinterpret_cast<LRESULT>(
                    theme.static_color(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), parent, face.get()));
            case WM_CONTEXTMENU:
                if (!swatch || reinterpret_cast<HWND>(wparam) != swatch->window) break;
                open_recent_menu(lparam);
                return 0;
            case WM_MEASUREITEM:
                if (measure_recent_item(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam))) return TRUE;
                break;
            case WM_DRAWITEM:
                if (draw_recent_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
                break;
            case MSG_COLOR_PICKED:
                current_colour() = int(COLORREF(lparam));
                refresh_colour();
                return 0;
            case MSG_SELECTION_SIZE:
                if (HWND t = toolbar_window()) PostMessageW(t, MSG_SHOW_SIZE, wparam, lparam);
                return 0;
            case MSG_PANE_INIT:
                view_params.status_ruler = params->status_ruler;
                refresh_colour();
                break;
            case MSG_RULER_REFRESH: resynchronise(); break;
            case MSG_CAPTURE_BEGIN: begin_capture(wparam == capture_begin_by_key); return 0;
            case MSG_CAPTURE_TRACK:
                if (capturing()) monitor->track();
                return 0;
            case MSG_CAPTURE_END: return end_capture() ? 1 : 0;
            case MSG_CAPTURE_CANCEL: cancel_capture(); return 0;
            case MSG_CAPTURE_RELEASED:
                // Ends it as the button's own release does, enabling full screen too.
                if (capturing())
                    SendMessageW(toolbar_window(), MSG_BUTTON_UP, 0,
                                 reinterpret_cast<LPARAM>(GetDlgItem(toolbar_window(), IDC_PR_CAPTURE)));
                return 0;
            case MSG_NEXT_TAB_STOP:
                return reinterpret_cast<LRESULT>(next_in_order(tab_order(), reinterpret_cast<HWND>(lparam), wparam != 0, false));
            case MSG_ENTER_FULLSCREEN: SendMessageW(view, MSG_SET_FULLSCREEN, 0, 1); return 0;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

}  // namespace

std::unique_ptr<ruler_pane_window> create_ruler_pane(HINSTANCE instance, HWND tab_control, HWND main_window,
                                              bool* side_rulers, int* current_action, int* colour_settings,
                                              int* copy_action, int default_zoom) {
    auto pane = std::make_unique<ruler_pane_window>();
    ruler_pane_params& at = pane->params;
    at.main_window = main_window;
    at.side_rulers = side_rulers;
    at.current_action = current_action;
    at.colour_settings = colour_settings;
    at.copy_action = copy_action;
    at.default_zoom = default_zoom;
    window_record r = window_record::make(window_object::procedure<ruler_pane>, pane_class, instance);
    r.register_class();
    r.title = L"Pixel Ruler";
    r.ex_style = WS_EX_CONTROLPARENT;
    r.style = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP;
    r.parent = tab_control;
    r.create_param = &pane->params;
    pane->window = r.create_at(scaled(at.x), scaled(at.y), scaled(at.width), scaled(at.height));
    r.show(SW_SHOWNORMAL);
    UpdateWindow(pane->window);
    return pane;
}

}  // namespace corvelle
