// Process-wide state of tessel.dll and its class registration.
#pragma once
#include "handles/handles.h"

namespace tessel {

struct library_state {
    HINSTANCE module = nullptr;
    bool registered = false;
    int attach_count = 0;
    HCURSOR picker_drag_cursor = nullptr;
    corvelle::cursor_handle owned_drag_cursor;  // ours, from our resources: destroyed on unload
    // How many classes, from the start of control_classes, are registered:
    // they go in its order and the first failure stops the rest.
    int classes_registered = 0;
};

library_state& library();

// Registers the five classes; on any failure unregisters all of them and
// answers false.
bool register_classes(HINSTANCE module);
void unregister_classes(HINSTANCE module);

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace tessel
