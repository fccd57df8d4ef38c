// The frame every window of the program runs on: one procedure binds a
// state object to its window, hands it the window's messages inside one
// exception barrier, tells it when it lost the mouse, and deletes it with
// the window. In this order, for each message:
//   1. WM_NCCREATE makes and binds the object (own classes only);
//   2. WM_CREATE runs on_create under guarded(): an error fails the
//      creation, and window_record::create rethrows it to the creator;
//   3. until on_create has returned, messages get default processing, so
//      nothing reaches a half-made object; a WM_CLOSE among them, whose
//      default would destroy the window under its creator, is held and
//      posted again once the window is made;
//   4. WM_CAPTURECHANGED to another window calls on_capture_lost first;
//   5. everything else goes to on_message; an error ends there;
//   6. WM_NCDESTROY unbinds the object and deletes it, after the children
//      are gone - or, when a handler of the object is still running (it
//      destroyed its own window, or a message it pumped did), as soon as
//      the outermost one returns.
#pragma once
#include <windows.h>

#include <memory>

namespace corvelle {

class window_object {
public:
    window_object(const window_object&) = delete;
    window_object& operator=(const window_object&) = delete;
    virtual ~window_object() = default;

    HWND window() const { return window_; }

    // The object bound to a window, if it is of that type.
    template <typename Object>
    static Object* of(HWND window) {
        return dynamic_cast<Object*>(bound_to(window));
    }
    static window_object* bound_to(HWND window);

    // The window procedure of a class whose windows each get a new Object.
    template <typename Object>
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        return run(window, message, wparam, lparam, [] { return std::unique_ptr<window_object>(new Object()); });
    }

    // Puts a system control (edit, toolbar, tab control) on the frame: the
    // object sees its messages first and passes them on to its own
    // procedure. Without the object the control simply stays as it was.
    static void subclass(HWND window, std::unique_ptr<window_object> object);

    // Test seam: called inside the barrier before each message is handled,
    // so a test can make any window's handler throw. Never set otherwise.
    static void (*fault_hook)(HWND window, UINT message);

protected:
    window_object() = default;

    virtual void on_create(const CREATESTRUCTW&) {}
    virtual LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) {
        return pass_on(message, wparam, lparam);
    }
    // The mouse capture went to another window or to none: a drag under
    // way ends as a release would.
    virtual void on_capture_lost() {}

    // Default processing: DefWindowProcW, or a subclassed control's own.
    LRESULT pass_on(UINT message, WPARAM wparam, LPARAM lparam) const;

private:
    using factory = std::unique_ptr<window_object> (*)();
    static LRESULT run(HWND window, UINT message, WPARAM wparam, LPARAM lparam, factory make);
    static LRESULT CALLBACK subclass_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    class handling;

    HWND window_ = nullptr;
    WNDPROC previous_ = nullptr;  // a subclassed control's own procedure
    bool created_ = false;
    bool close_held_ = false;  // a WM_CLOSE came before the window was made
    int handlers_running_ = 0;
    bool window_gone_ = false;  // WM_NCDESTROY came while a handler ran
};

}  // namespace corvelle
