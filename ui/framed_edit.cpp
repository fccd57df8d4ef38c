// The framed edit: a subclass of the system edit control that paints its
// non-client area itself, so the 3-D client edge is never drawn.
#include "ui/framed_edit.h"

#include "ui/widget_messages.h"
#include "ui/widgets.h"

#include <new>

namespace corvelle {

namespace {

struct frame_subclass {
    HWND window;
    HWND parent;
    const edit_frame* frame;  // none once the owner has let go of it
};

// Every framed edit is a system edit window, so one procedure to pass on
// to serves them all; it is still needed after WM_DESTROY has freed the data.
WNDPROC edit_procedure = nullptr;

frame_subclass* subclass_of(HWND window) {
    return reinterpret_cast<frame_subclass*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void paint_frame(HWND window, const edit_frame& frame) {
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HPEN outer = CreatePen(PS_SOLID, 1, frame.frame_color);
    HPEN inner = CreatePen(PS_SOLID, 1, frame.editable == 1 ? frame.fill_color : GetSysColor(COLOR_BTNFACE));
    const int previous_mode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previous_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ previous_pen = SelectObject(dc, outer);
    Rectangle(dc, 0, 0, w, h);
    SelectObject(dc, inner);
    Rectangle(dc, 1, 1, w - 1, h - 1);
    SelectObject(dc, previous_pen);
    SelectObject(dc, previous_brush);
    SetBkMode(dc, previous_mode);
    DeleteObject(outer);
    DeleteObject(inner);
    ReleaseDC(window, dc);
}

LRESULT CALLBACK framed_edit_proc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case MSG_FRAME_INIT: {
            edit_procedure = reinterpret_cast<WNDPROC>(wparam);
            // Without its data the edit simply keeps the system's edge.
            auto* data = new (std::nothrow)
                frame_subclass{window, GetParent(window), reinterpret_cast<const edit_frame*>(lparam)};
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
            return 0;
        }
        case WM_NCPAINT: {
            const frame_subclass* data = subclass_of(window);
            if (!data || !data->frame) break;
            paint_frame(window, *data->frame);
            return 0;
        }
        case WM_DESTROY: {
            frame_subclass* data = subclass_of(window);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete data;
            break;
        }
    }
    return CallWindowProcW(edit_procedure, window, msg, wparam, lparam);
}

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

// A window that outlives its frame data must not paint from freed memory.
void framed_edit::detach() {
    if (!frame || !record.window || !IsWindow(record.window)) return;
    if (frame_subclass* data = subclass_of(record.window); data && data->frame == frame.get()) data->frame = nullptr;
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
    const auto previous = SetWindowLongPtrW(e.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(framed_edit_proc));
    SendMessageW(e.window(), MSG_FRAME_INIT, WPARAM(previous), reinterpret_cast<LPARAM>(e.frame.get()));
    SendMessageW(e.window(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_font()), FALSE);
    InvalidateRect(e.window(), nullptr, TRUE);
    // Showing the new window may already have drawn the system's edge.
    RedrawWindow(e.window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return e;
}

}  // namespace corvelle
