#include "ui/window_record.h"

#include "ui/creation_error.h"
#include "ui/winexception.h"

namespace corvelle {

window_record window_record::make(WNDPROC procedure, const wchar_t* class_name, HINSTANCE instance) {
    window_record r = {};
    r.window_class.cbSize = sizeof(WNDCLASSEXW);
    r.window_class.lpfnWndProc = procedure;
    r.window_class.hInstance = instance;
    r.window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour used as a class brush must be passed as its index plus one.
    r.window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    r.window_class.lpszClassName = class_name;
    r.class_name = class_name;
    // y and height stay 0, since the system ignores them for an overlapped window when x and width
    // are CW_USEDEFAULT.
    r.x = CW_USEDEFAULT;
    r.width = CW_USEDEFAULT;
    r.instance = instance;
    return r;
}

void window_record::register_class() {
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    // When the class exists, this record's procedure, cursor and background are not applied to it.
    if (GetClassInfoExW(window_class.hInstance, window_class.lpszClassName, &existing)) return;
    if (!RegisterClassExW(&window_class)) throw registration_error();
}

bool (*window_record::creation_fault)(const window_record&) = nullptr;

HWND window_record::create() {
    if (creation_fault && creation_fault(*this)) {
        window = nullptr;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    } else {
        window = CreateWindowExW(ex_style, class_name, title, style, x, y, width, height, parent, menu_or_id, instance,
                                 create_param);
    }
    if (!window) {
        const int code = int(GetLastError());
        rethrow_creation_error();  // an error raised inside the new window's creation
        throw winexception{code, window_creation_failed};
    }
    return window;
}

HWND window_record::create_at(int new_x, int new_y, int new_width, int new_height) {
    // The geometry stays in the record, so a later create() uses it again.
    x = new_x;
    y = new_y;
    width = new_width;
    height = new_height;
    return create();
}

void window_record::show(int show_command) const {
    ShowWindow(window, show_command);
    // Sends a pending WM_PAINT at once instead of waiting for the message loop.
    UpdateWindow(window);
}

}  // namespace corvelle
