/*
 * Runs the toolbar that floats over the full-screen capture view, with its tool buttons, read-only
 * size and HTML fields, copy buttons and optional figures strip. Settings come through one params
 * struct that is shared with the creator, read at each use, and so must outlive the window. A
 * button press either latches a tool or makes the view leave full screen, after which text and
 * colour are posted to the main window. Sizes, colours and figures to show arrive as messages, and
 * dragging the toolbar's own surface moves it within the view.
 */
#include "ruler/fullscreen_toolbar.h"

#include "res/resource_ids.h"
#include "ruler/core/toolbar_place.h"
#include "ruler/ruler_messages.h"
#include "ruler/toolbar_parts.h"
#include "panel/color_controls.h"
#include "panel/copy_as_menu.h"
#include "panel/core/color_record.h"
#include "ui/pane_messages.h"
#include "ui/creation_error.h"
#include "handles/handles.h"
#include "ui/dpi.h"
#include "ui/framed_edit.h"
#include "ui/icon_button.h"
#include "ui/tooltip.h"
#include "ui/widget_messages.h"
#include "ui/widgets.h"
#include "ui/window_object.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string>

namespace corvelle {

namespace {

constexpr const wchar_t* toolbar_class = L"class_fsrulertoolbar";
// A COLORREF has blue in its high byte: this is red 0x3F, green 0x6F, blue 0xD1.
constexpr COLORREF toolbar_blue = 0x00D16F3F;
// Given before DPI scaling, which paint applies.
constexpr int grip_height = 12;
// The copy buffers hold the longest Copy-as text too.
constexpr int copy_buffer_size = 32;
constexpr int html_text_size = 10;  // nine characters and the terminator

// The five tools, in the order of tool_button_actions.
constexpr tool_places tool_buttons = {{
    {IDC_FS_EYEDROPPER, 8, 15, IDI_TOOL_EYEDROPPER, L"Eyedropper Tool"},
    {IDC_FS_RULER, 8, 48, IDI_TOOL_RULER, L"Ruler Tool"},
    {IDC_FS_HAND, 8, 81, IDI_TOOL_HAND, L"Hand Tool"},
    {IDC_FS_ZOOM_IN, 43, 15, IDI_TOOL_ZOOM_IN, L"Zoom In"},
    {IDC_FS_ZOOM_OUT, 43, 48, IDI_TOOL_ZOOM_OUT, L"Zoom Out"},
}};
// The one button that is no tool, and the size of every button above the fields.
constexpr tool_place windowed_button = {IDC_FS_WINDOWED, 43, 81, IDI_TOOL_WINDOWED, L"Windowed"};
constexpr int button_size = 32, button_image_size = 24;

// A number field: its label, the edit and its copy button, one row each.
struct field_place {
    int label_id, label_y;
    const wchar_t* label;
    int edit_id, copy_id, y;
};
// The order fixes the index shared by labels, edits, copies and copied: 0 is width, 1 height, 2
// HTML.
constexpr std::array<field_place, 3> field_places = {{
    {IDC_FS_WIDTH_LABEL, 125, L"Width:", IDC_FS_WIDTH, IDC_FS_COPY_WIDTH, 140},
    {IDC_FS_HEIGHT_LABEL, 168, L"Height:", IDC_FS_HEIGHT, IDC_FS_COPY_HEIGHT, 184},
    {IDC_FS_HTML_LABEL, 224, L"HTML:", IDC_FS_HTML, IDC_FS_COPY_HTML, 240},
}};
constexpr std::size_t html_row = 2;
// The rows of the separating lines: under the tools, under the size fields.
constexpr std::array<int, 2> separator_rows = {120, 217};

// The figures strip: under the HTML field, as wide as a long text of
// figures needs (the toolbar widens to it while the strip shows).
constexpr int figures_x = 4, figures_y = 268, figures_height = 15, figures_separator_row = 264;
// Only measured, not shown. A figures text that can grow longer than this needs a longer sample
// here.
constexpr const wchar_t* widest_figures =
    L"x -9999, y -9999  #DDDDDD  \u00B7  9999 \u00D7 9999  \u00B7  \u0394x -9999, \u0394y -9999  \u00B7  "
    L"9999.9 px at -180.0\u00B0";

int figures_width() {
    const window_dc screen(nullptr);
    // The widget font must be in the DC before measuring, or the extent would be that of the DC's
    // default font. Declared after the DC, it is also destroyed before it.
    const selection font(screen.get(), widget_font());
    SIZE extent = {};
    GetTextExtentPoint32W(screen.get(), widest_figures, lstrlenW(widest_figures), &extent);
    return int(extent.cx);
}

// The toolbar's size at the screen's DPI; the margin stays in screen
// pixels, as the rulers it keeps clear of do.
int toolbar_width(const fullscreen_toolbar_params& p) {
    const int plain = scaled(fullscreen_toolbar_width);
    // figures_width is already in real pixels, so only the gaps at both sides are scaled. The
    // plain width stays when the text needs less.
    return p.figures_line ? std::max(plain, scaled(2 * figures_x) + figures_width()) : plain;
}
int toolbar_height(const fullscreen_toolbar_params& p) {
    return scaled(fullscreen_toolbar_height + (p.figures_line ? fullscreen_figures_line : 0));
}

// Built anew for each placement, so a changed view size, margin or figures setting counts from the
// next move on.
floating_toolbar_frame frame_in(HWND view, const fullscreen_toolbar_params& p) {
    RECT client = {};
    GetClientRect(view, &client);
    return {int(client.right), int(client.bottom), toolbar_width(p), toolbar_height(p), p.margin};
}

void move_to_default_place(HWND toolbar, HWND view, const fullscreen_toolbar_params& p) {
    const desktop_point at = toolbar_default_place(frame_in(view, p));
    MoveWindow(toolbar, at.x, at.y, toolbar_width(p), toolbar_height(p), TRUE);
}

// The window's state and its message handling. parent is set at the start of on_create, but params
// stays null until the controls have been made, so nothing that runs before then may read it.
class fullscreen_toolbar : public window_object {
    HINSTANCE instance = nullptr;
    // True from a press on the toolbar until the button is released or the capture is lost.
    bool dragging = false;
    // The pointer's distance from the toolbar's top-left corner at the press, in screen pixels.
    int grab_x = 0, grab_y = 0;
    // Made for the last WM_CTLCOLORSTATIC, deleted at the next.
    brush_handle label_brush, field_brush;
    tool_group tools;
    icon_button windowed;
    std::array<widget, 3> labels;
    std::array<framed_edit, 3> edits;
    std::array<icon_button, 3> copies;
    widget figures;  // the figures strip, shown only with figures_line
    tooltip_control tooltip;
    std::array<copy_tip, 3> copy_tips;
    color_record record;
    bool picked = false;  // record holds the last picked colour
    // What a posted MSG_COPY_TEXT points at, until the main window reads it.
    std::array<std::array<wchar_t, copy_buffer_size>, 3> copied = {};

public:
    // Belongs to whoever created the toolbar. Both pointers are public because
    // show_fullscreen_toolbar reads them.
    fullscreen_toolbar_params* params = nullptr;
    HWND parent = nullptr;  // the capture view

private:

    // Brings the latched tool and the copy tips into line with params. It runs at creation and at
    // each WM_SHOWWINDOW, so settings changed while the toolbar was hidden take effect.
    void sync() {
        tools.sync(params->current_action);
        for (copy_tip& tip : copy_tips) tip.update(tooltip, params->copy_action);
    }

    // Mouse and keyboard presses both end here; the button's window handle decides between a tool,
    // the windowed button and a copy button.
    void button_up(HWND button) {
        if (tools.press(button, params->current_action)) {
            // The tool is set and latched.
        } else if (button == windowed.window()) {
            SendMessageW(parent, MSG_LEAVE_FULLSCREEN, 0, 0);
        } else {
            for (std::size_t i = 0; i < copies.size(); ++i)
                if (button == copies[i].window()) {
                    // The copy action may hide the program; the view must be windowed by then.
                    SendMessageW(parent, MSG_LEAVE_FULLSCREEN, 0, 0);
                    // Each row has its own member buffer, so the text outlives this call and
                    // copying another row does not overwrite one still waiting to be read.
                    post_copy(edits[i].window(), copied[i].data(), copy_buffer_size, params->main_window);
                    // Only the HTML row reports a colour, and only after a pick: until then its
                    // field shows the #000000 set at creation.
                    if (i == html_row && picked) PostMessageW(params->main_window, MSG_COLOR_TAKEN, 0, LPARAM(record.color));
                }
        }
        InvalidateRect(window(), nullptr, TRUE);
    }

    // The HTML copy button's menu, of the colour it copies ("#RRGGBB"
    // first). The pick gave that colour to the controls, whose picker field
    // then holds its H, S and B.
    void copy_as(LPARAM at) {
        // params holds a pointer to the controls pointer, so the controls are looked up at the
        // time of the click and may be absent.
        color_controls* controls = params->controls ? *params->controls : nullptr;
        if (!picked || !controls) return;
        const HWND button = copies[html_row].window();
        const std::optional<std::wstring> text = choose_copy_as(window(), menu_point(button, at), record.color, html_upper_hash,
                                                                fields_shown_by(controls->picker.window, true));
        // Without a choice nothing has changed yet: the view is told to leave full screen only
        // once there is a text to copy.
        if (!text) return;
        SendMessageW(parent, MSG_LEAVE_FULLSCREEN, 0, 0);
        std::array<wchar_t, copy_buffer_size>& buffer = copied[html_row];
        // Copies at most 31 characters, which leaves the last of the 32 places for the terminator.
        const std::size_t n = std::min(text->size(), buffer.size() - 1);
        std::copy_n(text->c_str(), n, buffer.data());
        buffer[n] = 0;
        // Posted after the view has handled the sent message, so the main window acts on it when
        // full screen is over. The text goes ahead of the colour.
        PostMessageW(params->main_window, MSG_COPY_TEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
        PostMessageW(params->main_window, MSG_COLOR_TAKEN, 0, LPARAM(record.color));
    }

    // Stores the pick for the copy button and its menu, and shows it in the HTML field.
    void set_color(COLORREF colour) {
        record.set_color(colorref(colour));
        picked = true;
        std::wstring code = L"#" + record.hex;
        std::transform(code.begin(), code.end(), code.begin(), [](wchar_t c) { return wchar_t(std::towupper(c)); });
        // Cuts the code at nine characters and leaves a shorter one such as #RRGGBB alone; without
        // the min, resize would pad it with null characters.
        code.resize(std::min<std::size_t>(code.size(), html_text_size - 1));
        SetWindowTextW(edits[2].window(), code.c_str());
    }

    // Fills everything blue, then lays the face over it one pixel in from the sides and bottom and
    // below the grip. The blue left over forms the frame and the grip bar.
    void paint() const {
        paint_scope paint(window());
        HDC dc = paint.dc();
        if (!dc) return;
        RECT client;
        GetClientRect(window(), &client);
        const int w = client.right, h = client.bottom;
        // Drawn off screen, so the face never flashes through the blue.
        const memory_dc memory(CreateCompatibleDC(dc));
        // Made from the window's DC, because a new memory DC holds a monochrome bitmap and would
        // give a monochrome picture.
        const bitmap_handle picture(memory ? CreateCompatibleBitmap(dc, w, h) : nullptr);
        if (!picture) return;
        // Declared after the bitmap so that it is destroyed first; a bitmap should not be deleted
        // while a DC still has it selected.
        const selection into_memory(memory.get(), picture.get());
        const brush_handle blue(CreateSolidBrush(toolbar_blue));
        FillRect(memory.get(), &client, blue.get());
        const RECT face = {1, scaled(grip_height), w - 1, h - 1};
        FillRect(memory.get(), &face, GetSysColorBrush(COLOR_BTNFACE));
        for (int row : separator_rows) {
            // Separators stay one pixel thick at every DPI; only their row is scaled.
            const RECT line = {0, scaled(row), w, scaled(row) + 1};
            FillRect(memory.get(), &line, blue.get());
        }
        if (params->figures_line) {
            const RECT line = {0, scaled(figures_separator_row), w, scaled(figures_separator_row) + 1};
            FillRect(memory.get(), &line, blue.get());
        }
        BitBlt(dc, 0, 0, w, h, memory.get(), 0, 0, SRCCOPY);
    }

    // Read-only edits ask for their colours through WM_CTLCOLORSTATIC just as labels do, so both
    // kinds of id are looked up here.
    HBRUSH static_color(HDC dc, HWND control) {
        SetBkMode(dc, TRANSPARENT);
        // Deleted here and not at the end of the earlier call, since the control paints with the
        // brush after it has been returned.
        label_brush.reset();
        field_brush.reset();
        const int id = GetDlgCtrlID(control);
        for (const field_place& f : field_places) {
            if (id == f.label_id || id == IDC_FS_FIGURES) return (label_brush = brush_handle(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)))).get();
            if (id == f.edit_id) return (field_brush = brush_handle(CreateSolidBrush(GetSysColor(COLOR_3DLIGHT)))).get();
        }
        // Any other static control gets the hollow brush, which paints no background.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }

    // Shown with the setting, across the widened toolbar; hidden, every
    // other pixel stays where it was.
    void place_figures() const {
        const HWND strip = figures.window();
        if (!params->figures_line) {
            ShowWindow(strip, SW_HIDE);
            return;
        }
        // Takes its width from toolbar_width less the gap on each side, so the strip always fits
        // the window that move_to and move_to_default_place size by the same function.
        MoveWindow(strip, scaled(figures_x), scaled(figures_y), toolbar_width(*params) - scaled(2 * figures_x),
                   scaled(figures_height), FALSE);
        ShowWindow(strip, SW_SHOW);
    }

    void move_to(int x, int y) const {
        MoveWindow(window(), x, y, toolbar_width(*params), toolbar_height(*params), TRUE);
    }

    void start_drag() {
        POINT pointer;
        RECT own;
        GetCursorPos(&pointer);
        GetWindowRect(window(), &own);
        // Keeps the grabbed point under the pointer: a press at 720 on a toolbar at 700 gives 20,
        // and a pointer at 760 then asks for a left edge of 740.
        grab_x = pointer.x - own.left;
        grab_y = pointer.y - own.top;
        // With the capture, moves keep arriving when the pointer runs ahead of the toolbar or is
        // beyond its limits.
        SetCapture(window());
        dragging = true;
    }

    // The view covers one monitor, so the toolbar stays on it.
    void drag() const {
        POINT pointer;
        RECT view;
        GetCursorPos(&pointer);
        GetWindowRect(parent, &view);
        // A child window is placed relative to its parent, so the view's corner is taken off the
        // screen position along with the grab distance.
        const desktop_point at = toolbar_drag_place(frame_in(parent, *params), pointer.x - view.left - grab_x,
                                                   pointer.y - view.top - grab_y);
        move_to(at.x, at.y);
    }

    void end_drag() {
        dragging = false;  // first: letting the capture go ends nothing more
        ReleaseCapture();
    }

    // The grip drag ends where it is when another window takes the mouse.
    void on_capture_lost() override { dragging = false; }

    // Makes the controls first, then takes params, and then sets up the tips and calls sync, which
    // needs both. Placing the window comes late because it reads parent and params.
    void on_create(const CREATESTRUCTW& cs) override {
        instance = cs.hInstance;
        parent = cs.hwndParent;
        tools.create(instance, window(), tool_buttons, button_size, button_image_size);
        const tool_place& w = windowed_button;
        windowed = create_icon_button(instance, window(), w.id, w.x, w.y, button_size, button_size, button_image_size,
                                      w.icon, L"");
        const COLORREF fill = GetSysColor(COLOR_3DLIGHT);
        for (std::size_t i = 0; i < field_places.size(); ++i) {
            const field_place& f = field_places[i];
            labels[i] = create_label(instance, window(), f.label_id, f.label, 4, f.label_y, 35, 15);
            edits[i] = create_framed_edit(instance, window(), f.edit_id, 4, f.y, 55, 20, ES_READONLY | ES_NUMBER,
                                            toolbar_blue, fill, framed_edit_kind::toolbar);
            copies[i] = create_icon_button(instance, window(), f.copy_id, 60, f.y, 20, 20, 16, IDI_COPY, L"");
        }
        tooltip = make_tooltip_control(instance, window(), FS_TOOLBAR_TOOL_ID);
        // The pointer that create_fullscreen_toolbar put into the window record.
        params = static_cast<fullscreen_toolbar_params*>(cs.lpCreateParams);
        tooltip.record.create();
        tools.add_tips(tooltip);
        add_tooltip(tooltip, windowed.window(), nullptr, windowed_button.tip);
        // Each tip must know its button before sync updates the tips.
        for (std::size_t i = 0; i < copies.size(); ++i) copy_tips[i].button = copies[i].window();
        sync();
        tools.enable();
        SendMessageW(windowed.window(), MSG_BUTTON_ENABLE, 0, 0);
        for (const icon_button& b : copies) SendMessageW(b.window(), MSG_BUTTON_ENABLE, 0, 0);
        // Made one pixel wide and hidden; place_figures gives it its real width when the toolbar
        // is shown with the figures line on.
        figures = create_label(instance, window(), IDC_FS_FIGURES, L"", figures_x, figures_y, 1, figures_height);
        ShowWindow(figures.window(), SW_HIDE);
        move_to_default_place(window(), parent, *params);
        show_size(edits[0].window(), edits[1].window(), 0, 0);
        SetWindowTextW(edits[2].window(), L"#000000");
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            // paint covers the whole client area, so erasing first would only add flicker.
            case WM_ERASEBKGND: return 0;
            case WM_PAINT: paint(); return 0;
            case WM_SHOWWINDOW:
                sync();
                // Done only when the toolbar is about to appear, so the strip follows the figures
                // setting of that moment. The message then goes on to the default handling.
                if (wparam) place_figures();
                break;
            case WM_CTLCOLORSTATIC:
                return reinterpret_cast<LRESULT>(static_color(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)));
            case WM_LBUTTONDOWN: start_drag(); return 0;
            case WM_MOUSEMOVE:
                // Moves without a drag under way are swallowed.
                if (dragging) drag();
                return 0;
            case WM_LBUTTONUP:
                if (dragging) end_drag();
                return 0;
            case MSG_BUTTON_UP:
            case MSG_BUTTON_KEY_PRESS: button_up(reinterpret_cast<HWND>(lparam)); return 0;
            case WM_CONTEXTMENU:
                // For this message wparam is the window that was clicked; a menu request from
                // elsewhere on the toolbar is passed on.
                if (reinterpret_cast<HWND>(wparam) != copies[html_row].window()) break;
                copy_as(lparam);
                return 0;
            case MSG_FS_SHOW_SIZE:
                // The message carries no numbers: the sender must have stored width and height in
                // params beforehand.
                show_size(edits[0].window(), edits[1].window(), params->width, params->height);
                return 0;
            case MSG_FS_SET_COLOR: set_color(COLORREF(lparam)); return 0;
            case MSG_FS_SHOW_FIGURES:
                // lparam points at the sender's text, which must stay valid until this has run, as
                // it does when the message is sent and not posted.
                SetWindowTextW(figures.window(), reinterpret_cast<const wchar_t*>(lparam));
                return 0;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

}  // namespace

// params must not be null, as the size is worked out from it before the window exists. The style
// lacks WS_VISIBLE, so the toolbar stays hidden until it is shown explicitly.
HWND create_fullscreen_toolbar(HINSTANCE instance, HWND view, fullscreen_toolbar_params* params) {
    window_record r = window_record::make(window_object::procedure<fullscreen_toolbar>, toolbar_class, instance);
    r.register_class();
    r.title = L"";
    r.style = WS_CHILD;
    r.parent = view;
    r.create_param = params;
    return r.create_at(0, 0, toolbar_width(*params), toolbar_height(*params));
}

void show_fullscreen_toolbar(HWND toolbar) {
    const fullscreen_toolbar* t = window_object::of<fullscreen_toolbar>(toolbar);
    // A handle without a toolbar object behind it is ignored.
    if (!t) return;
    // Each showing puts the toolbar back in its corner, whatever an earlier drag did, and resizes
    // it to the current settings. Moving it before ShowWindow keeps it from appearing at the old
    // place.
    move_to_default_place(toolbar, t->parent, *t->params);
    ShowWindow(toolbar, SW_SHOW);
}

}  // namespace corvelle
