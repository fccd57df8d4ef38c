/*
 * A control showing a colour strip whose stops are dragged along it with the mouse. A press picks
 * the stop, moves change its position in stops_, and both only invalidate; compose later redraws
 * everything from stops_, selected_ and the surface's layout. Hit testing, dragging and drawing
 * all take the same layout and inverted_, which keeps the markers under the pointer.
 */
#include "tessel/gradient.h"

#include "tessel/core/strip_layout.h"
#include "tessel/core/accessible_text.h"
#include "tessel/drawing.h"
#include "tessel/strip_control.h"
#include "tessel/tessel.h"

#include <new>

namespace tessel {

namespace {

class gradient : public strip_control {
public:
    bool create(HWND window, const CREATESTRUCTA& cs) override {
        // The inverted bit counts only while the low seven style bits are at most MODE_PLAIN.
        inverted_ = (cs.style & 0x7F) <= MODE_PLAIN && (cs.style & MODE_INVERTED) != 0;
        return strip_control::create(window, cs);
    }

    void button_down(int x, int y, WPARAM keys) override {
        selected_ = hit_stop(stops_, surface_.layout(), inverted_, along(x, y));
        invalidate();
        control_base::button_down(x, y, keys);
    }

    void mouse_move(int x, int y, WPARAM) override {
        // selected_ outlives the drag, so dragging_ is tested too; a negative index means no stop
        // to move.
        if (!dragging_ || selected_ < 0) return;
        stops_[selected_].position = drag_stop(stops_, selected_, surface_.layout(), inverted_, along(x, y));
        invalidate();
    }

    void key_down(WPARAM, LPARAM) override {}

    bool describe(corvelle::access::facts& facts) override {
        name_from_text(facts, gradient_default_name);
        facts.set_role(ROLE_SYSTEM_GRAPHIC);
        return true;
    }

private:
    int along(int x, int y) const { return surface_.layout().horizontal ? x : y; }

    strip_layout layout_for(int cx, int cy) const override { return gradient_layout(cx, cy, flags_, marker_size_); }

    void compose(HDC dc) override {
        const strip_layout& l = surface_.layout();
        fill_system(dc, client_rect_, COLOR_BTNFACE);
        draw_frame(dc, l.frame.left, l.frame.top, l.frame.right, l.frame.bottom,
                   frame_grey_only | frame_black_outline);
        if (l.length > 0) {
            // GDI may batch calls, so the drawing so far is flushed before render_gradient writes
            // the strip itself.
            GdiFlush();
            render_gradient(stops_, l, flags_, inverted_, surface_.strip());
            surface_.place();
        }
        const COLORREF pen = GetSysColor(COLOR_WINDOWTEXT);
        const int a = l.marker_size;
        // Later stops paint over earlier ones where their markers overlap.
        for (int i = 0; i < gradient_stop_count; ++i) {
            const COLORREF brush = GetSysColor(i == selected_ ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            const int offset = stop_offset(stops_[i].position, l.span(), inverted_);
            draw_strip_markers(dc, l, offset, pen, brush);
            if (!l.horizontal) continue;
            const int x = l.strip.left + offset;
            // The swatch is centred on the stop: with a = 5 and x = 100 it spans 96 to 104, nine
            // pixels.
            if (l.marks_before) draw_swatch(dc, x - a + 1, l.frame.top - 3 * a - 3, 2 * a - 1, pen, stops_[i].colour);
            if (l.marks_after) draw_swatch(dc, x - a + 1, l.frame.bottom + a + 3, 2 * a - 1, pen, stops_[i].colour);
        }
        // DrawFocusRect works by XOR, so it needs the fresh background filled above.
        if (GetFocus() == window_) DrawFocusRect(dc, &client_rect_);
    }

    gradient_stops stops_ = initial_stops();
    int selected_ = -1;
    bool inverted_ = false;
};

}  // namespace

// Gives null when memory runs out instead of throwing.
control_base* make_gradient() { return new (std::nothrow) gradient(); }

}  // namespace tessel
