#include "settings/options_dialog.h"

#include "res/resource_ids.h"
#include "settings/core/options_rules.h"
#include "settings/home_page.h"
#include "settings/options_dialog_ids.h"
#include "ui/dpi.h"
#include "ui/dialog.h"
#include "handles/handles.h"
#include "ui/monitors.h"
#include "ui/theme_brush.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <optional>

namespace corvelle {

namespace {

constexpr std::array<int, 18> options_page_controls = {
    IDC_GROUP_GENERAL, IDC_GROUP_HTML, IDC_GROUP_COPY, IDC_AUTOSTART, IDC_TRAYALWAYS, IDC_TRAYMINIMIZE,
    IDC_SIDERULERS, IDC_ZOOM_LABEL, IDC_ZOOM, IDC_COPY, IDC_COPY_HIDE, IDC_COPY_CLOSE, IDC_FORMAT_HASH_UPPER,
    IDC_FORMAT_UPPER, IDC_FORMAT_HASH_LOWER, IDC_FORMAT_LOWER, IDOK, IDCANCEL};
constexpr std::array<int, 5> about_page_controls = {IDC_ABOUT_PICTURE, IDC_VERSION_LABEL, IDC_WWW_LABEL, IDC_VERSION,
                                                    IDC_HOME_LINK};
// The Extras page's boxes, placed in dialog units like the template's
// (beside the Options page's first two boxes) so they grow with its font.
struct extras_box {
    int id;
    const wchar_t* text;
    RECT place;
};
constexpr std::array<extras_box, 3> extras_boxes = {{
    {IDC_RECENTCOLOURS, L"Remember recent colors", {25, 35, 170, 45}},
    {IDC_STATUSDETAILS, L"Show color details in the status bar", {25, 49, 170, 59}},
    {IDC_STATUSRULER, L"Show pointer and ruler figures", {25, 63, 170, 73}},
}};
constexpr int options_page = 0, about_page = 1, extras_page = 2;
// The Extras page's capture hotkey, in dialog units as the boxes: its
// label, the hotkey control, and the note just under them when the key is
// taken (on the control's row it would run past the page's edge; under
// it, it stays left of OK).
struct hotkey_part {
    int id;
    const wchar_t* window_class;
    const wchar_t* text;
    DWORD style;
    RECT place;
};
constexpr std::array<hotkey_part, 3> hotkey_parts = {{
    {IDC_CAPTUREHOTKEY_LABEL, L"Static", L"Capture hotkey:", SS_LEFT, {25, 86, 80, 96}},
    {IDC_CAPTUREHOTKEY, HOTKEY_CLASSW, L"", WS_TABSTOP | WS_BORDER, {82, 84, 152, 96}},
    {IDC_CAPTUREHOTKEY_IN_USE, L"Static", L"This key is in use by another program.", SS_LEFT, {25, 100, 165, 110}},
}};
constexpr std::array<int, 4> check_boxes = {IDC_AUTOSTART, IDC_TRAYALWAYS, IDC_TRAYMINIMIZE, IDC_SIDERULERS};
// The position in this array is the copyaction value, so the order must not change; format_radios
// does the same for htmlformat.
constexpr std::array<int, 3> copy_radios = {IDC_COPY, IDC_COPY_HIDE, IDC_COPY_CLOSE};
constexpr std::array<int, 4> format_radios = {IDC_FORMAT_HASH_UPPER, IDC_FORMAT_UPPER, IDC_FORMAT_HASH_LOWER,
                                              IDC_FORMAT_LOWER};
// The index of a choice is the defzoom value.
constexpr std::array<const wchar_t*, 5> zoom_choices = {L"1:1", L"1:2", L"1:4", L"1:8", L"1:16"};
constexpr int about_picture_width = 382, about_picture_height = 171;
constexpr COLORREF picture_transparent = RGB(0, 0xFF, 0);
// A COLORREF holds blue in the high byte: red 0x0A, green 0x28, blue 0xF0.
constexpr COLORREF link_colour = 0x00F0280A;

struct text_place {
    int id, x, y, width, height;
};
constexpr std::array<text_place, 4> about_texts = {{
    {IDC_VERSION_LABEL, 138, 112, 100, 15},
    {IDC_WWW_LABEL, 138, 146, 100, 15},
    {IDC_VERSION, 180, 112, 100, 15},
    {IDC_HOME_LINK, 176, 146, 185, 15},
}};

// The detour through a plain function pointer type avoids compiler warnings about casting between
// unrelated signatures. A missing export stays null, so callers must test the result.
template <typename F>
F proc_address(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Visual styles as this dialog knows them: only Windows XP's.
bool system_is_themed() {
    theme_facts facts = {};
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version)) return false;
    facts.major_version = version.dwMajorVersion;
    facts.minor_version = version.dwMinorVersion;
    if (facts.major_version != 5 || facts.minor_version != 1) return false;
    if (const module_handle library{LoadLibraryW(L"uxtheme.dll")}) {
        const HMODULE uxtheme = library.get();
        using query = BOOL(WINAPI*)();
        const auto app_themed = proc_address<query>(uxtheme, "IsAppThemed");
        const auto theme_active = proc_address<query>(uxtheme, "IsThemeActive");
        facts.uxtheme_loaded = app_themed && theme_active;
        facts.app_themed = app_themed && app_themed();
        facts.theme_active = theme_active && theme_active();
    }
    if (const module_handle library{LoadLibraryW(L"comctl32.dll")}) {
        const HMODULE comctl = library.get();
        if (const auto get_version = proc_address<DLLGETVERSIONPROC>(comctl, "DllGetVersion")) {
            DLLVERSIONINFO info = {};
            info.cbSize = sizeof info;
            facts.comctl_version_known = SUCCEEDED(get_version(&info));
            facts.comctl_major_version = info.dwMajorVersion;
        }
    }
    return dialog_is_themed(facts);
}

void check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

template <size_t n>
int chosen_radio(HWND dialog, const std::array<int, n>& ids, int current) {
    // Copies the button states into a plain array for chosen_index. If the second and third were
    // both on, the result would be 1, the first match.
    std::array<bool, n> on = {};
    for (size_t i = 0; i < n; ++i) on[i] = checked(dialog, ids[i]);
    return chosen_index(on.data(), int(n), current);
}

// A value outside the group clears every button. chosen_radio then finds none checked and hands
// the same value back, so it is not lost on "OK".
template <size_t n>
void check_radio(HWND dialog, const std::array<int, n>& ids, int value) {
    for (size_t i = 0; i < n; ++i) check(dialog, ids[i], int(i) == value);
}

class options_handler : public dialog_handler {
public:
    // Publishes the window in the params, which is what lets cancel_options_dialog reach it. The
    // child handles found here are used by on_init and the drawing code.
    options_handler(options_params* params, HWND dialog) : params_(params), dialog_(dialog) {
        theme_.themed = system_is_themed() ? 1 : 0;
        tabs_ = GetDlgItem(dialog, IDC_OPTIONS_TABS);
        picture_ = GetDlgItem(dialog, IDC_ABOUT_PICTURE);
        zoom_ = GetDlgItem(dialog, IDC_ZOOM);
        params_->dialog = dialog;
    }
    ~options_handler() override {
        theme_.release();
        // From here on cancel_options_dialog does nothing, so it can't end a window that is gone.
        params_->dialog = nullptr;
    }

    void on_init(HWND) override {
        // Places are written at 96 DPI; the template's controls grow with its font.
        const int dpi = layout_dpi();
        const desktop_point at = options_dialog_origin(owner_monitor(), dpi);
        MoveWindow(dialog_, at.x, at.y, scaled(options_dialog_width), scaled(options_dialog_height), TRUE);
        MoveWindow(picture_, scaled(23), scaled(46), scaled(about_picture_width), scaled(about_picture_height), TRUE);
        // Loaded once for the dialog's life, not on every paint.
        picture_bitmap_.reset(static_cast<HBITMAP>(LoadImageW(params_->instance, MAKEINTRESOURCEW(IDB_ABOUT),
                                                              IMAGE_BITMAP, about_picture_width, about_picture_height, 0)));
        insert_tab(L"Options");
        insert_tab(L"About");
        insert_tab(L"Extras");
        make_extras_page();
        make_hotkey_part();
        theme_.capture_from(tabs_);
        page_ = params_->page;
        SendMessageW(tabs_, TCM_SETCURSEL, WPARAM(page_), 0);
        show_page(page_);
        for (const text_place& t : about_texts)
            MoveWindow(GetDlgItem(dialog_, t.id), scaled(t.x), scaled(t.y), scaled(t.width), scaled(t.height), TRUE);
        SetDlgItemTextW(dialog_, IDC_HOME_LINK, home_page_text);
        if (dpi != base_dpi) fit_to_controls();
        for (const wchar_t* choice : zoom_choices) SendMessageW(zoom_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
        check(dialog_, IDC_AUTOSTART, params_->autostart);
        check(dialog_, IDC_TRAYALWAYS, params_->trayalways);
        check(dialog_, IDC_TRAYMINIMIZE, params_->trayminimize);
        check(dialog_, IDC_SIDERULERS, params_->siderulers);
        check(dialog_, IDC_RECENTCOLOURS, params_->recentcolours);
        check(dialog_, IDC_STATUSDETAILS, params_->statusdetails);
        SendDlgItemMessageW(dialog_, IDC_CAPTUREHOTKEY, HKM_SETHOTKEY, WPARAM(params_->capturehotkey & 0xFFFF), 0);
        // A stored key that start-up could not register is refused as on OK.
        if (params_->capturehotkey_in_use) refused_hotkey_ = params_->capturehotkey;
        show_hotkey_part(page_);
        check(dialog_, IDC_STATUSRULER, params_->statusruler);
        check_radio(dialog_, copy_radios, params_->copyaction);
        check_radio(dialog_, format_radios, params_->htmlformat);
        const bool zoom_known = params_->defzoom >= 0 && params_->defzoom < int(zoom_choices.size());
        SendMessageW(zoom_, CB_SETCURSEL, zoom_known ? WPARAM(params_->defzoom) : WPARAM(-1), 0);
    }

    void on_paint() override {
        const paint_scope paint(dialog_);
    }

    INT_PTR on_draw_item(const DRAWITEMSTRUCT* item) override {
        if (item->hwndItem != picture_) return FALSE;
        // Focus and selection changes need no redraw, yet they are still reported as handled.
        if (item->itemAction == ODA_DRAWENTIRE) draw_picture(item->hDC);
        return TRUE;
    }

    HBRUSH on_ctl_color_static(HDC dc, HWND control) override {
        const int id = GetDlgCtrlID(control);
        for (const text_place& t : about_texts) {
            if (t.id != id) continue;
            if (id == IDC_HOME_LINK) SetTextColor(dc, link_colour);
            SetBkMode(dc, TRANSPARENT);
            // The hollow brush and transparent text mode let the page's background show behind the
            // About texts.
            return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        }
        if (!theme_.themed) return nullptr;
        return theme_.static_color(dc, control, tabs_, nullptr);
    }

    bool on_mouse_move(HWND, int x, int y) override {
        // Called for its cursor change alone. It is repeated on each move because the window's
        // normal WM_SETCURSOR handling may have put the arrow back.
        over_link(x, y);
        return false;
    }
    bool on_lbutton_down(HWND, int x, int y) override {
        over_link(x, y);
        return false;
    }
    bool on_lbutton_up(HWND, int x, int y) override {
        if (over_link(x, y)) ShellExecuteW(dialog_, L"open", home_page_address, nullptr, nullptr, SW_SHOWDEFAULT);
        return false;
    }

    bool on_command(HWND, int id, int code) override {
        switch (id) {
            case IDOK:
                if (!hotkey_claimed()) return true;
                read_controls();
                EndDialog(dialog_, 1);
                return true;
            case IDCANCEL: EndDialog(dialog_, 0); return true;
            case IDC_CAPTUREHOTKEY:
                if (code == EN_CHANGE && refused_hotkey_ && chosen_hotkey() != *refused_hotkey_) {
                    refused_hotkey_.reset();
                    show_page(page_);
                }
                return true;
            case IDC_ZOOM:
                if (code == CBN_SELCHANGE) {
                    const int index = int(SendMessageW(zoom_, CB_GETCURSEL, 0, 0));
                    if (index >= 0 && index < int(zoom_choices.size())) params_->defzoom = index;
                }
                return true;
            default: return false;
        }
    }

    bool on_notify(HWND, WPARAM, NMHDR* header) override {
        if (header->idFrom == IDC_OPTIONS_TABS && header->code == UINT(TCN_SELCHANGE)) {
            const int selected = int(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
            if (selected >= options_page && selected <= extras_page) {
                page_ = selected;
                show_page(page_);
            }
        }
        return false;
    }

private:
    void insert_tab(const wchar_t* text) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(text);
        // tab_count_ is the index for the next tab, so the order of the calls fixes the page
        // numbers: "Options" is 0, "About" is 1.
        SendMessageW(tabs_, TCM_INSERTITEMW, WPARAM(tab_count_), reinterpret_cast<LPARAM>(&item));
        ++tab_count_;
        SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    }

    // The template's controls grow with its font, which grows faster than
    // the DPI: the tab control grows to hold the controls of both pages, the
    // dialog to hold the tab control, each with a margin; the dialog stays
    // centred.
    void fit_to_controls() const {
        const int margin = scaled(8);
        RECT tab;
        GetWindowRect(tabs_, &tab);
        MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&tab), 2);
        RECT all = tab;
        for (HWND c = GetWindow(dialog_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (c == tabs_) continue;
            RECT r;
            GetWindowRect(c, &r);
            MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
            all.right = std::max(all.right, r.right + margin);
            all.bottom = std::max(all.bottom, r.bottom + margin);
        }
        MoveWindow(tabs_, tab.left, tab.top, all.right - tab.left, all.bottom - tab.top, TRUE);
        RECT client, frame;
        GetClientRect(dialog_, &client);
        GetWindowRect(dialog_, &frame);
        const int grow_x = std::max(0, int(all.right) + margin - int(client.right));
        const int grow_y = std::max(0, int(all.bottom) + margin - int(client.bottom));
        const int w = frame.right - frame.left + grow_x, h = frame.bottom - frame.top + grow_y;
        const desktop_point at = options_dialog_place(owner_monitor(), w, h);
        MoveWindow(dialog_, at.x, at.y, w, h, TRUE);
    }

    // The dialog opens over the main window, on whichever monitor that is.
    monitor_areas owner_monitor() const { return monitor_of_window(GetWindow(dialog_, GW_OWNER)); }

    void show_page(int page) const {
        for (int id : options_page_controls) ShowWindow(GetDlgItem(dialog_, id), page == options_page ? SW_SHOW : SW_HIDE);
        for (int id : about_page_controls) ShowWindow(GetDlgItem(dialog_, id), page == about_page ? SW_SHOW : SW_HIDE);
        for (const extras_box& box : extras_boxes)
            ShowWindow(GetDlgItem(dialog_, box.id), page == extras_page ? SW_SHOW : SW_HIDE);
        show_hotkey_part(page);
        // OK and Cancel belong to the Extras page as well.
        if (page != extras_page) return;
        for (int id : {IDOK, IDCANCEL}) ShowWindow(GetDlgItem(dialog_, id), SW_SHOW);
    }

    void show_hotkey_part(int page) const {
        for (const hotkey_part& part : hotkey_parts) {
            const bool shown = page == extras_page && (part.id != IDC_CAPTUREHOTKEY_IN_USE || refused_hotkey_);
            ShowWindow(GetDlgItem(dialog_, part.id), shown ? SW_SHOW : SW_HIDE);
        }
    }

    void make_hotkey_part() const {
        const auto font = WPARAM(SendMessageW(dialog_, WM_GETFONT, 0, 0));
        for (const hotkey_part& part : hotkey_parts) {
            RECT r = part.place;
            MapDialogRect(dialog_, &r);
            HWND made = CreateWindowExW(0, part.window_class, part.text, WS_CHILD | part.style, r.left, r.top,
                                        r.right - r.left, r.bottom - r.top, dialog_,
                                        reinterpret_cast<HMENU>(INT_PTR(part.id)), params_->instance, nullptr);
            if (made) SendMessageW(made, WM_SETFONT, font, FALSE);
        }
    }

    int chosen_hotkey() const {
        return int(LOWORD(SendDlgItemMessageW(dialog_, IDC_CAPTUREHOTKEY, HKM_GETHOTKEY, 0, 0)));
    }

    // The note shows beside the control, on the page of the control.
    void refuse_hotkey(int value) {
        refused_hotkey_ = value;
        page_ = extras_page;
        SendMessageW(tabs_, TCM_SETCURSEL, WPARAM(page_), 0);
        show_page(page_);
    }

    // OK goes on only with a key the program holds now (or none). A key
    // refused stays refused until it is changed: OK then does nothing.
    bool hotkey_claimed() {
        const int value = chosen_hotkey();
        if (refused_hotkey_ && value == *refused_hotkey_) {
            refuse_hotkey(value);
            return false;
        }
        if (params_->claim_hotkey && !params_->claim_hotkey(value)) {
            refuse_hotkey(value);
            return false;
        }
        params_->capturehotkey = value;
        return true;
    }

    // After the template's controls in the tab order; hidden until shown.
    void make_extras_page() const {
        const auto font = WPARAM(SendMessageW(dialog_, WM_GETFONT, 0, 0));
        for (const extras_box& box : extras_boxes) {
            RECT r = box.place;
            MapDialogRect(dialog_, &r);
            HWND made = CreateWindowExW(0, L"Button", box.text, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, r.left, r.top,
                                        r.right - r.left, r.bottom - r.top, dialog_,
                                        reinterpret_cast<HMENU>(INT_PTR(box.id)), params_->instance, nullptr);
            if (made) SendMessageW(made, WM_SETFONT, font, FALSE);
        }
    }

    void draw_picture(HDC dc) const {
        if (!picture_bitmap_) return;
        const memory_dc memory(CreateCompatibleDC(dc));
        if (!memory) return;
        const selection picture(memory.get(), picture_bitmap_.get());
        TransparentBlt(dc, 0, 0, scaled(about_picture_width), scaled(about_picture_height), memory.get(), 0, 0,
                       about_picture_width, about_picture_height, picture_transparent);
    }

    // The hand over the home page link on the About page.
    bool over_link(int x, int y) const {
        if (page_ != 1 || !in_home_link_area(x, y, layout_dpi())) return false;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return true;
    }

    void read_controls() const {
        params_->autostart = checked(dialog_, IDC_AUTOSTART);
        params_->trayalways = checked(dialog_, IDC_TRAYALWAYS);
        params_->trayminimize = checked(dialog_, IDC_TRAYMINIMIZE);
        params_->siderulers = checked(dialog_, IDC_SIDERULERS);
        params_->recentcolours = checked(dialog_, IDC_RECENTCOLOURS);
        params_->statusdetails = checked(dialog_, IDC_STATUSDETAILS);
        params_->statusruler = checked(dialog_, IDC_STATUSRULER);
        params_->copyaction = chosen_radio(dialog_, copy_radios, params_->copyaction);
        params_->htmlformat = chosen_radio(dialog_, format_radios, params_->htmlformat);
    }

    options_params* params_;
    HWND dialog_;
    int page_ = 0;
    theme_brush theme_;
    HWND tabs_ = nullptr;
    int tab_count_ = 0;
    HWND picture_ = nullptr, zoom_ = nullptr;
    bitmap_handle picture_bitmap_;  // the About picture, loaded once
    std::optional<int> refused_hotkey_;  // the capture hotkey another program holds
};

class options_factory : public dialog_factory {
public:
    explicit options_factory(options_params* params) : params_(params) {}
    dialog_handler* create(HWND dialog) override { return new options_handler(params_, dialog); }

private:
    options_params* params_;
};

}  // namespace

INT_PTR show_options_dialog(HWND owner, options_params& params) {
    // A local factory is enough, because DialogBoxParamW returns only once the dialog has ended.
    options_factory factory(&params);
    return DialogBoxParamW(params.instance, MAKEINTRESOURCEW(IDD_OPTIONS), owner, dialog_proc,
                           reinterpret_cast<LPARAM>(&factory));
}

void cancel_options_dialog(const options_params& params) {
    if (params.dialog) EndDialog(params.dialog, 0);
}

}  // namespace corvelle
