#include "tessel/controls.h"
#include "tessel/library.h"
#include "tessel/tessel.h"

namespace tessel {

library_state& library() {
    static library_state state;
    return state;
}

namespace {

bool register_one(HINSTANCE module, int index) {
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = control_window_proc;
    wc.cbWndExtra = sizeof(LONG_PTR);  // slot 0: the window's object
    wc.hInstance = module;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = class_names[index];
    if (index == picker_class_index) {
        library_state& lib = library();
        lib.picker_drag_cursor = LoadCursorA(module, MAKEINTRESOURCEA(TESSEL_CURSOR_DRAG));
        lib.picker_cursor_owned = lib.picker_drag_cursor != nullptr;
        if (lib.picker_cursor_owned) {
            wc.hCursor = nullptr;  // the picker sets its own cursor on every move
        } else {
            lib.picker_drag_cursor = LoadCursorA(nullptr, IDC_CROSS);
        }
    }
    library().class_registered[index] = RegisterClassA(&wc) != 0;
    return library().class_registered[index];
}

}  // namespace

bool register_classes(HINSTANCE module) {
    for (int i = 0; i < class_count; ++i) {
        if (!register_one(module, i)) {
            unregister_classes(module);
            return false;
        }
    }
    return true;
}

void unregister_classes(HINSTANCE module) {
    library_state& lib = library();
    for (int i = 0; i < class_count; ++i) {
        if (i == picker_class_index) {
            if (lib.picker_cursor_owned) DestroyCursor(lib.picker_drag_cursor);
            lib.picker_drag_cursor = nullptr;
            lib.picker_cursor_owned = false;
        }
        // Only our own: a class of the same name that made registration
        // fail belongs to someone else.
        if (lib.class_registered[i]) UnregisterClassA(class_names[i], module);
        lib.class_registered[i] = false;
    }
}

}  // namespace tessel

extern "C" __declspec(dllexport) BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    using namespace tessel;
    library_state& lib = library();
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            lib.module = module;
            if (!lib.registered) {
                if (!register_classes(module)) return FALSE;
                lib.registered = true;
            }
            ++lib.attach_count;
            return TRUE;
        case DLL_PROCESS_DETACH:
            if (--lib.attach_count == 0) {
                unregister_classes(module);
                lib.registered = false;
            }
            lib.module = nullptr;
            return TRUE;
        default:
            return TRUE;
    }
}

int WINAPI tessel_initialize(void) { return 1; }
