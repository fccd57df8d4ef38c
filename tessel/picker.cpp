#include "tessel/picker.h"

#include "tessel/back_buffer.h"
#include "tessel/core/picker_geometry.h"
#include "tessel/drawing.h"
#include "tessel/library.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <new>

namespace tessel {

namespace {

static_assert(key_page_up == VK_PRIOR && key_page_down == VK_NEXT && key_end == VK_END && key_home == VK_HOME &&
              key_left == VK_LEFT && key_up == VK_UP && key_right == VK_RIGHT && key_down == VK_DOWN);

class picker : public control_base {
public:
    bool create(HWND window, const CREATESTRUCTA& cs) override {
        control_base::create(window, cs);
        inset_ = int(style_ >> 8 & 0xF);
        set_mode_state(MODE_RED);
        invalidate();
        return resize(cs.cx, cs.cy);
    }

    bool resize(int cx, int cy) override {
        // A record without a usable size (SWP_NOSIZE carries 0 x 0) keeps
        // the picture and geometry of the last real size.
        if (cx <= 0 || cy <= 0) return false;
        control_base::resize(cx, cy);
        layout_ = picker_layout_for(cx, cy, inset_);
        const field_rect& f = layout_.field;
        // Inclusive edges: the field's last column and row take presses too.
        active_rect_ = {f.left, f.top, f.right + 1, f.bottom + 1};
        return buffer_.resize(cx, cy);
    }

    void mouse_move(int px, int py, WPARAM) override {
        if (!dragging_) {
            SetCursor(in_field(layout_.field, px, py) ? library().picker_drag_cursor : LoadCursorA(nullptr, IDC_ARROW));
            return;
        }
        SetCursor(library().picker_drag_cursor);
        const axis_pair next = point_to_xy(layout_.field, px, py, x_max_, y_max_);
        if (next == axis_pair{c_.x, c_.y}) return;
        c_.x = next.x;
        c_.y = next.y;
        invalidate();
        notify(colour() | TSN_CHANGING);
    }

    void drag_finished() override { notify(colour() | TSN_CHANGED); }

    void key_down(WPARAM key, LPARAM) override {
        if (dragging_) return;
        const auto next = key_to_xy(int(key), {c_.x, c_.y}, x_max_, y_max_);
        if (!next || *next == axis_pair{c_.x, c_.y}) return;
        c_.x = next->x;
        c_.y = next->y;
        invalidate();
        notify(colour() | TSN_CHANGED);
    }

    void paint(const PAINTSTRUCT& ps) override {
        if (!buffer_.valid()) return;
        const int width = buffer_.width(), height = buffer_.height();
        const pixel background = to_pixel(GetSysColor(COLOR_APPWORKSPACE));
        GdiFlush();
        for (int y = 0; y < height; ++y) std::fill_n(buffer_.row(y), width, background);
        const pixel_view view{buffer_.row(0), width, height, -std::ptrdiff_t(width)};
        fill_field(mode_, c_.z, layout_.field, view, palette_);

        const field_rect& frame = layout_.frame;
        const field_rect& field = layout_.field;
        const point centre = marker_centre(field, {c_.x, c_.y}, x_max_, y_max_);
        const COLORREF ring = ring_colour(colour());
        buffer_.present(ps.hdc, [&](HDC dc) {
            draw_frame(dc, frame.left, frame.top, frame.right, frame.bottom, frame_grey_only);
            IntersectClipRect(dc, field.left, field.top, field.right + 1, field.bottom + 1);
            gdi_object<HPEN> pen(CreatePen(PS_SOLID, 1, ring));
            selection selected(dc, pen.get());
            const int mx = centre.x, my = centre.y;
            Arc(dc, mx - 5, my - 5, mx + 6, my + 6, mx, my - 5, mx, my - 5);
        });
    }

    LRESULT user_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        // The common messages answer 1 and never notify.
        if (const LRESULT common = control_base::user_message(message, wparam, lparam)) return common;
        const int value = int(lparam);  // the 32-bit parameter of every setter
        switch (message) {
            case TSM_GETMODE: return mode_;
            case TSM_GETZ: return c_.z;
            case TSM_GETX: return c_.x;
            case TSM_GETY: return c_.y;
            case TSM_GETCOLOR: return LRESULT(colour());
            case TSM_GETHUE: return hue_degrees(mode_, c_);
            case TSM_GETSATURATION: return saturation_percent(mode_, c_);
            case TSM_GETBRIGHTNESS: return brightness_percent(mode_, c_);
            case TSM_SETMODE: set_mode(value); break;
            case TSM_SETZ:
                if (value >= 0 && value <= z_max_) c_.z = value;
                break;
            case TSM_SETX: c_.x = std::clamp(value, 0, x_max_); break;
            case TSM_SETY: c_.y = std::clamp(value, 0, y_max_); break;
            case TSM_SETCOLOR: c_ = decompose(mode_, COLORREF(lparam)); break;
            // The whole-unit setters are unchecked; out-of-range arguments
            // (and a hue of 360) would leave components past their ranges.
            case TSM_SETHUE: c_ = clamp_to_limits(mode_, set_hue(mode_, c_, value)); break;
            case TSM_SETSATURATION: c_ = clamp_to_limits(mode_, set_saturation(mode_, c_, value)); break;
            case TSM_SETBRIGHTNESS: c_ = clamp_to_limits(mode_, set_brightness(mode_, c_, value)); break;
            default: break;
        }
        // Every other message reports the colour, changed or not.
        invalidate();
        notify(colour() | TSN_CHANGED);
        return 0;
    }

private:
    ~picker() override = default;

    colorref colour() const { return compose(mode_, c_); }

    void set_mode(int m) {
        if (m == mode_) return;
        const int mode = m & 0x7F;
        if (!limits_of(mode)) return;
        set_mode_state(mode);
        invalidate();
    }

    void set_mode_state(int mode) {
        const mode_limits limits = *limits_of(mode);
        mode_ = mode;
        c_ = {};
        z_max_ = limits.z_max;
        x_max_ = limits.x_max;
        y_max_ = limits.y_max;
    }

    int inset_ = 0;
    int mode_ = MODE_RED;
    components c_;
    int z_max_ = 255, x_max_ = 255, y_max_ = 255;
    picker_layout layout_ = {};
    back_buffer buffer_;
};

}  // namespace

control_base* make_picker() { return new (std::nothrow) picker(); }

}  // namespace tessel
