#include "ruler/ruler_pane.h"

#include "app/pane_messages.h"
#include "picker/color_controls.h"
#include "picker/controls_bar.h"
#include "picker/controls_bar_ids.h"
#include "ruler/capture_monitor.h"
#include "ruler/capture_view.h"
#include "ruler/picked_color_well.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_toolbar.h"
#include "ruler/ruler_toolbar_ids.h"
#include "settings/settings_record.h"
#include "tessel/tessel.h"
#include "ui/app_theme.h"
#include "ui/creation_error.h"
#include "ui/theme_brush.h"
#include "ui/widget_messages.h"
#include "ui/widgets.h"
#include "ui/window_record.h"

#include <array>

namespace corvelle {

namespace {

constexpr const wchar_t* pane_class = L"class_cruler";
// The 1-pixel grey frame round the capture view at (5, 5).
constexpr RECT view_frame = {4, 4, 262, 262};
constexpr COLORREF frame_grey = RGB(0x64, 0x64, 0x64);
// The wait that lets the desktop repaint once the overlay is gone, before
// the view grabs the live screen.
constexpr DWORD repaint_wait_ms = 100;

struct value_label {
    const wchar_t* text;
    int y;
};
constexpr std::array<value_label, 6> value_labels = {{
    {L"H:", 80}, {L"S:", 105}, {L"B:", 130}, {L"R:", 163}, {L"G:", 188}, {L"B:", 213},
}};

struct pane_state {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HWND parent = nullptr;  // the tab control, whose themed body the pane continues
    theme_brush theme;
    HBRUSH face = nullptr;
    std::array<widget, 6> labels;
    widget html_label, hide;
    std::unique_ptr<picked_color_well_window> swatch;
    std::unique_ptr<capture_monitor> monitor;
    std::unique_ptr<controls_bar_window> bar;
    std::unique_ptr<ruler_toolbar_window> toolbar;
    ruler_view_params view_params;
    HWND view = nullptr;
    ruler_pane_params* params = nullptr;

    ~pane_state() {
        if (face) DeleteObject(face);
        theme.release();
    }

    int& current_colour() const { return params->colour_settings[settings_record::currentcolor_index]; }
    HWND controller() const { return params->controls ? params->controls->controller.window : nullptr; }

    void refresh_bar_and_swatch() const {
        bar->params->colour_settings = params->colour_settings;
        bar->params->controls = params->controls;
        SendMessageW(bar->window, MSG_FIELDS_REFRESH, 0, 0);
        swatch->params->colour = COLORREF(current_colour());
        SendMessageW(swatch->window, MSG_SWATCH_REPAINT, 0, 0);
    }

    // The colour tab shows the picked colour too.
    void refresh_colour() const {
        if (HWND c = controller()) SendMessageW(c, TSM_SETCOLOR, 0, LPARAM(current_colour()));
        refresh_bar_and_swatch();
    }

    // The tab was shown or the options changed: take over the colour tab's
    // colour and the side rulers setting.
    void resynchronise() {
        if (HWND c = controller()) current_colour() = int(SendMessageW(c, TSM_GETCOLOR, 0, 0));
        refresh_bar_and_swatch();
        view_params.border = params->side_rulers && *params->side_rulers ? 15 : 0;
        SendMessageW(view, MSG_APPLY_BORDER, 0, 0);
    }

    void begin_capture() {
        ShowWindow(view, SW_HIDE);
        hide_without_activating(params->main_window);
        monitor->start(view_params.zoom, view_params.border);
    }

    void end_capture() {
        if (!monitor->active()) return;
        const pixel_rect area = monitor->end();
        Sleep(repaint_wait_ms);
        SendMessageW(view, MSG_CAPTURE_AT, MAKEWPARAM(WORD(area.left), WORD(area.top)), view_params.zoom);
        // The view and the main window always come back: a hidden main
        // window can keep the focus when no other window takes it.
        ShowWindow(view, SW_SHOW);
        if (!IsWindowVisible(params->main_window)) ShowWindow(params->main_window, SW_SHOW);
        if (GetFocus() != params->main_window) SetFocus(params->main_window);
    }

    void paint() const {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        theme.fill_background(dc, window, parent);
        HBRUSH grey = CreateSolidBrush(frame_grey);
        FillRect(dc, &view_frame, grey);
        DeleteObject(grey);
        EndPaint(window, &ps);
    }
};

pane_state* pane_of(HWND window) { return reinterpret_cast<pane_state*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

void build(pane_state& p, const CREATESTRUCTW& cs) {
    p.instance = cs.hInstance;
    p.parent = cs.hwndParent;
    p.theme.themed = app_themed();
    for (size_t i = 0; i < value_labels.size(); ++i)
        p.labels[i] = create_label(p.instance, p.window, 0, value_labels[i].text, 360, value_labels[i].y, 20, 20);
    p.html_label = create_label(p.instance, p.window, IDC_RULER_HTML_LABEL, L"HTML:", 346, 245, 33, 16);
    p.hide = create_push_button(L"Hide", p.instance, p.window, IDC_RULER_HIDE, 1, 459, 4, 85, 60);
    p.swatch = create_picked_color_well(p.instance, p.window);
    p.monitor = std::make_unique<capture_monitor>(p.instance, p.window);
    p.params = static_cast<ruler_pane_params*>(cs.lpCreateParams);
    p.face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    p.theme.capture_from(p.parent);
    const ruler_pane_params& r = *p.params;
    p.bar = create_controls_bar(p.instance, p.window, r.main_window, r.copy_action, false, 383, 77);
    p.toolbar = create_ruler_toolbar(p.instance, p.window, r.main_window, r.copy_action, r.current_action);
    p.view_params.current_action = r.current_action;
    p.view_params.copy_action = r.copy_action;
    p.view_params.zoom = zoom_of_default(r.default_zoom);
    p.view_params.main_window = r.main_window;
    p.view = create_capture_view(p.instance, p.window, &p.view_params);
    p.params->view = p.view;
}

LRESULT on_create(HWND window, const CREATESTRUCTW& cs) {
    auto p = std::make_unique<pane_state>();
    p->window = window;
    build(*p, cs);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p.release()));
    return 0;
}

LRESULT pane_message(pane_state& p, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: p.paint(); return 0;
        case WM_COMMAND:
            if (HIWORD(wparam) == BN_CLICKED && LOWORD(wparam) == IDC_RULER_HIDE)
                ShowWindow(p.params->main_window, SW_MINIMIZE);
            return 0;
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(
                p.theme.static_color(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), p.parent, p.face));
        case MSG_COLOR_PICKED:
            p.current_colour() = int(COLORREF(lparam));
            p.refresh_colour();
            return 0;
        case MSG_SELECTION_SIZE: PostMessageW(p.toolbar->window, MSG_SHOW_SIZE, wparam, lparam); return 0;
        case MSG_PANE_INIT: p.refresh_colour(); break;
        case MSG_RULER_REFRESH: p.resynchronise(); break;
        case MSG_CAPTURE_BEGIN: p.begin_capture(); return 0;
        case MSG_CAPTURE_TRACK:
            if (p.monitor->active()) p.monitor->track();
            return 0;
        case MSG_CAPTURE_END: p.end_capture(); return 0;
        case MSG_CAPTURE_RELEASED:
            // Ends it as the button's own release does, enabling full screen too.
            if (p.monitor->active())
                SendMessageW(p.toolbar->window, MSG_BUTTON_UP, 0,
                             reinterpret_cast<LPARAM>(GetDlgItem(p.toolbar->window, IDC_PR_CAPTURE)));
            return 0;
        case MSG_ENTER_FULLSCREEN: SendMessageW(p.view, MSG_SET_FULLSCREEN, 0, 1); return 0;
        default: break;
    }
    return DefWindowProcW(p.window, message, wparam, lparam);
}

LRESULT CALLBACK pane_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE)
        return guarded<LRESULT>(-1, [&] { return on_create(window, *reinterpret_cast<const CREATESTRUCTW*>(lparam)); });
    pane_state* p = pane_of(window);
    if (!p) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_DESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete p;
        return 0;
    }
    return pane_message(*p, message, wparam, lparam);
}

}  // namespace

std::unique_ptr<ruler_pane> create_ruler_pane(HINSTANCE instance, HWND tab_control, HWND main_window,
                                              bool* side_rulers, int* current_action, int* colour_settings,
                                              int* copy_action, int default_zoom) {
    auto pane = std::make_unique<ruler_pane>();
    ruler_pane_params& at = pane->params;
    at.main_window = main_window;
    at.side_rulers = side_rulers;
    at.current_action = current_action;
    at.colour_settings = colour_settings;
    at.copy_action = copy_action;
    at.default_zoom = default_zoom;
    window_record r = window_record::make(pane_procedure, pane_class, instance);
    r.register_class();
    r.title = L"Pixel Ruler";
    r.ex_style = WS_EX_CONTROLPARENT;
    r.style = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP;
    r.parent = tab_control;
    r.create_param = &pane->params;
    pane->window = r.create_at(at.x, at.y, at.width, at.height);
    r.show(SW_SHOWNORMAL);
    UpdateWindow(pane->window);
    return pane;
}

}  // namespace corvelle
