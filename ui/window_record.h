// The descriptor every window of the program is registered and created
// from. It does not own the window.
#pragma once
#include <windows.h>

namespace corvelle {

struct window_record {
    WNDCLASSEXW window_class;
    HWND window;
    DWORD ex_style;
    const wchar_t* class_name;
    const wchar_t* title;
    DWORD style;
    int x, y, width, height;
    HWND parent;
    HMENU menu_or_id;
    HINSTANCE instance;
    void* create_param;

    // Defaults: arrow cursor, COLOR_MENU background, CW_USEDEFAULT position.
    static window_record make(WNDPROC procedure, const wchar_t* class_name, HINSTANCE instance);

    // An existing class counts as registered. Raises registration_error.
    void register_class();
    // Raises winexception when the system makes no window.
    HWND create();
    HWND create_at(int x, int y, int width, int height);
    void show(int show_command) const;

    // Test seam: a record for which this answers true is not created, as
    // if the system had refused it (ERROR_NOT_ENOUGH_MEMORY). Never set
    // otherwise.
    static bool (*creation_fault)(const window_record& record);
};

}  // namespace corvelle
