#include "ui/window_object.h"

#include "ui/creation_error.h"

namespace corvelle {

void (*window_object::fault_hook)(HWND, UINT) = nullptr;

// Keeps the object alive while one of its handlers runs: a window
// destroyed from inside its own handler loses its object only afterwards.
class window_object::handling {
public:
    explicit handling(window_object* object) : object_(object) { ++object_->handlers_running_; }
    ~handling() {
        if (--object_->handlers_running_ == 0 && object_->window_gone_) delete object_;
    }
    handling(const handling&) = delete;
    handling& operator=(const handling&) = delete;

private:
    window_object* object_;
};

window_object* window_object::bound_to(HWND window) {
    return window ? reinterpret_cast<window_object*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

LRESULT window_object::pass_on(UINT message, WPARAM wparam, LPARAM lparam) const {
    if (previous_) return CallWindowProcW(previous_, window_, message, wparam, lparam);
    return DefWindowProcW(window_, message, wparam, lparam);
}

void window_object::subclass(HWND window, std::unique_ptr<window_object> object) {
    if (!window || !object) return;
    object->window_ = window;
    object->created_ = true;
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (current == subclass_procedure) {
        // Already on the frame: the new object takes the old one's place.
        std::unique_ptr<window_object> old(bound_to(window));
        object->previous_ = old ? old->previous_ : nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object.release()));
        return;
    }
    object->previous_ = current;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object.get()));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass_procedure));
    object.release();
}

LRESULT CALLBACK window_object::subclass_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return run(window, message, wparam, lparam, nullptr);
}

LRESULT window_object::run(HWND window, UINT message, WPARAM wparam, LPARAM lparam, factory make) {
    window_object* object = bound_to(window);
    if (!object) {
        if (message != WM_NCCREATE || !make) return DefWindowProcW(window, message, wparam, lparam);
        try {
            std::unique_ptr<window_object> made = make();
            made->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made.release()));
        } catch (...) {
            return FALSE;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        // Forget the object first, so that a stray later message finds none.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        const LRESULT result = object->pass_on(message, wparam, lparam);
        if (object->handlers_running_ > 0) object->window_gone_ = true;
        else delete object;
        return result;
    }
    const handling running(object);
    if (message == WM_CREATE && !object->created_) {
        return guarded<LRESULT>(-1, [&] {
            object->on_create(*reinterpret_cast<const CREATESTRUCTW*>(lparam));
            object->created_ = true;
            if (object->close_held_) PostMessageW(window, WM_CLOSE, 0, 0);
            return LRESULT(0);
        });
    }
    if (!object->created_) {
        if (message == WM_CLOSE) {
            object->close_held_ = true;
            return 0;
        }
        return object->pass_on(message, wparam, lparam);
    }
    // Nothing may be thrown through the system's call-back frames.
    try {
        if (fault_hook) fault_hook(window, message);
        // The capture passing to this window itself is no loss.
        if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lparam) != window) object->on_capture_lost();
        return object->on_message(message, wparam, lparam);
    } catch (...) {
        return 0;
    }
}

}  // namespace corvelle
