/*
 * Shows one colour as a filled rectangle with a grey frame in a child window. MSG_SWATCH_REPAINT
 * invalidates the window, and the WM_PAINT that follows reads params->colour afresh. The drawing
 * object lives from WM_CREATE to WM_DESTROY, but the params belong to the returned
 * picked_color_well_window and must outlive the window.
 */
#include "ruler/picked_color_well.h"

#include "ui/creation_error.h"
#include "ui/window_record.h"

namespace corvelle {

namespace {

constexpr const wchar_t* well_class = L"class_cvwell";
constexpr COLORREF frame_grey = RGB(0x64, 0x64, 0x64);

struct picked_color_well {
    HWND window = nullptr;
    picked_color_well_params* params = nullptr;
    HBRUSH brush = nullptr;  // of the last paint
    HPEN pen = nullptr;

    ~picked_color_well() { release(); }
    void release() {
        if (brush) DeleteObject(brush);
        if (pen) DeleteObject(pen);
        brush = nullptr;
        pen = nullptr;
    }

    void paint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        // The last paint selected both objects out of its DC, so they can be deleted now; new ones
        // are made because the colour may have changed.
        release();
        brush = CreateSolidBrush(params->colour);
        pen = CreatePen(PS_SOLID, 1, frame_grey);
        RECT client;
        GetClientRect(window, &client);
        HGDIOBJ old_brush = SelectObject(dc, brush);
        HGDIOBJ old_pen = SelectObject(dc, pen);
        // Covers the whole client area, which is why WM_ERASEBKGND does nothing.
        Rectangle(dc, 0, 0, client.right, client.bottom);
        SelectObject(dc, old_pen);
        SelectObject(dc, old_brush);
        EndPaint(window, &ps);
    }
};

picked_color_well* well_of(HWND window) {
    return reinterpret_cast<picked_color_well*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK well_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE) {
        return guarded<LRESULT>(-1, [&] {
            auto w = std::make_unique<picked_color_well>();
            w->window = window;
            w->params = static_cast<picked_color_well_params*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
            // From here on the window holds the object, and WM_DESTROY deletes it.
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w.release()));
            return LRESULT(0);
        });
    }
    picked_color_well* w = well_of(window);
    if (!w) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_ERASEBKGND: return 0;
        case WM_PAINT: w->paint(); return 0;
        case MSG_SWATCH_REPAINT: InvalidateRect(window, nullptr, TRUE); break;
        case WM_DESTROY:
            // Cleared first, so that later messages go to DefWindowProcW and not to a deleted
            // object.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete w;
            return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

std::unique_ptr<picked_color_well_window> create_picked_color_well(HINSTANCE instance, HWND parent) {
    auto well = std::make_unique<picked_color_well_window>();
    well->params = std::make_unique<picked_color_well_params>();
    window_record r = window_record::make(well_procedure, well_class, instance);
    r.register_class();
    r.title = L"Well";
    r.style = WS_CHILD;
    r.parent = parent;
    // WM_CREATE stores this pointer for as long as the window lives. The struct is on the heap, so
    // its address stays the same when the well is handed to the caller.
    r.create_param = well->params.get();
    const picked_color_well_params& at = *well->params;
    well->window = r.create_at(at.x, at.y, at.width, at.height);
    r.show(SW_SHOWNORMAL);
    UpdateWindow(well->window);
    return well;
}

}  // namespace corvelle
