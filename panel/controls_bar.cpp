/*
 * Runs the window that shows one colour as numbers and as an HTML code, and turns typed or pasted
 * values back into that colour. Data flows two ways. MSG_FIELDS_REFRESH reads the colour and the
 * picker's hue, saturation and brightness into the slots, then into the edits; EN_UPDATE from a
 * focused edit goes through validate and apply to the colour controls, whose notification brings a
 * refresh back. The slots and the colour record are shared by both directions, and comparing a
 * text with its slot is what stops them from chasing each other. The creator's parameter record
 * must have its controls and settings pointers filled in before a refresh has any effect.
 */
#include "panel/controls_bar.h"

#include "res/resource_ids.h"
#include "tessel/tessel.h"
#include "ui/app_theme.h"
#include "panel/color_controls.h"
#include "panel/controls_bar_ids.h"
#include "panel/copy_as_menu.h"
#include "panel/core/color_paste.h"
#include "panel/core/color_record.h"
#include "panel/core/field_validation.h"
#include "panel/core/value_slots.h"
#include "ui/dpi.h"
#include "ui/creation_error.h"
#include "handles/handles.h"
#include "ui/framed_edit.h"
#include "ui/icon_button.h"
#include "ui/pane_messages.h"
#include "ui/pane_settings.h"
#include "ui/theme_brush.h"
#include "ui/tooltip.h"
#include "ui/widget_messages.h"
#include "ui/widgets.h"
#include "ui/window_object.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace corvelle {

namespace {

// A COLORREF holds blue in its high byte, so this is red 127, green 169, blue 182.
constexpr COLORREF field_frame = 0x00B6A97F;

// One row of either layout table. A field whose text is null gets no tooltip.
struct place {
    int id, x, y, width, height;
    const wchar_t* text;  // a label's text, a field's tooltip
};
// Rows must stay in id order without gaps: selection_before_change finds a field at its id minus
// IDC_FIELD_FIRST (8010 - 8000 = 10 for the last), and field_names is matched to this table by
// position.
constexpr std::array<place, 11> field_places = {{
    {IDC_FIELD_HUE, 0, 0, 43, 20, L"Hue"},
    {IDC_FIELD_SATURATION, 0, 25, 43, 20, L"Saturation"},
    {IDC_FIELD_BRIGHTNESS, 0, 50, 43, 20, L"Brightness"},
    {IDC_FIELD_RED, 0, 83, 43, 20, L"Red"},
    {IDC_FIELD_GREEN, 0, 108, 43, 20, L"Green"},
    {IDC_FIELD_BLUE, 0, 133, 43, 20, L"Blue"},
    {IDC_FIELD_CYAN, 100, 58, 43, 20, nullptr},
    {IDC_FIELD_MAGENTA, 100, 83, 43, 20, nullptr},
    {IDC_FIELD_YELLOW, 100, 108, 43, 20, nullptr},
    {IDC_FIELD_BLACK, 100, 133, 43, 20, nullptr},
    {IDC_FIELD_HTML, 0, 165, 70, 20, nullptr},
}};
// What a screen reader calls each field: the label before it is its unit.
constexpr std::array<const wchar_t*, 11> field_names = {
    L"Hue", L"Saturation", L"Brightness", L"Red", L"Green", L"Blue",
    L"Cyan", L"Magenta", L"Yellow", L"Black", L"HTML code",
};
// Each label's top is 3 below that of its field, and a unit starts 5 past the field's right edge:
// 100 + 43 + 5 = 148.
constexpr std::array<place, 11> label_places = {{
    {8500, 48, 3, 17, 16, L"\u00B0"},
    {8501, 48, 28, 17, 16, L"%"},
    {8502, 48, 53, 17, 16, L"%"},
    {8503, 81, 61, 14, 16, L"C:"},
    {8504, 148, 61, 17, 16, L"%"},
    {8505, 80, 86, 14, 16, L"M:"},
    {8506, 148, 86, 17, 16, L"%"},
    {8507, 81, 111, 14, 16, L"Y:"},
    {8508, 148, 111, 17, 16, L"%"},
    {8509, 81, 136, 14, 16, L"K:"},
    {8510, 148, 136, 17, 16, L"%"},
}};

// The clipboard's Unicode text, empty when it has none or is held elsewhere.
std::wstring clipboard_text(HWND owner) {
    if (!OpenClipboard(owner)) return {};
    std::wstring text;
    // The data handle stays the clipboard's property, so the characters are copied out before
    // CloseClipboard and the handle is unlocked but not freed.
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    CloseClipboard();
    return text;
}

class controls_bar : public window_object {
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;  // the pane
    theme_brush theme;
    std::array<framed_edit, 11> fields;
    std::array<widget, 11> labels;
    icon_button copy;
    tooltip_control tooltip;
    color_record record;
    // Owned by the controls_bar_window that create_controls_bar returns, so that object must
    // outlive this window's messages. It is null until on_create sets it, and the helpers below
    // read through it without a test.
    controls_bar_params* params = nullptr;
    // The text last settled for each field; refresh writes these to the edits, and the copy button
    // sends the HTML one.
    value_slots slots;
    // Kept as a member because WM_CTLCOLORSTATIC hands the brush to the system, which goes on
    // using it after the handler returns.
    brush_handle face;
    bool copy_tool = false;  // the copy button is a tool of the tooltip now
    // The text a posted MSG_COPY_TEXT points at: a slot may be reassigned
    // (and its storage moved) before the main window reads it.
    wchar_t copied[32] = {};

    // The pane's parent, whose background the bar paints as its own.
    HWND tab_control() const { return GetParent(parent); }
    // Answers 0 until the pane has supplied its settings, so callers need no test of their own.
    int setting(int index) const { return params->colour_settings ? params->colour_settings[index] : 0; }
    HWND picker() const { return params->controls ? params->controls->picker.window : nullptr; }

    // In its hue, saturation and brightness modes the picker field keeps
    // those three as it was given them; in the others it rounds through RGB.
    bool picker_holds_hsb() const {
        // Only the low seven bits of the answer are compared with the modes.
        const int mode = int(SendMessageW(picker(), TSM_GETMODE, 0, 0)) & 0x7F;
        return mode == MODE_HUE || mode == MODE_SATURATION || mode == MODE_BRIGHTNESS;
    }

    // Keeps validation to edits the user is in: texts set while the focus is elsewhere raise
    // EN_UPDATE too. The null test matters because GetFocus answers null when another thread has
    // the focus, which would match a field without a window.
    bool focus_on_a_field() const {
        const HWND focus = GetFocus();
        for (const framed_edit& f : fields)
            if (focus && f.window() == focus) return true;
        return false;
    }

    // Order matters here. The current colour is stored first so that shown_colour agrees with the
    // fields, and a hold on typed values is ended before refresh_fields runs, since otherwise the
    // typed texts would remain after the user moved a control.
    void refresh() {
        if (!params->controls || !params->colour_settings) return;
        const colorref current = colorref(current_colour(*params->controls));
        params->colour_settings[currentcolor_index] = int(current);
        if (params->moved_by_user) slots.end_hold();
        const picker_hsb hsb = {int(SendMessageW(picker(), TSM_GETHUE, 0, 0)), int(SendMessageW(picker(), TSM_GETSATURATION, 0, 0)),
                                int(SendMessageW(picker(), TSM_GETBRIGHTNESS, 0, 0))};
        refresh_fields(slots, record, current, hsb, setting(htmlformat_index));
        // Each text set makes its field report EN_UPDATE at once; the
        // validation then finds the text equal to its slot.
        for (int slot = 0; slot < slot_count; ++slot)
            SetWindowTextW(GetDlgItem(window(), field_of_slot(value_slot(slot))), slots[slot].c_str());
        // The copy action is read through its pointer each time, so a changed action reaches the
        // tooltip at the next refresh.
        update_copy_tooltip();
    }

    // Brings the tooltip in line with the copy action: no text removes the tool, a first text adds
    // it, a later one replaces the text. copy_tool remembers which case applies, so the tool is
    // neither added twice nor deleted when absent.
    void update_copy_tooltip() {
        const HWND button = copy.window();
        const wchar_t* text = params->copy_action ? copy_button_tooltip(*params->copy_action) : nullptr;
        if (!button || !tooltip.window()) return;
        TTTOOLINFOW info = {};
        // The V2 size leaves out the structure's last member, so version 5 of the common controls
        // accepts it as well as version 6.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = button;
        info.uId = tooltip.tool_id;
        if (!text) {
            if (copy_tool) SendMessageW(tooltip.window(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
            copy_tool = false;
        } else if (copy_tool) {
            info.lpszText = const_cast<wchar_t*>(text);
            SendMessageW(tooltip.window(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        } else {
            copy_tool = add_tooltip(tooltip, button, nullptr, text);
        }
    }

    // Checks the focused field after a change and writes back the corrected text. Writing raises
    // EN_UPDATE again and re-enters this method, where the text now equals its slot and the
    // outcome is unchanged, which ends the recursion.
    void validate(int id) {
        const HWND field = GetDlgItem(window(), id);
        DWORD start = 0, end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        wchar_t line[256] = {};
        line[0] = WCHAR(255);  // EM_GETLINE reads the buffer's size from its first word
        const LRESULT length = SendMessageW(field, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line));
        // EM_GETLINE adds no terminating null, so the string is built from the returned length.
        const std::wstring text(line, size_t(length > 0 ? length : 0));
        // When the lambda is called, the pane's refresh may rewrite fields and slots before
        // validate_field returns. That is why the text and selection were read beforehand.
        const field_update update = validate_field(
            id, text, caret_of_selection(int(start), int(end)), setting(htmlformat_index), record, slots,
            [&](const field_apply& a) { apply(a); }, picker_holds_hsb(), selection_before_change(id));
        if (update.outcome == field_outcome::unchanged) return;
        SetWindowTextW(field, update.text.c_str());
        // Setting the text moves the caret to the start, so the selection has to be restored after
        // it.
        SendMessageW(field, EM_SETSEL, WPARAM(update.anchor), LPARAM(update.caret));
    }

    std::optional<edit_selection> selection_before_change(int id) const {
        if (!is_value_field(id)) return std::nullopt;
        return fields[size_t(id - IDC_FIELD_FIRST)].selection_before_change();
    }

    // The colour controls notify the pane before this returns, and its
    // refresh rewrites the fields.
    void apply(const field_apply& a) {
        if (!params->controls) return;
        // The picker targets use the single value and leave the other two components to the
        // picker; the controller target uses the whole colour.
        switch (a.target) {
            case apply_target::picker_hue: set_picker_value(*params->controls, TSM_SETHUE, a.value); break;
            case apply_target::picker_saturation: set_picker_value(*params->controls, TSM_SETSATURATION, a.value); break;
            case apply_target::picker_brightness: set_picker_value(*params->controls, TSM_SETBRIGHTNESS, a.value); break;
            case apply_target::controller_color: give_colour(*params->controls, COLORREF(a.color)); break;
        }
    }

    // Prefers the colour stored by refresh; the record's own serves until the pane has supplied
    // its settings.
    colorref shown_colour() const {
        return params->colour_settings ? colorref(params->colour_settings[currentcolor_index]) : record.color;
    }

    // The main window puts the text on the clipboard, then takes the colour
    // into its recent colours.
    void post_copy(const std::wstring& text) {
        // Keeps one place for the terminator: with 32 characters of storage, a longer text is cut
        // to 31.
        const size_t n = std::min(text.size(), std::size(copied) - 1);
        std::copy_n(text.c_str(), n, copied);
        copied[n] = 0;
        // Both messages are posted to the same window, so they arrive in this order. The pointer
        // stays valid only while this object lives.
        PostMessageW(params->target, MSG_COPY_TEXT, 0, reinterpret_cast<LPARAM>(copied));
        PostMessageW(params->target, MSG_COLOR_TAKEN, 0, LPARAM(shown_colour()));
    }

    // Does nothing without a picker, as the menu's hsb() and cmyk() lines are built from its
    // answers.
    void copy_as(LPARAM at) {
        if (!picker()) return;
        const std::optional<std::wstring> text =
            choose_copy_as(window(), menu_point(copy.window(), at), shown_colour(), setting(htmlformat_index),
                           fields_shown_by(picker(), record.black_generation));
        if (text) post_copy(*text);
    }

    // A paste of a whole colour form into the HTML field sets the colour,
    // and the field shows its code; any other paste is left to the edit.
    bool take_paste(HWND field) {
        // A read-only bar or another field answers false, which leaves the paste to the edit
        // itself.
        if (!params->editable || !params->controls || GetDlgCtrlID(field) != IDC_FIELD_HTML) return false;
        const std::optional<colorref> colour = colour_of_pasted_text(clipboard_text(window()));
        if (!colour) return false;
        // As a typed complete code: the record takes it with black generation.
        record.set_color(*colour);
        record.black_generation = true;
        // The record is set before this call because the refresh it causes works from the record.
        apply({apply_target::controller_color, 0, *colour});
        const std::wstring code = html_code(record, setting(htmlformat_index)).value_or(std::wstring());
        SetWindowTextW(field, code.c_str());
        // Equal ends make an empty selection, leaving the caret behind the code.
        SendMessageW(field, EM_SETSEL, WPARAM(code.size()), LPARAM(code.size()));
        return true;
    }

    // Builds the children first, then takes the parameters, then creates the tooltip window.
    // update_copy_tooltip must come after both, since it reads the parameters and returns early
    // without a tooltip window.
    void on_create(const CREATESTRUCTW& cs) override {
        instance = cs.hInstance;
        parent = cs.hwndParent;
        theme.themed = app_themed();
        const COLORREF fill = GetSysColor(COLOR_WINDOW);
        for (size_t i = 0; i < field_places.size(); ++i) {
            const place& p = field_places[i];
            fields[i] = create_framed_edit(instance, window(), p.id, p.x, p.y, p.width, p.height, 0, field_frame, fill);
            fields[i].set_accessible_name(field_names[i]);
        }
        for (size_t i = 0; i < label_places.size(); ++i) {
            const place& p = label_places[i];
            labels[i] = create_label(instance, window(), p.id, p.text, p.x, p.y, p.width, p.height);
        }
        copy = create_icon_button(instance, window(), IDC_COPY_BUTTON, 71, 165, 20, 20, 16, IDI_COPY, L"");
        tooltip = make_tooltip_control(instance, window(), CONTROLS_BAR_TOOL_ID);
        record.set_color(0);
        record.black_generation = true;
        params = static_cast<controls_bar_params*>(cs.lpCreateParams);
        SendMessageW(copy.window(), MSG_BUTTON_ENABLE, 0, 0);
        tooltip.record.create();
        for (const place& p : field_places)
            if (p.text) add_tooltip(tooltip, GetDlgItem(window(), p.id), nullptr, p.text);
        update_copy_tooltip();
        theme.capture_from(tab_control());
        face.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        if (!params->editable)
            for (framed_edit& f : fields) {
                f.set_editable(0);
                // A read-only edit asks for its colours with WM_CTLCOLORSTATIC instead of
                // WM_CTLCOLOREDIT, which is how it comes to get the face brush in on_message.
                SendMessageW(f.window(), EM_SETREADONLY, TRUE, 0);
            }
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_PAINT: theme.paint_background(window(), tab_control()); return 0;
            case WM_COMMAND:
                if (HIWORD(wparam) == EN_UPDATE && focus_on_a_field()) validate(LOWORD(wparam));
                return 0;
            case WM_CTLCOLORSTATIC: {
                SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
                // Read-only fields draw on the button face; labels show what is behind them.
                const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
                return reinterpret_cast<LRESULT>(is_value_field(id) ? face.get() : GetStockObject(NULL_BRUSH));
            }
            case MSG_FIELDS_REFRESH: refresh(); return 0;
            // A mouse release and a key press copy alike; lparam names the button they came from.
            case MSG_BUTTON_UP:
            case MSG_BUTTON_KEY_PRESS:
                if (reinterpret_cast<HWND>(lparam) == copy.window()) post_copy(slots[slot_html]);
                return 0;
            case WM_CONTEXTMENU:
                // Context menus of the other children go on to the default handling.
                if (reinterpret_cast<HWND>(wparam) != copy.window()) break;
                copy_as(lparam);
                return 0;
            // The answer 1 says the paste has been dealt with; 0 lets the edit insert the text.
            case MSG_FRAME_PASTE: return take_paste(reinterpret_cast<HWND>(lparam)) ? 1 : 0;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

}  // namespace

// Fills the parameter record before the window exists, because on_create reads it during creation.
// Position and size are given unscaled and scaled here.
std::unique_ptr<controls_bar_window> create_controls_bar(HINSTANCE instance, HWND parent, HWND target, int* copy_action,
                                                         bool editable, int x, int y) {
    auto bar = std::make_unique<controls_bar_window>();
    bar->params = std::make_unique<controls_bar_params>();
    bar->params->target = target;
    // The pointer is kept, not the value, so the integer must outlive the bar.
    bar->params->copy_action = copy_action;
    bar->params->editable = editable ? 1 : 0;
    window_record r = window_record::make(window_object::procedure<controls_bar>, controls_bar_class, instance);
    r.register_class();
    r.title = L"Toolbar";
    r.ex_style = WS_EX_CONTROLPARENT;
    r.style = WS_CHILD;
    r.parent = parent;
    r.create_param = bar->params.get();
    bar->window = r.create_at(scaled(x), scaled(y), scaled(bar->params->width), scaled(bar->params->height));
    r.show(SW_SHOWNORMAL);
    return bar;
}

}  // namespace corvelle
