#include "tessel/control_base.h"
#include "tessel/controls.h"
#include "tessel/library.h"

#include <windowsx.h>

namespace tessel {

namespace {

control_base* object_of(HWND window) { return reinterpret_cast<control_base*>(GetWindowLongPtrA(window, 0)); }

LRESULT create_object(HWND window, const CREATESTRUCTA& cs) {
    const control_class* kind = find_control_class(cs.lpszClass);
    if (!kind) return FALSE;
    control_base* object = kind->make();
    if (!object) return FALSE;
    if (!object->create(window, cs)) {
        object->destroy();
        return FALSE;
    }
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(object));
    return TRUE;
}

// Counts a call on the object and frees it after the outermost one when
// its window went meanwhile.
class call_scope {
public:
    explicit call_scope(control_base& object) : object_(object) { ++object_.calls_under_way; }
    call_scope(const call_scope&) = delete;
    call_scope& operator=(const call_scope&) = delete;
    ~call_scope() {
        if (--object_.calls_under_way == 0 && object_.window_gone) object_.destroy();
    }

private:
    control_base& object_;
};

LRESULT dispatch(control_base& object, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    switch (message) {
        case WM_SIZE: object.resize(LOWORD(lparam), HIWORD(lparam)); return 0;
        case WM_WINDOWPOSCHANGING: {
            // A record with SWP_NOSIZE carries no size, whatever its numbers.
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
            if (!(pos->flags & SWP_NOSIZE)) object.resize(pos->cx, pos->cy);
            return 0;
        }
        case WM_SETFOCUS: object.focus_gained(); return 0;
        case WM_KILLFOCUS: object.focus_lost(); return 0;
        case WM_PAINT: {
            corvelle::paint_scope scope(window);
            if (scope.dc()) object.paint(scope.info());
            return 0;
        }
        case WM_SYSCOLORCHANGE:
        case WM_DISPLAYCHANGE: object.colours_changed(); return 0;
        case WM_NCDESTROY:
            // Forget the object with it, so a stray later message finds none;
            // it goes when no call on it is under way any more.
            SetWindowLongPtrA(window, 0, 0);
            object.window_gone = true;
            return 0;
        case WM_GETOBJECT: {
            if (auto* facts = corvelle::access::describe_request(wparam, lparam)) return object.describe(*facts);
            if (!corvelle::access::asks_for_client(lparam)) return DefWindowProcA(window, message, wparam, lparam);
            corvelle::access::facts own;
            const LRESULT answer = object.describe(own) ? corvelle::access::answer_client(window, wparam) : 0;
            return answer ? answer : DefWindowProcA(window, message, wparam, lparam);
        }
        case WM_NCHITTEST: return object.hit_test(x, y) ? HTCLIENT : HTNOWHERE;
        case WM_GETDLGCODE: return object.dialog_code();
        case WM_KEYDOWN: object.key_down(wparam, lparam); return 0;
        case WM_MOUSEMOVE: object.mouse_move(x, y, wparam); return 0;
        case WM_LBUTTONDOWN: object.button_down(x, y, wparam); return 0;
        case WM_LBUTTONUP: object.button_up(x, y, wparam); return 0;
        case WM_LBUTTONDBLCLK: object.double_click(window); return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture mid-drag (a menu, a message box, another
            // window) ends the drag as a release would; the capture
            // passing to this window itself is no loss.
            if (reinterpret_cast<HWND>(lparam) != window) object.end_drag();
            return 0;
        default:
            if (message >= WM_USER && message <= 0x7FFF) return object.user_message(message, wparam, lparam);
            return DefWindowProcA(window, message, wparam, lparam);
    }
}

}  // namespace

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Nothing may be thrown through the system's call-back frames.
    try {
        control_base* object = object_of(window);
        if (!object) {
            if (message == WM_NCCREATE) return create_object(window, *reinterpret_cast<const CREATESTRUCTA*>(lparam));
            return 0;
        }
        const call_scope call(*object);
        return dispatch(*object, window, message, wparam, lparam);
    } catch (...) {
        return message == WM_NCCREATE ? FALSE : 0;
    }
}

}  // namespace tessel
