#include "picker/picker_pane.h"

#include "tessel/tessel.h"
#include "ui/app_theme.h"
#include "ui/color_controls.h"
#include "ui/controls_bar.h"
#include "ui/creation_error.h"
#include "ui/pane_messages.h"
#include "ui/pane_settings.h"
#include "ui/theme_brush.h"
#include "ui/widgets.h"
#include "ui/window_record.h"

#include <array>

namespace corvelle {

namespace {

constexpr const wchar_t* pane_class = L"class_cpicker";

struct mode_radio {
    int id;
    const wchar_t* text;
    int y;
    int mode;  // the hsbrgb value it stands for
};
constexpr std::array<mode_radio, 6> mode_radios = {{
    {IDC_MODE_HUE, L"H:", 77, 3},
    {IDC_MODE_SATURATION, L"S:", 102, 4},
    {IDC_MODE_BRIGHTNESS, L"B:", 127, 5},
    {IDC_MODE_RED, L"R:", 160, 0},
    {IDC_MODE_GREEN, L"G:", 185, 1},
    {IDC_MODE_BLUE, L"B:", 210, 2},
}};

// The radio button that shows a mode; saturation's for any value out of range.
int radio_of_mode(int mode) {
    for (const mode_radio& r : mode_radios)
        if (r.mode == mode) return r.id;
    return IDC_MODE_SATURATION;
}

struct picker_pane {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HWND parent = nullptr;  // the tab control, whose themed body the pane continues
    theme_brush theme;
    std::array<widget, 6> radios;
    widget label, hide;
    picker_pane_params* params = nullptr;
    std::unique_ptr<controls_bar_window> bar;
    HBRUSH face = nullptr;
    bool setting_mode = false;  // BM_CLICK below calls set_color_mode again

    ~picker_pane() {
        if (face) DeleteObject(face);
        theme.release();
    }

    int& setting(int index) const { return params->colour_settings[index]; }
    HWND controller() const { return params->controls ? params->controls->controller.window : nullptr; }

    void set_color_mode(int mode) {
        setting(hsbrgb_index) = mode;
        SendMessageW(controller(), TSM_SETMODE, 0, mode | MODE_INVERTED);
        if (setting_mode) return;
        setting_mode = true;
        SendMessageW(GetDlgItem(window, radio_of_mode(mode)), BM_CLICK, 0, 0);
        setting_mode = false;
    }

    void hand_over_and_refresh_fields() const {
        bar->params->colour_settings = params->colour_settings;
        bar->params->controls = params->controls;
        SendMessageW(bar->window, MSG_FIELDS_REFRESH, 0, 0);
    }

    void refresh_from_controller() const {
        setting(currentcolor_index) = int(SendMessageW(controller(), TSM_GETCOLOR, 0, 0));
        hand_over_and_refresh_fields();
    }

    void apply_stored_colour_and_mode() {
        SendMessageW(controller(), TSM_SETCOLOR, 0, LPARAM(setting(currentcolor_index)));
        set_color_mode(setting(hsbrgb_index));
        hand_over_and_refresh_fields();
    }
};

picker_pane* pane_of(HWND window) { return reinterpret_cast<picker_pane*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

void build(picker_pane& p, const CREATESTRUCTW& cs) {
    p.instance = cs.hInstance;
    p.parent = cs.hwndParent;
    p.theme.themed = app_themed();
    for (size_t i = 0; i < mode_radios.size(); ++i) {
        const mode_radio& r = mode_radios[i];
        p.radios[i] = create_radio_button(r.text, p.instance, p.window, r.id, 346, r.y, 30, 20);
    }
    p.label = create_label(p.instance, p.window, IDC_HTML_LABEL, L"HTML:", 346, 245, 33, 16);
    p.hide = create_push_button(L"Hide", p.instance, p.window, IDC_HIDE, 1, 459, 4, 85, 60);
    p.params = static_cast<picker_pane_params*>(cs.lpCreateParams);
    p.bar = create_controls_bar(p.instance, p.window, p.params->main_window, p.params->copy_action, true, 383, 77);
    p.face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    p.theme.capture_from(p.parent);
}

LRESULT on_create(HWND window, const CREATESTRUCTW& cs) {
    auto p = std::make_unique<picker_pane>();
    p->window = window;
    build(*p, cs);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p.release()));
    return 0;
}

LRESULT on_command(picker_pane& p, WPARAM wparam) {
    if (HIWORD(wparam) != BN_CLICKED) return 0;
    const int id = LOWORD(wparam);
    for (const mode_radio& r : mode_radios)
        if (r.id == id) p.set_color_mode(r.mode);
    if (id == IDC_HIDE) ShowWindow(p.params->main_window, SW_MINIMIZE);
    return 0;
}

LRESULT CALLBACK pane_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE)
        return guarded<LRESULT>(-1, [&] { return on_create(window, *reinterpret_cast<const CREATESTRUCTW*>(lparam)); });
    picker_pane* p = pane_of(window);
    if (!p) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_DESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete p;
            return 0;
        case WM_PAINT: p->theme.paint_background(window, p->parent); return 0;
        case WM_NOTIFY:
            if (wparam != WPARAM(IDC_CONTROLLER)) break;
            p->refresh_from_controller();
            return 1;
        case WM_COMMAND: return on_command(*p, wparam);
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(
                p->theme.static_color(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), p->parent, p->face));
        case MSG_PANE_INIT: p->apply_stored_colour_and_mode(); break;
        case MSG_PICKER_REFRESH: p->refresh_from_controller(); break;
        default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

std::unique_ptr<color_pane> create_picker_pane(HINSTANCE instance, HWND tab_control, HWND main_window,
                                               int* colour_settings, int* copy_action) {
    auto pane = std::make_unique<color_pane>();
    pane->params.main_window = main_window;
    pane->params.colour_settings = colour_settings;
    pane->params.copy_action = copy_action;
    window_record r = window_record::make(pane_procedure, pane_class, instance);
    r.register_class();
    r.title = L"Color Picker";
    r.ex_style = WS_EX_CONTROLPARENT;
    r.style = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP;
    r.parent = tab_control;
    r.create_param = &pane->params;
    const picker_pane_params& at = pane->params;
    pane->window = r.create_at(at.x, at.y, at.width, at.height);
    r.show(SW_SHOWNORMAL);
    return pane;
}

}  // namespace corvelle
