/*
 * Runs the picker tab's child window and keeps three things in step: the caller's settings array,
 * the colour controls and the editable bar. A change in the controls arrives as WM_NOTIFY, is
 * stored as the current colour, shown in the bar and posted to the main window; a radio button
 * click goes the other way, into the settings and the controls. The pane works through a pointer
 * to the creator's parameters, so that record must outlive the window. Its controls pointer may
 * still be null, and every use allows for that; MSG_PANE_INIT applies the stored colour and mode.
 */
#include "picker/picker_pane.h"

#include "tessel/tessel.h"
#include "ui/app_theme.h"
#include "ui/dpi.h"
#include "panel/color_controls.h"
#include "panel/controls_bar.h"
#include "ui/creation_error.h"
#include "handles/handles.h"
#include "ui/pane_messages.h"
#include "ui/pane_settings.h"
#include "ui/theme_brush.h"
#include "ui/widgets.h"
#include "ui/window_object.h"
#include "ui/window_record.h"

#include <windowsx.h>

#include <array>

namespace corvelle {

namespace {

constexpr const wchar_t* pane_class = L"class_cpicker";

// One row ties a button to its mode, so creation, click handling and radio_of_mode all read the
// same table.
struct mode_radio {
    int id;
    const wchar_t* text;
    int y;
    int mode;  // the hsbrgb value it stands for
};
// Rows are in screen order, not mode order: row 0 is mode 3, so a row's index must not be used as
// its mode.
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

class picker_pane : public window_object {
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;  // the tab control, whose themed body the pane continues
    theme_brush theme;
    std::array<widget, 6> radios;
    widget label, hide;
    // Points into the creator's record, so controls filled in there after creation are seen here
    // at once.
    picker_pane_params* params = nullptr;
    std::unique_ptr<controls_bar_window> bar;
    brush_handle face;
    bool setting_mode = false;  // BM_CLICK below calls set_color_mode again

    int& setting(int index) const { return params->colour_settings[index]; }

    // The click sends BN_CLICKED back through on_command, which calls this again with the button's
    // own mode; setting_mode ends that inner call before it clicks once more. The inner call also
    // repairs a bad stored value: 9 is stored first, radio_of_mode picks saturation, and its click
    // stores 4.
    void set_color_mode(int mode) {
        setting(hsbrgb_index) = mode;
        // Only the controls get MODE_INVERTED; the setting keeps the plain 0 to 5 that the table
        // is searched for.
        if (params->controls) set_mode_keeping_colour(*params->controls, mode | MODE_INVERTED);
        if (setting_mode) return;
        setting_mode = true;
        SendMessageW(GetDlgItem(window(), radio_of_mode(mode)), BM_CLICK, 0, 0);
        setting_mode = false;
    }

    void hand_over_and_refresh_fields(bool moved_by_user = false) const {
        // The bar is made last of the children, so a message handled during creation can come
        // before it exists.
        if (!bar) return;
        bar->params->colour_settings = params->colour_settings;
        bar->params->controls = params->controls;
        // SendMessageW returns only when the bar has handled the refresh, so the flag holds for
        // this one refresh and is cleared before another can see it.
        bar->params->moved_by_user = moved_by_user;
        SendMessageW(bar->window, MSG_FIELDS_REFRESH, 0, 0);
        bar->params->moved_by_user = false;
    }

    // Without controls the saved colour stays as it was read.
    void refresh_from_controller(bool moved_by_user = false) const {
        if (params->controls) setting(currentcolor_index) = int(current_colour(*params->controls));
        hand_over_and_refresh_fields(moved_by_user);
        PostMessageW(params->main_window, MSG_COLOR_SHOWN, 0, LPARAM(COLORREF(setting(currentcolor_index))));
    }

    void apply_stored_colour_and_mode() {
        // The colour goes in before the mode, so that the mode change, which keeps the controls'
        // colour, keeps the stored one.
        if (params->controls) give_colour(*params->controls, COLORREF(setting(currentcolor_index)));
        set_color_mode(setting(hsbrgb_index));
        hand_over_and_refresh_fields();
    }

    // A colour of the list becomes the current colour, as a pick does; it
    // is taken again, so it moves to the front.
    void open_recent_menu(LPARAM at) {
        // The signed macros matter: the menu key's -1 must stay -1 and not become 65535, and
        // screens left of or above the main one have negative coordinates. The controls must exist
        // here; WM_CONTEXTMENU checks that.
        const std::optional<colorref> chosen =
            track_recent_menu(window(), params->controls->well.window, {GET_X_LPARAM(at), GET_Y_LPARAM(at)},
                              params->recent, setting(htmlformat_index));
        // Nothing comes back after a dismissed menu, a save or a clear, and the current colour
        // then stays.
        if (!chosen) return;
        give_colour(*params->controls, COLORREF(*chosen));
        refresh_from_controller();
        PostMessageW(params->main_window, MSG_COLOR_TAKEN, 0, LPARAM(*chosen));
    }

    void on_create(const CREATESTRUCTW& cs) override {
        instance = cs.hInstance;
        parent = cs.hwndParent;
        params = static_cast<picker_pane_params*>(cs.lpCreateParams);
        theme.themed = app_themed();
        for (size_t i = 0; i < mode_radios.size(); ++i) {
            const mode_radio& r = mode_radios[i];
            radios[i] = create_radio_button(r.text, instance, window(), r.id, 346, r.y, 30, 20);
        }
        label = create_label(instance, window(), IDC_HTML_LABEL, L"HTML:", 346, 245, 33, 16);
        hide = create_push_button(L"Hide", instance, window(), IDC_HIDE, 1, 459, 4, 85, 60);
        bar = create_controls_bar(instance, window(), params->main_window, params->copy_action, true, 383, 77);
        // Kept as a member because static_color is handed it on each WM_CTLCOLORSTATIC.
        face.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        theme.capture_from(parent);
    }

    LRESULT on_command(WPARAM wparam) {
        if (HIWORD(wparam) != BN_CLICKED) return 0;
        const int id = LOWORD(wparam);
        for (const mode_radio& r : mode_radios)
            if (r.id == id) set_color_mode(r.mode);
        if (id == IDC_HIDE) ShowWindow(params->main_window, SW_MINIMIZE);
        return 0;
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_PAINT: theme.paint_background(window(), parent); return 0;
            case WM_NOTIFY:
                if (wparam != WPARAM(IDC_CONTROLLER)) break;
                // Without controls there is no movement to ask about; the stored colour is simply
                // shown again.
                if (!params->controls) {
                    refresh_from_controller();
                    return 1;
                }
                params->controls->kept.notified();
                refresh_from_controller(moved_by_user(*params->controls));
                return 1;
            case WM_COMMAND: return on_command(wparam);
            case WM_CTLCOLORSTATIC:
                return reinterpret_cast<LRESULT>(
                    theme.static_color(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), parent, face.get()));
            case WM_CONTEXTMENU:
                // wparam is the window that was right-clicked; anything but the well gets the
                // default handling.
                if (!params->controls || reinterpret_cast<HWND>(wparam) != params->controls->well.window) break;
                open_recent_menu(lparam);
                return 0;
            // The menu's owner is this pane, so its measure and draw requests arrive here while
            // open_recent_menu is still waiting for the choice.
            case WM_MEASUREITEM:
                if (measure_recent_item(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam))) return TRUE;
                break;
            case WM_DRAWITEM:
                if (draw_recent_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
                break;
            case MSG_PANE_INIT: apply_stored_colour_and_mode(); break;
            case MSG_PICKER_REFRESH: refresh_from_controller(); break;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

}  // namespace

std::unique_ptr<picker_pane_window> create_picker_pane(HINSTANCE instance, HWND tab_control, HWND main_window,
                                               int* colour_settings, int* copy_action) {
    // On the heap, so the address given to the window as create_param stays valid when the pointer
    // is returned.
    auto pane = std::make_unique<picker_pane_window>();
    pane->params.main_window = main_window;
    pane->params.colour_settings = colour_settings;
    pane->params.copy_action = copy_action;
    window_record r = window_record::make(window_object::procedure<picker_pane>, pane_class, instance);
    r.register_class();
    r.title = L"Color Picker";
    r.ex_style = WS_EX_CONTROLPARENT;
    r.style = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP;
    r.parent = tab_control;
    r.create_param = &pane->params;
    const picker_pane_params& at = pane->params;
    // on_create runs inside this call, so the parameters it reads are filled in above.
    pane->window = r.create_at(scaled(at.x), scaled(at.y), scaled(at.width), scaled(at.height));
    r.show(SW_SHOWNORMAL);
    return pane;
}

}  // namespace corvelle
