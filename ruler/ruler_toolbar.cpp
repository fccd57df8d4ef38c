/*
 * Builds the column of tool, capture and full-screen buttons and read-only size fields, and turns
 * what its buttons report into messages for the pane. create_ruler_toolbar fills the parameter
 * record and hands it to the window, whose on_create makes the children, registers their tooltips
 * and sets the starting states. After that on_message sorts the button messages by child, and
 * button_up carries out a finished press. The current tool and the copy action live outside in
 * shared ints, which sync reads again at every paint.
 */
#include "ruler/ruler_toolbar.h"

#include "res/resource_ids.h"
#include "ruler/ruler_messages.h"
#include "ruler/toolbar_parts.h"
#include "ui/app_theme.h"
#include "ui/dpi.h"
#include "handles/handles.h"
#include "ui/framed_edit.h"
#include "ui/icon_button.h"
#include "ui/theme_brush.h"
#include "ui/tooltip.h"
#include "ui/widget_messages.h"
#include "ui/widgets.h"
#include "ui/window_object.h"

#include <array>

namespace corvelle {

namespace {

constexpr const wchar_t* toolbar_class = L"class_prtoolbar";
// COLORREF keeps blue in the high byte: red 0x7F, green 0xA9, blue 0xB6.
constexpr COLORREF field_frame = 0x00B6A97F;
// Counts the terminator, so a copied number can have nine characters.
constexpr int copy_buffer_size = 10;

// The five tools, in the order of tool_button_actions.
constexpr tool_places tool_buttons = {{
    {IDC_PR_EYEDROPPER, 0, 60, IDI_TOOL_EYEDROPPER, L"Eyedropper Tool"},
    {IDC_PR_RULER, 0, 90, IDI_TOOL_RULER, L"Pixel Ruler"},
    {IDC_PR_HAND, 0, 120, IDI_TOOL_HAND, L"Move captured area"},
    {IDC_PR_ZOOM_IN, 30, 60, IDI_TOOL_ZOOM_IN, L"Zoom In"},
    {IDC_PR_ZOOM_OUT, 30, 90, IDI_TOOL_ZOOM_OUT, L"Zoom Out"},
}};
// The table above steps by 30, the button size, so neighbouring tools touch without overlapping;
// change the two together.
constexpr int tool_size = 30, tool_image_size = 24;

struct button_place {
    int id, x, y, size, image_size, icon;
    const wchar_t* tip;
};
// The buttons that are no tools: capture first, then full screen.
constexpr std::array<button_place, 2> button_places = {{
    {IDC_PR_CAPTURE, 0, 0, 60, 48, IDI_TOOL_CAPTURE, L"Capture Screen Area"},
    {IDC_PR_FULLSCREEN, 30, 120, 30, 24, IDI_TOOL_FULLSCREEN, L"Fullscreen"},
}};

// A number field: its label, then the read-only edit with its copy button
// in the row below.
struct field_place {
    // The label is 15 high and the edit 20: the width label covers 176 to 191, its edit 193 to
    // 213, and the height label starts at 221.
    int label_id, label_y;
    const wchar_t* label;
    int edit_id, copy_id, y;
    const wchar_t* tip;
};
// Row 0 must stay the width and row 1 the height: labels, edits, copies and copied share this
// index, and show_size gets edits[0] as the width.
constexpr std::array<field_place, 2> field_places = {{
    {IDC_PR_WIDTH_LABEL, 176, L"Width:", IDC_PR_WIDTH, IDC_PR_COPY_WIDTH, 193, L"Width of selection area"},
    {IDC_PR_HEIGHT_LABEL, 221, L"Height:", IDC_PR_HEIGHT, IDC_PR_COPY_HEIGHT, 238, L"Height of selection area"},
}};

// Whether the control of that id is one of the fields' edits.
bool is_field(int id) {
    for (const field_place& f : field_places)
        if (id == f.edit_id) return true;
    return false;
}

class ruler_toolbar : public window_object {
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;  // the pane
    theme_brush theme;
    brush_handle face;
    tool_group tools;
    std::array<icon_button, 2> buttons;  // in the order of button_places
    std::array<widget, 2> labels;
    std::array<framed_edit, 2> edits;
    std::array<icon_button, 2> copies;
    tooltip_control tooltip;
    std::array<copy_tip, 2> copy_tips;
    // What a posted MSG_COPY_TEXT points at, until the main window reads it.
    std::array<std::array<wchar_t, copy_buffer_size>, 2> copied = {};
    // Borrowed from the ruler_toolbar_window that create_ruler_toolbar returns, so that object has
    // to outlive the window; null until on_create sets it.
    ruler_toolbar_params* params = nullptr;

public:
    ~ruler_toolbar() override { theme.release(); }

private:
    HWND tab_control() const { return GetParent(parent); }
    HWND child(int id) const { return GetDlgItem(window(), id); }

    // Reads both ints through their pointers each time, so a change made elsewhere shows at the
    // next paint without a message.
    void sync() {
        tools.sync(params->current_action);
        for (copy_tip& tip : copy_tips) tip.update(tooltip, params->copy_action);
    }

    // Tools are tried first: press latches and stores the action, and answers false for other
    // buttons, which are then told apart by control id.
    void button_up(HWND button) {
        if (tools.press(button, params->current_action)) return;
        const int id = GetDlgCtrlID(button);
        if (id == IDC_PR_CAPTURE) {
            if (!SendMessageW(parent, MSG_CAPTURE_END, 0, 0)) return;
            // A capture exists now, so full screen has something to show.
            tools.enable();
            SendMessageW(child(IDC_PR_FULLSCREEN), MSG_BUTTON_ENABLE, 0, 0);
        } else if (id == IDC_PR_FULLSCREEN) {
            SendMessageW(parent, MSG_ENTER_FULLSCREEN, 0, 0);
        } else {
            // Each field has its own buffer, so copying the width and then the height leaves both
            // posted texts intact.
            for (std::size_t i = 0; i < field_places.size(); ++i)
                if (id == field_places[i].copy_id)
                    post_copy(edits[i].window(), copied[i].data(), copy_buffer_size, params->main_window);
        }
    }

    // The order matters: the tips need the children's windows, and sync needs params, the tooltip
    // and the buttons in copy_tips.
    void on_create(const CREATESTRUCTW& cs) override {
        instance = cs.hInstance;
        parent = cs.hwndParent;
        theme.themed = app_themed();
        tools.create(instance, window(), tool_buttons, tool_size, tool_image_size);
        for (std::size_t i = 0; i < button_places.size(); ++i) {
            const button_place& p = button_places[i];
            buttons[i] = create_icon_button(instance, window(), p.id, p.x, p.y, p.size, p.size, p.image_size, p.icon, L"");
        }
        const COLORREF fill = GetSysColor(COLOR_WINDOW);
        for (std::size_t i = 0; i < field_places.size(); ++i) {
            const field_place& f = field_places[i];
            labels[i] = create_label(instance, window(), f.label_id, f.label, 0, f.label_y, 35, 15);
            edits[i] = create_framed_edit(instance, window(), f.edit_id, 0, f.y, 39, 20, ES_READONLY, field_frame, fill,
                                          framed_edit_kind::toolbar);
            copies[i] = create_icon_button(instance, window(), f.copy_id, 40, f.y, 20, 20, 16, IDI_COPY, L"");
        }
        tooltip = make_tooltip_control(instance, window(), PR_TOOLBAR_TOOL_ID);
        params = static_cast<ruler_toolbar_params*>(cs.lpCreateParams);
        for (const icon_button& b : copies) SendMessageW(b.window(), MSG_BUTTON_ENABLE, 0, 0);
        theme.capture_from(tab_control());
        face.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        tooltip.record.create();
        tools.add_tips(tooltip);
        for (std::size_t i = 0; i < button_places.size(); ++i) add_tooltip(tooltip, buttons[i].window(), nullptr, button_places[i].tip);
        for (std::size_t i = 0; i < copies.size(); ++i) copy_tips[i].button = copies[i].window();
        for (std::size_t i = 0; i < field_places.size(); ++i) add_tooltip(tooltip, edits[i].window(), nullptr, field_places[i].tip);
        sync();
        // Full screen waits for the first capture.
        tools.enable();
        // button_up enables full screen later, once the pane has answered MSG_CAPTURE_END with a
        // nonzero result.
        for (const icon_button& b : buttons)
            SendMessageW(b.window(), b.window() == child(IDC_PR_FULLSCREEN) ? MSG_BUTTON_DISABLE : MSG_BUTTON_ENABLE, 0, 0);
        show_size(edits[0].window(), edits[1].window(), 0, 0);
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_PAINT:
                theme.paint_background(window(), tab_control());
                // The full-screen toolbar may have changed the tool meanwhile.
                sync();
                return 0;
            case WM_CTLCOLORSTATIC: {
                // Read-only edits ask through this message too, not WM_CTLCOLOREDIT. Fields get
                // the button-face brush; labels get the hollow brush, so the painted background
                // stays visible behind their text. face is a member because the system uses the
                // returned brush after this call.
                SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
                const bool field = is_field(GetDlgCtrlID(reinterpret_cast<HWND>(lparam)));
                return reinterpret_cast<LRESULT>(field ? face.get() : GetStockObject(NULL_BRUSH));
            }
            // For the capture button a press begins capture mode, hover reports track the pointer,
            // the release ends it and losing the mouse capture cancels it.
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
            case MSG_BUTTON_KEY_PRESS:
                // Space or Enter on the capture button: capture mode at the
                // pointer with no button held; Enter, Space or a click then
                // captures.
                if (reinterpret_cast<HWND>(lparam) == child(IDC_PR_CAPTURE))
                    SendMessageW(parent, MSG_CAPTURE_BEGIN, capture_begin_by_key, 0);
                else
                    button_up(reinterpret_cast<HWND>(lparam));
                return 0;
            case MSG_SHOW_SIZE:
                show_size(edits[0].window(), edits[1].window(), int(wparam), int(lparam));
                break;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

}  // namespace

// The record is on the heap, so the pointer on_create keeps stays valid when the returned object
// changes hands.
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
    // Lets dialog keyboard navigation step into the children.
    r.ex_style = WS_EX_CONTROLPARENT;
    r.style = WS_CHILD;
    r.parent = pane;
    // WM_CREATE arrives inside create_at, so the record has to be complete by then.
    r.create_param = bar->params.get();
    const ruler_toolbar_params& p = *bar->params;
    bar->window = r.create_at(scaled(p.x), scaled(p.y), scaled(p.width), scaled(p.height));
    r.show(SW_SHOWNORMAL);
    return bar;
}

}  // namespace corvelle
