// The icon button: a one-button toolbar whose procedure is wrapped to send
// its own notifications before the toolbar sees the mouse.
#include "ui/icon_button.h"

#include "access/accessible.h"
#include "ui/tooltip.h"

#include "handles/handles.h"
#include "ui/widget_messages.h"
#include "ui/dpi.h"
#include "ui/widgets.h"
#include "ui/window_object.h"

#include <mutex>
#include <vector>

namespace corvelle {

namespace {

// Buttons that show the same icon at the same size share one image list:
// filling a list takes milliseconds an icon under Wine, and the program
// makes twenty buttons from nine icons at start-up. The last button to go
// destroys the list, so none outlives the module its icon came from.
struct shared_list {
    HINSTANCE module;
    int icon_id, size;
    HIMAGELIST list;
    int users;
};

std::mutex shared_lists_lock;
std::vector<shared_list> shared_lists;

HIMAGELIST make_list(HINSTANCE module, int icon_id, int size) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 0);
    // At the list's own size: LoadIconW would stretch a small icon to the
    // system size first, and the list would shrink it back.
    const icon_handle icon(static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(icon_id), IMAGE_ICON, size, size, 0)));
    if (icon) ImageList_ReplaceIcon(list, -1, icon.get());  // the list keeps a copy
    return list;
}

HIMAGELIST acquire_list(HINSTANCE module, int icon_id, int size) {
    const std::lock_guard<std::mutex> hold(shared_lists_lock);
    for (shared_list& s : shared_lists)
        if (s.module == module && s.icon_id == icon_id && s.size == size) {
            ++s.users;
            return s.list;
        }
    HIMAGELIST list = make_list(module, icon_id, size);
    if (list) shared_lists.push_back({module, icon_id, size, list, 1});
    return list;
}

void release_list(HIMAGELIST list) {
    const std::lock_guard<std::mutex> hold(shared_lists_lock);
    for (auto s = shared_lists.begin(); s != shared_lists.end(); ++s)
        if (s->list == list) {
            if (--s->users == 0) {
                ImageList_Destroy(list);
                shared_lists.erase(s);
            }
            return;
        }
}

// Unnamed in commctrl.h, but part of the button's style.
constexpr DWORD toolbar_style_bit_0x10 = 0x10;

void notify(const icon_button_state& s, UINT msg) {
    SendMessageW(s.parent, msg, 0, reinterpret_cast<LPARAM>(s.window));
}

// The transparent toolbar shows its parent through it: both repaint.
void invalidate_with_parent(const icon_button_state& s) {
    // Both rectangles are in screen coordinates, so the button is shifted by the parent's corner:
    // a button at (110, 60) in a parent at (100, 40) lands at (10, 20).
    RECT r, parent;
    GetWindowRect(s.window, &r);
    GetWindowRect(s.parent, &parent);
    OffsetRect(&r, -parent.left, -parent.top);
    InvalidateRect(s.parent, &r, TRUE);
    InvalidateRect(s.window, nullptr, TRUE);
}

// TB_SETSTATE replaces the whole state, so callers pass the enabled and pressed bits together.
void set_state(const icon_button_state& s, BYTE state) {
    SendMessageW(s.window, TB_SETSTATE, WPARAM(s.command_id), MAKELPARAM(state, 0));
}

// The toolbar's messages go here first, then to the toolbar's own
// procedure. The state is filled in by MSG_BUTTON_INIT.
class icon_button_subclass : public window_object {
public:
    icon_button_state state = {};
    bool initialised = false;

private:
    bool pressed_ = false;  // from a reported press to its release

    // The toolbar holds the mouse from a press; losing it before the
    // release is told to the parent, for whom the press may have started
    // a mode.
    void on_capture_lost() override {
        if (pressed_) notify(state, MSG_BUTTON_CAPTURE_LOST);
        pressed_ = false;
    }

    LRESULT on_message(UINT msg, WPARAM wparam, LPARAM lparam) override {
        if (msg == MSG_BUTTON_INIT) {
            state = {window(), GetParent(window()), int(lparam), 0, 0};
            initialised = true;
            return 0;
        }
        if (msg == WM_GETOBJECT)
            if (const auto answer = access::answer_get_object(window(), wparam, lparam, [this](access::facts& f) {
                    f.set_role(ROLE_SYSTEM_PUSHBUTTON);
                    const std::wstring tip = tooltip_text_of(window());
                    if (!tip.empty()) f.set_name(tip.c_str());
                }))
                return *answer;
        if (!initialised) return pass_on(msg, wparam, lparam);
        icon_button_state& s = state;
        switch (msg) {
            case WM_CLOSE:
                DestroyWindow(window());
                return 0;
            case WM_ERASEBKGND:
                return 0;
            case WM_MOUSEMOVE:
                notify(s, MSG_BUTTON_HOVER);
                break;
            case WM_LBUTTONDOWN:
                if (s.enabled) {
                    pressed_ = true;
                    notify(s, MSG_BUTTON_DOWN);
                }
                break;
            case WM_LBUTTONUP:
                pressed_ = false;
                if (s.enabled) {
                    invalidate_with_parent(s);
                    notify(s, MSG_BUTTON_UP);
                }
                break;
            case WM_MOUSELEAVE:
                invalidate_with_parent(s);
                break;
            // A Tab stop: Space and Enter press it, kept from the dialog
            // manager's default button and its search for a mnemonic.
            case WM_GETDLGCODE: {
                const MSG* m = reinterpret_cast<const MSG*>(lparam);
                const LRESULT code = pass_on(msg, wparam, lparam);
                const bool key = m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) &&
                                 (m->wParam == VK_RETURN || m->wParam == VK_SPACE);
                return key ? code | DLGC_WANTMESSAGE : code;
            }
            case WM_CHAR:
                if (wparam == VK_RETURN || wparam == VK_SPACE) return 0;
                break;
            case WM_KEYDOWN:
                if (wparam != VK_SPACE && wparam != VK_RETURN) break;
                if (s.enabled && !(lparam & (1 << 30))) notify(s, MSG_BUTTON_KEY_PRESS);
                return 0;
            case MSG_BUTTON_LATCH:
                set_state(s, s.enabled ? TBSTATE_ENABLED | TBSTATE_PRESSED : TBSTATE_PRESSED);
                s.latched = 1;
                return 0;
            case MSG_BUTTON_UNLATCH:
                if (s.latched) {
                    set_state(s, TBSTATE_ENABLED);
                    s.latched = 0;
                    invalidate_with_parent(s);
                }
                return 0;
            case MSG_BUTTON_DISABLE:
                set_state(s, s.latched ? TBSTATE_PRESSED : 0);
                s.enabled = 0;
                return 0;
            case MSG_BUTTON_ENABLE:
                set_state(s, s.latched ? TBSTATE_ENABLED | TBSTATE_PRESSED : TBSTATE_ENABLED);
                s.enabled = 1;
                return 0;
        }
        return pass_on(msg, wparam, lparam);
    }
};

}  // namespace

const icon_button_state* icon_button_state_of(HWND button) {
    const auto* s = window_object::of<icon_button_subclass>(button);
    return s && s->initialised ? &s->state : nullptr;
}

icon_button::icon_button(icon_button&& other) noexcept
    : record(other.record), text(std::move(other.text)), images(other.images) {
    // The image list is a raw handle, so the source must give it up or both destructors would
    // destroy it. The source keeps its window record, but release() does nothing without a list.
    other.images = nullptr;
}

icon_button& icon_button::operator=(icon_button&& other) noexcept {
    if (this != &other) {
        // This has to come first, while record still names the window that uses the old list.
        release();
        record = other.record;
        text = std::move(other.text);
        images = other.images;
        other.images = nullptr;
    }
    return *this;
}

icon_button::~icon_button() { release(); }

void icon_button::release() {
    if (!images) return;
    // A toolbar that outlives its list must not draw from it.
    if (record.window && IsWindow(record.window)) SendMessageW(record.window, TB_SETIMAGELIST, 0, 0);
    release_list(images);
    images = nullptr;
}

icon_button create_icon_button(HINSTANCE instance, HWND parent, int control_id, int x, int y, int width, int height,
                               int image_size, int icon_id, const wchar_t* text) {
    image_size = scaled(image_size);  // the icon grows with its button
    InitCommonControls();
    icon_button b;
    b.text.reset(new wchar_t[icon_button_text_size]());
    if (text) lstrcpynW(b.text.get(), text, icon_button_text_size);

    b.record = child_record(TOOLBARCLASSNAMEW, instance, parent, control_id, WS_EX_TRANSPARENT,
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBSTYLE_TRANSPARENT | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS |
                                CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | toolbar_style_bit_0x10,
                            x, y, width, height);
    b.record.create();
    HWND w = b.window();
    // Class-wide: over any toolbar the cursor is what the program last set.
    SetClassLongPtrW(w, GCLP_HCURSOR, 0);
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(widget_font()), FALSE);

    TBBUTTON button = {};
    button.iBitmap = 0;
    button.idCommand = control_id;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    button.iString = icon_id ? 0 : reinterpret_cast<INT_PTR>(b.text.get());
    if (icon_id) {
        b.images = acquire_list(instance, icon_id, image_size);
        SendMessageW(w, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(b.images));
    }
    SendMessageW(w, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(w, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    SendMessageW(w, TB_SETMAXTEXTROWS, 0, 0);
    SendMessageW(w, TB_SETPADDING, 0, MAKELPARAM(0, 0));
    // The record holds the box scaled to the screen's DPI.
    SendMessageW(w, TB_SETBUTTONWIDTH, 0, MAKELPARAM(b.record.width, b.record.width));
    SendMessageW(w, TB_SETBUTTONSIZE, 0, MAKELPARAM(b.record.width, b.record.height));

    window_object::subclass(w, std::make_unique<icon_button_subclass>());
    SendMessageW(w, MSG_BUTTON_INIT, 0, LPARAM(control_id));
    return b;
}

}  // namespace corvelle
