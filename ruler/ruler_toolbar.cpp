#include "ruler/ruler_toolbar.h"

#include "res/resource_ids.h"
#include "ruler/ruler_messages.h"
#include "ruler/toolbar_parts.h"
#include "ui/app_theme.h"
#include "ui/dpi.h"
#include "ui/handles.h"
#include "ui/framed_edit.h"
#include "ui/icon_button.h"
#include "ui/theme_brush.h"
#include "ui/tooltip.h"
#include "ui/widget_messages.h"
#include "ui/widgets.h"
#include "ui/window_object.h"

#include <array>
#include <iterator>

namespace corvelle {

namespace {

constexpr const wchar_t* toolbar_class = L"class_prtoolbar";
constexpr COLORREF field_frame = 0x00B6A97F;
constexpr int copy_buffer_size = 10;

struct button_place {
    int id, x, y, size, image_size, icon;
    const wchar_t* tip;
};
// The five tools first, in the order of tool_button_actions.
constexpr std::array<button_place, 7> button_places = {{
    {IDC_PR_EYEDROPPER, 0, 60, 30, 24, IDI_TOOL_EYEDROPPER, L"Eyedropper Tool"},
    {IDC_PR_RULER, 0, 90, 30, 24, IDI_TOOL_RULER, L"Pixel Ruler"},
    {IDC_PR_HAND, 0, 120, 30, 24, IDI_TOOL_HAND, L"Move captured area"},
    {IDC_PR_ZOOM_IN, 30, 60, 30, 24, IDI_TOOL_ZOOM_IN, L"Zoom In"},
    {IDC_PR_ZOOM_OUT, 30, 90, 30, 24, IDI_TOOL_ZOOM_OUT, L"Zoom Out"},
    {IDC_PR_CAPTURE, 0, 0, 60, 48, IDI_TOOL_CAPTURE, L"Capture Screen Area"},
    {IDC_PR_FULLSCREEN, 30, 120, 30, 24, IDI_TOOL_FULLSCREEN, L"Fullscreen"},
}};

class ruler_toolbar : public window_object {
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;  // the pane
    theme_brush theme;
    brush_handle face;
    std::array<icon_button, 7> buttons;
    widget width_label, height_label;
    framed_edit width_edit, height_edit;
    icon_button copy_width, copy_height;
    tooltip_control tooltip;
    std::array<copy_tip, 2> copy_tips;
    // What a posted MSG_COPY_TEXT points at, until the main window reads it.
    wchar_t copied_width[copy_buffer_size] = {};
    wchar_t copied_height[copy_buffer_size] = {};
    ruler_toolbar_params* params = nullptr;

public:
    ~ruler_toolbar() override { theme.release(); }

private:
    HWND tab_control() const { return GetParent(parent); }
    HWND child(int id) const { return GetDlgItem(window(), id); }

    tool_buttons tools() const {
        tool_buttons t = {};
        for (std::size_t i = 0; i < tool_button_count; ++i) t[i] = buttons[i].window();
        return t;
    }

    void sync() {
        if (params->current_action) latch_tool(tools(), *params->current_action);
        for (copy_tip& tip : copy_tips) tip.update(tooltip, params->copy_action);
    }

    void button_up(HWND button) {
        const int action = action_of_button(tools(), button);
        if (action >= 0) {
            latch_tool(tools(), action);
            if (params->current_action) *params->current_action = action;
            return;
        }
        const int id = GetDlgCtrlID(button);
        if (id == IDC_PR_CAPTURE) {
            if (!SendMessageW(parent, MSG_CAPTURE_END, 0, 0)) return;
            // A capture exists now, so full screen has something to show.
            for (const icon_button& b : buttons)
                if (b.window() != child(IDC_PR_CAPTURE)) SendMessageW(b.window(), MSG_BUTTON_ENABLE, 0, 0);
        } else if (id == IDC_PR_FULLSCREEN) {
            SendMessageW(parent, MSG_ENTER_FULLSCREEN, 0, 0);
        } else if (id == IDC_PR_COPY_WIDTH) {
            post_copy(width_edit.window(), copied_width, copy_buffer_size, params->main_window);
        } else if (id == IDC_PR_COPY_HEIGHT) {
            post_copy(height_edit.window(), copied_height, copy_buffer_size, params->main_window);
        }
    }

    void on_create(const CREATESTRUCTW& cs) override {
        instance = cs.hInstance;
        parent = cs.hwndParent;
        theme.themed = app_themed();
        for (std::size_t i = 0; i < button_places.size(); ++i) {
            const button_place& p = button_places[i];
            buttons[i] = create_icon_button(instance, window(), p.id, p.x, p.y, p.size, p.size, p.image_size, p.icon, L"");
        }
        width_label = create_label(instance, window(), IDC_PR_WIDTH_LABEL, L"Width:", 0, 176, 35, 15);
        width_edit = create_framed_edit(instance, window(), IDC_PR_WIDTH, 0, 193, 39, 20, ES_READONLY, field_frame,
                                          GetSysColor(COLOR_WINDOW), framed_edit_kind::toolbar);
        copy_width = create_icon_button(instance, window(), IDC_PR_COPY_WIDTH, 40, 193, 20, 20, 16, IDI_COPY, L"");
        height_label = create_label(instance, window(), IDC_PR_HEIGHT_LABEL, L"Height:", 0, 221, 35, 15);
        height_edit = create_framed_edit(instance, window(), IDC_PR_HEIGHT, 0, 238, 39, 20, ES_READONLY, field_frame,
                                           GetSysColor(COLOR_WINDOW), framed_edit_kind::toolbar);
        copy_height = create_icon_button(instance, window(), IDC_PR_COPY_HEIGHT, 40, 238, 20, 20, 16, IDI_COPY, L"");
        tooltip = make_tooltip_control(instance, window(), PR_TOOLBAR_TOOL_ID);
        params = static_cast<ruler_toolbar_params*>(cs.lpCreateParams);
        SendMessageW(copy_width.window(), MSG_BUTTON_ENABLE, 0, 0);
        SendMessageW(copy_height.window(), MSG_BUTTON_ENABLE, 0, 0);
        theme.capture_from(tab_control());
        face.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        tooltip.record.create();
        for (std::size_t i = 0; i < button_places.size(); ++i) add_tooltip(tooltip, buttons[i].window(), nullptr, button_places[i].tip);
        copy_tips = {copy_tip{copy_width.window()}, copy_tip{copy_height.window()}};
        add_tooltip(tooltip, width_edit.window(), nullptr, L"Width of selection area");
        add_tooltip(tooltip, height_edit.window(), nullptr, L"Height of selection area");
        sync();
        // Full screen waits for the first capture.
        for (const icon_button& b : buttons)
            SendMessageW(b.window(), b.window() == child(IDC_PR_FULLSCREEN) ? MSG_BUTTON_DISABLE : MSG_BUTTON_ENABLE, 0, 0);
        show_size(width_edit.window(), height_edit.window(), 0, 0);
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_PAINT:
                theme.paint_background(window(), tab_control());
                // The full-screen toolbar may have changed the tool meanwhile.
                sync();
                return 0;
            case WM_CTLCOLORSTATIC: {
                SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
                const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
                const bool field = id == IDC_PR_WIDTH || id == IDC_PR_HEIGHT;
                return reinterpret_cast<LRESULT>(field ? face.get() : GetStockObject(NULL_BRUSH));
            }
            case MSG_BUTTON_DOWN:
                if (reinterpret_cast<HWND>(lparam) == child(IDC_PR_CAPTURE)) SendMessageW(parent, MSG_CAPTURE_BEGIN, 0, 0);
                break;
            case MSG_BUTTON_HOVER:
                if (reinterpret_cast<HWND>(lparam) == child(IDC_PR_CAPTURE)) SendMessageW(parent, MSG_CAPTURE_TRACK, 0, 0);
                return 0;
            case MSG_BUTTON_CAPTURE_LOST:
                if (reinterpret_cast<HWND>(lparam) == child(IDC_PR_CAPTURE)) SendMessageW(parent, MSG_CAPTURE_CANCEL, 0, 0);
                return 0;
            case MSG_BUTTON_UP: button_up(reinterpret_cast<HWND>(lparam)); return 0;
            case MSG_SHOW_SIZE:
                show_size(width_edit.window(), height_edit.window(), int(wparam), int(lparam));
                break;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

}  // namespace

std::unique_ptr<ruler_toolbar_window> create_ruler_toolbar(HINSTANCE instance, HWND pane, HWND main_window,
                                                           int* copy_action, int* current_action) {
    auto bar = std::make_unique<ruler_toolbar_window>();
    bar->params = std::make_unique<ruler_toolbar_params>();
    bar->params->main_window = main_window;
    bar->params->copy_action = copy_action;
    bar->params->current_action = current_action;
    window_record r = window_record::make(window_object::procedure<ruler_toolbar>, toolbar_class, instance);
    r.register_class();
    r.title = L"Pixel Ruler";
    r.ex_style = WS_EX_CONTROLPARENT;
    r.style = WS_CHILD;
    r.parent = pane;
    r.create_param = bar->params.get();
    const ruler_toolbar_params& p = *bar->params;
    bar->window = r.create_at(scaled(p.x), scaled(p.y), scaled(p.width), scaled(p.height));
    r.show(SW_SHOWNORMAL);
    return bar;
}

}  // namespace corvelle
