// The five classes registered and unregistered in their table's order.
#include "tessel/controls.h"
#include "tessel/library.h"
#include "tessel/tessel.h"

namespace tessel {

library_state& library() {
    static library_state state;
    return state;
}

namespace {

HCURSOR cursor_of(const control_class& kind, HINSTANCE module) {
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    if (kind.cursor != class_cursor::picker_drag) return arrow;
    library_state& lib = library();
    lib.owned_drag_cursor.reset(LoadCursorA(module, MAKEINTRESOURCEA(TESSEL_CURSOR_DRAG)));
    lib.picker_drag_cursor = lib.owned_drag_cursor.get();
    if (lib.owned_drag_cursor) return nullptr;  // the picker sets its own cursor on every move
    lib.picker_drag_cursor = LoadCursorA(nullptr, IDC_CROSS);
    return arrow;
}

void release_cursor_of(const control_class& kind) {
    if (kind.cursor != class_cursor::picker_drag) return;
    library_state& lib = library();
    lib.owned_drag_cursor.reset();
    lib.picker_drag_cursor = nullptr;
}

bool register_one(HINSTANCE module, const control_class& kind) {
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = control_window_proc;
    wc.cbWndExtra = sizeof(LONG_PTR);  // slot 0: the window's object
    wc.hInstance = module;
    wc.hCursor = cursor_of(kind, module);
    wc.lpszClassName = kind.name;
    return RegisterClassA(&wc) != 0;
}

}  // namespace

bool register_classes(HINSTANCE module) {
    library_state& lib = library();
    for (const control_class& kind : control_classes) {
        if (!register_one(module, kind)) {
            unregister_classes(module);
            return false;
        }
        ++lib.classes_registered;
    }
    return true;
}

void unregister_classes(HINSTANCE module) {
    library_state& lib = library();
    for (int i = 0; i < control_class_count; ++i) {
        const control_class& kind = control_classes[i];
        // A drag cursor is loaded even for a class that then failed.
        release_cursor_of(kind);
        // Only our own: a class of the same name that made registration
        // fail belongs to someone else.
        if (i < lib.classes_registered) UnregisterClassA(kind.name, module);
    }
    lib.classes_registered = 0;
}

}  // namespace tessel
