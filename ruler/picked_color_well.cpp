/*
 * Draws a framed rectangle of one colour and reports that colour to accessibility clients. The
 * window reads the colour from a record shared with its creator, both when painting and when asked
 * for its value. Whoever changes the record must then send the repaint message, as nothing here
 * watches it.
 */
#include "ruler/picked_color_well.h"

#include "access/accessible.h"
#include "ruler/core/view_reading.h"
#include "ui/dpi.h"
#include "handles/handles.h"
#include "ui/window_object.h"
#include "ui/window_record.h"

namespace corvelle {

namespace {

constexpr const wchar_t* well_class = L"class_cvwell";
constexpr COLORREF frame_grey = RGB(0x64, 0x64, 0x64);

class picked_color_well : public window_object {
    picked_color_well_params* params = nullptr;

    void on_create(const CREATESTRUCTW& cs) override {
        params = static_cast<picked_color_well_params*>(cs.lpCreateParams);
    }

    void paint() const {
        paint_scope paint(window());
        const brush_handle brush(CreateSolidBrush(params->colour));
        const pen_handle pen(CreatePen(PS_SOLID, 1, frame_grey));
        RECT client;
        GetClientRect(window(), &client);
        // Declared after the brush and pen, so they are undone before those handles are destroyed.
        const selection with_brush(paint.dc(), brush.get()), with_pen(paint.dc(), pen.get());
        // Rectangle leaves out its right and bottom coordinates: in a client 98 pixels wide, the
        // frame's right edge is at x = 97.
        Rectangle(paint.dc(), 0, 0, client.right, client.bottom);
    }

    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            // Painting covers the whole client area, so erasing first would only add flicker.
            case WM_ERASEBKGND: return 0;
            case WM_PAINT: paint(); return 0;
            case MSG_SWATCH_REPAINT:
                InvalidateRect(window(), nullptr, TRUE);
                access::value_changed(window());
                break;
            case WM_GETOBJECT:
                if (const auto answer = access::answer_get_object(window(), wparam, lparam, [this](access::facts& f) {
                        f.set_name(picked_swatch_name);
                        f.set_role(ROLE_SYSTEM_GRAPHIC);
                        f.set_value(colour_code(params->colour).c_str());
                    }))
                    return *answer;
                // A request without an answer goes on to the default handling.
                break;
            default: break;
        }
        return pass_on(message, wparam, lparam);
    }
};

}  // namespace

std::unique_ptr<picked_color_well_window> create_picked_color_well(HINSTANCE instance, HWND parent) {
    auto well = std::make_unique<picked_color_well_window>();
    well->params = std::make_unique<picked_color_well_params>();
    window_record r = window_record::make(window_object::procedure<picked_color_well>, well_class, instance);
    r.register_class();
    r.title = L"Well";
    r.style = WS_CHILD;
    r.parent = parent;
    // The window keeps this raw pointer, so the record must outlive it. Being on the heap, the
    // record stays put when the returned owner is moved.
    r.create_param = well->params.get();
    const picked_color_well_params& at = *well->params;
    well->window = r.create_at(scaled(at.x), scaled(at.y), scaled(at.width), scaled(at.height));
    r.show(SW_SHOWNORMAL);
    UpdateWindow(well->window);
    return well;
}

}  // namespace corvelle
