// The framed edit: a subclass of the system edit control that paints its
// non-client area itself, so the 3-D client edge is never drawn.
#include "ui/framed_edit.h"

#include "access/accessible.h"

#include "ui/widget_messages.h"
#include "handles/handles.h"
#include "ui/widgets.h"
#include "ui/window_object.h"

#include <string>


namespace corvelle {

namespace {

void paint_frame(HWND window, const edit_frame& frame) {
    const window_dc dc(window, window_dc::whole);
    if (!dc) return;
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const pen_handle outer(CreatePen(PS_SOLID, 1, frame.frame_color));
    const pen_handle inner(CreatePen(PS_SOLID, 1, frame.editable == 1 ? frame.fill_color : GetSysColor(COLOR_BTNFACE)));
    const int previous_mode = SetBkMode(dc.get(), TRANSPARENT);
    const selection no_fill(dc.get(), GetStockObject(NULL_BRUSH));
    {
        const selection outer_pen(dc.get(), outer.get());
        Rectangle(dc.get(), 0, 0, w, h);
    }
    {
        const selection inner_pen(dc.get(), inner.get());
        Rectangle(dc.get(), 1, 1, w - 1, h - 1);
    }
    SetBkMode(dc.get(), previous_mode);
}

// The messages by which the edit changes its own text: keys, clipboard,
// undo, set texts (an IME result comes as characters or a composition).
bool may_change_text(UINT msg) {
    switch (msg) {
        case WM_CHAR:
        case WM_KEYDOWN:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case EM_REPLACESEL:
        case WM_SETTEXT:
        case WM_IME_CHAR:
        case WM_IME_COMPOSITION: return true;
        default: return false;
    }
}

// EM_GETSEL answers the ends in order; the caret's side is where the
// edit put its caret (only the focused edit has it: else the end).
edit_selection selection_of(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    edit_selection sel{int(start), int(end)};
    POINT caret = {};
    if (start != end && GetFocus() == edit && GetCaretPos(&caret)) {
        const LRESULT at_start = SendMessageW(edit, EM_POSFROMCHAR, start, 0);
        if (caret.x == short(LOWORD(at_start))) sel = {int(end), int(start)};
    }
    return sel;
}

// Whether the message makes the edit paste: WM_PASTE, Ctrl+V (its control
// character) and Shift+Insert.
bool pastes(UINT msg, WPARAM wparam) {
    if (msg == WM_PASTE) return true;
    if (msg == WM_CHAR) return wparam == 0x16;
    if (msg != WM_KEYDOWN || wparam != VK_INSERT) return false;
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0 && (GetKeyState(VK_CONTROL) & 0x8000) == 0;
}

std::wstring text_of(HWND edit) {
    std::wstring text(size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
    return text;
}

// The edit's messages go here first, then to the edit's own procedure.
class frame_subclass : public window_object {
public:
    const edit_frame* frame = nullptr;  // none once the owner has let go of it
    // The selection before the change the edit is making now; the parent's
    // EN_UPDATE handler comes inside that change.
    std::optional<edit_selection> before_change;
    const wchar_t* accessible_name = nullptr;  // none: the system's guess

private:
    int depth_ = 0;  // messages being handled: those sent during a change are part of it
    UINT menu_item_ = 0;  // the item last highlighted in the edit's own context menu

    bool parent_takes_paste() const {
        return SendMessageW(GetParent(window()), MSG_FRAME_PASTE, WPARAM(GetDlgCtrlID(window())),
                            reinterpret_cast<LPARAM>(window())) == 1;
    }

    // The edit's context menu pastes by itself, without a message to see
    // first; a Paste that changed the text is offered to the parent after.
    LRESULT context_menu(WPARAM wparam, LPARAM lparam) {
        const std::wstring before = text_of(window());
        menu_item_ = 0;
        const LRESULT result = pass_on(WM_CONTEXTMENU, wparam, lparam);
        if (menu_item_ == WM_PASTE && text_of(window()) != before) parent_takes_paste();
        return result;
    }

    LRESULT on_message(UINT msg, WPARAM wparam, LPARAM lparam) override {
        switch (msg) {
            case MSG_FRAME_INIT: frame = reinterpret_cast<const edit_frame*>(lparam); return 0;
            case WM_NCPAINT:
                if (!frame) break;
                paint_frame(window(), *frame);
                return 0;
            case WM_CONTEXTMENU: return context_menu(wparam, lparam);
            case WM_GETOBJECT:
                if (!accessible_name) break;
                if (const auto answer = access::answer_get_object(
                        window(), wparam, lparam, [this](access::facts& f) { f.set_name(accessible_name); }))
                    return *answer;
                break;
            case WM_MENUSELECT:
                if (!(HIWORD(wparam) & MF_POPUP) && HIWORD(wparam) != 0xFFFF) menu_item_ = LOWORD(wparam);
                break;
            default: break;
        }
        if (pastes(msg, wparam) && parent_takes_paste()) return 0;
        if (depth_ == 0 && may_change_text(msg)) before_change = selection_of(window());
        ++depth_;
        const LRESULT result = pass_on(msg, wparam, lparam);
        if (--depth_ == 0) before_change.reset();
        return result;
    }
};

}  // namespace

framed_edit& framed_edit::operator=(framed_edit&& other) noexcept {
    if (this != &other) {
        detach();
        record = other.record;
        frame = std::move(other.frame);
    }
    return *this;
}

framed_edit::~framed_edit() { detach(); }

void framed_edit::set_accessible_name(const wchar_t* name) {
    if (auto* data = window_object::of<frame_subclass>(record.window)) data->accessible_name = name;
}

// A window that outlives its frame data must not paint from freed memory.
void framed_edit::detach() {
    if (!frame || !record.window || !IsWindow(record.window)) return;
    if (auto* data = window_object::of<frame_subclass>(record.window); data && data->frame == frame.get())
        data->frame = nullptr;
}

std::optional<edit_selection> framed_edit::selection_before_change() const {
    if (!record.window) return std::nullopt;
    const auto* data = window_object::of<frame_subclass>(record.window);
    return data ? data->before_change : std::nullopt;
}

void framed_edit::set_editable(unsigned char editable) {
    if (!frame) return;
    frame->editable = editable;
    if (record.window) RedrawWindow(record.window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

framed_edit create_framed_edit(HINSTANCE instance, HWND parent, int control_id, int x, int y, int width, int height,
                               DWORD extra_style, COLORREF frame_color, COLORREF fill_color, framed_edit_kind kind) {
    framed_edit e;
    const unsigned char editable = kind == framed_edit_kind::toolbar && extra_style == ES_READONLY ? 0 : 1;
    e.frame.reset(new edit_frame{frame_color, fill_color, control_id, editable});
    e.record = child_record(L"edit", instance, parent, control_id, WS_EX_CLIENTEDGE,
                            extra_style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, width, height);
    e.record.create();
    window_object::subclass(e.window(), std::make_unique<frame_subclass>());
    SendMessageW(e.window(), MSG_FRAME_INIT, 0, reinterpret_cast<LPARAM>(e.frame.get()));
    SendMessageW(e.window(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_font()), FALSE);
    InvalidateRect(e.window(), nullptr, TRUE);
    // Showing the new window may already have drawn the system's edge.
    RedrawWindow(e.window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return e;
}

}  // namespace corvelle
