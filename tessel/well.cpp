#include "tessel/well.h"

#include "tessel/core/accessible_text.h"
#include "tessel/drawing.h"
#include "handles/handles.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <new>

namespace tessel {

namespace {

class well : public passive_control {
public:
    bool create(HWND window, const CREATESTRUCTA& cs) override {
        control_base::create(window, cs);
        return resize(cs.cx, cs.cy);
    }

    bool resize(int cx, int cy) override {
        // With no back buffer every size is usable, an empty one too: a
        // host may make the well empty and move it into place later.
        cx = std::max(cx, 0);
        cy = std::max(cy, 0);
        control_base::resize(cx, cy);
        // The well paints one pixel inside the base rule's rectangle.
        client_rect_ = {0, 0, cx - 1, cy - 1};
        return true;
    }

    void double_click(HWND) override {
        // Always to the parent, even without a control id or with a target.
        NMHDR header = {};
        header.hwndFrom = window_;
        header.idFrom = UINT_PTR(GetDlgCtrlID(window_));
        header.code = TSN_WELLDBLCLK;
        if (HWND parent = GetParent(window_))
            SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }

    void paint(const PAINTSTRUCT& ps) override {
        const RECT& r = client_rect_;
        corvelle::brush_handle brush(CreateSolidBrush(colour_));
        {
            corvelle::selection selected_brush(ps.hdc, brush.get());
            corvelle::selection selected_pen(ps.hdc, GetStockObject(NULL_PEN));
            Rectangle(ps.hdc, 2, 2, r.right, r.bottom);
        }
        draw_frame(ps.hdc, r.left, r.top, r.right, r.bottom, frame_grey_only);
    }

    bool describe(corvelle::access::facts& facts) override {
        name_from_text(facts, well_default_name);
        facts.set_role(ROLE_SYSTEM_GRAPHIC);
        facts.set_value(well_value_text(colour_).c_str());
        return true;
    }

    LRESULT user_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        // The common messages: the map and the DPI are kept but never applied.
        if (common_message(message)) return control_base::user_message(message, wparam, lparam);
        switch (message) {
            case TSM_GETCOLOR: return LRESULT(colour_);
            case TSM_SETCOLOR: {
                // Only the colour bytes: a COLORREF's top byte would select
                // a palette brush.
                const COLORREF c = COLORREF(lparam) & 0x00FFFFFF;
                if (c != colour_) {
                    colour_ = c;
                    invalidate();
                    value_changed();
                }
                return 0;
            }
            default:
                invalidate();
                return 0;
        }
    }

private:
    ~well() override = default;

    COLORREF colour_ = 0;
};

}  // namespace

control_base* make_well() { return new (std::nothrow) well(); }

}  // namespace tessel
