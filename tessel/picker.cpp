#include "tessel/picker.h"

#include "tessel/back_buffer.h"
#include "tessel/core/accessible_text.h"
#include "tessel/core/picker_geometry.h"
#include "tessel/drawing.h"
#include "tessel/library.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace tessel {

namespace {

// key_down hands the raw virtual key to key_to_xy, so the geometry code's own constants must equal
// the Windows ones.
static_assert(key_page_up == VK_PRIOR && key_page_down == VK_NEXT && key_end == VK_END && key_home == VK_HOME &&
              key_left == VK_LEFT && key_up == VK_UP && key_right == VK_RIGHT && key_down == VK_DOWN);

class picker : public control_base {
public:
    bool create(HWND window, const CREATESTRUCTA& cs) override {
        control_base::create(window, cs);
        // Bits 8 to 11 of the style give an inset of 0 to 15: a style of 0x0A00 gives 10.
        inset_ = int(style_ >> 8 & 0xF);
        // set_mode would return at once here because mode_ already starts as MODE_RED, so the
        // state is set directly.
        set_mode_state(MODE_RED);
        invalidate();
        // The result of resize is the result of creation, so a window made with no width or height
        // answers false.
        return resize(cs.cx, cs.cy);
    }

    bool resize(int cx, int cy) override {
        // A record without a usable size (SWP_NOSIZE carries 0 x 0) keeps
        // the picture and geometry of the last real size.
        if (cx <= 0 || cy <= 0) return false;
        control_base::resize(cx, cy);
        lay_out();
        return buffer_.resize(cx, cy);
    }

    void dpi_changed() override {
        lay_out();
        invalidate();
    }

    void colours_changed() override {
        drawn_.reset();
        invalidate();
    }

    void mouse_move(int px, int py, WPARAM) override {
        if (!dragging_) {
            SetCursor(in_field(layout_.field, px, py) ? library().picker_drag_cursor : LoadCursorA(nullptr, IDC_ARROW));
            return;
        }
        SetCursor(library().picker_drag_cursor);
        const axis_pair next = point_to_xy(layout_.field, px, py, x_max_, y_max_);
        // Mouse movement within the same step neither repaints nor notifies.
        if (next == axis_pair{c_.x, c_.y}) return;
        // The snapshot has to come before c_ changes, since show_changes needs the old ring
        // position to erase it.
        const shown before = now_shown();
        c_.x = next.x;
        c_.y = next.y;
        show_changes(before);
        notify(colour() | TSN_CHANGING);
    }

    void drag_finished() override { notify(colour() | TSN_CHANGED); }

    void key_down(WPARAM key, LPARAM) override {
        // Keys are ignored during a drag, so the mouse alone moves the point until the button is
        // released.
        if (dragging_) return;
        const auto next = key_to_xy(int(key), {c_.x, c_.y}, x_max_, y_max_);
        // An empty result, or a step that ends where it began, sends no notification.
        if (!next || *next == axis_pair{c_.x, c_.y}) return;
        const shown before = now_shown();
        c_.x = next->x;
        c_.y = next->y;
        show_changes(before);
        notify(colour() | TSN_CHANGED);
    }

    // The picture is kept until something it shows changes; a paint puts
    // back the pixels the ring covered, then saves those under the ring
    // at its place now and draws it there.
    void paint(const PAINTSTRUCT& ps) override {
        if (!buffer_.valid()) return;
        RECT area;
        const RECT whole = {0, 0, buffer_.width(), buffer_.height()};
        if (!IntersectRect(&area, &ps.rcPaint, &whole)) return;
        const field_rect& field = layout_.field;
        const point centre = marker_centre(field, {c_.x, c_.y}, x_max_, y_max_);
        const COLORREF ring = ring_colour(colour());
        buffer_.present(ps.hdc, area, [&](HDC dc) {
            GdiFlush();
            if (!drawn_ || *drawn_ != field_inputs())
                draw_picture(dc);
            else
                under_ring_.put_back(buffer_);
            under_ring_.save(buffer_, ring_bounds(centre, dpi_));
            IntersectClipRect(dc, field.left, field.top, field.right + 1, field.bottom + 1);
            corvelle::pen_handle pen(CreatePen(PS_SOLID, 1, ring));
            corvelle::selection selected(dc, pen.get());
            const int mx = centre.x, my = centre.y, r = ring_radius(dpi_);
            Arc(dc, mx - r, my - r, mx + r + 1, my + r + 1, mx, my - r, mx, my - r);
        });
        // Not in the kept picture: only on the window, while the keys move the ring.
        draw_focus_inside(ps.hdc, window(), field.left, field.top, field.right, field.bottom);
    }

    LRESULT user_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        // The common messages never notify.
        if (common_message(message)) return control_base::user_message(message, wparam, lparam);
        const int value = int(lparam);  // the 32-bit parameter of every setter
        const shown before = now_shown();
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
        show_changes(before);
        notify(colour() | TSN_CHANGED);
        return 0;
    }

    bool describe(corvelle::access::facts& facts) override {
        name_from_text(facts, picker_default_name);
        facts.set_role(ROLE_SYSTEM_GRAPHIC);
        facts.set_value(picker_value_text(mode_, c_).c_str());
        return true;
    }

    int field_fills() const { return field_fills_; }

private:
    ~picker() override = default;

    colorref colour() const { return compose(mode_, c_); }

    // Setting exactly the present mode keeps the chosen colour, and a mode without limits is
    // ignored.
    void set_mode(int m) {
        if (m == mode_) return;
        const int mode = m & 0x7F;
        if (!limits_of(mode)) return;
        set_mode_state(mode);
    }

    // The mode must be one that limits_of knows, because the result is used unchecked. The
    // components go back to zero, which fits whatever ranges the new mode has.
    void set_mode_state(int mode) {
        const mode_limits limits = *limits_of(mode);
        mode_ = mode;
        c_ = {};
        z_max_ = limits.z_max;
        x_max_ = limits.x_max;
        y_max_ = limits.y_max;
    }

    // What the field's pixels depend on besides the size and the system
    // colours, which clear the kept picture instead.
    struct field_key {
        int mode, z;
        unsigned palette_changes;
        bool operator!=(const field_key& o) const {
            return mode != o.mode || z != o.z || palette_changes != o.palette_changes;
        }
    };
    field_key field_inputs() const { return {mode_, c_.z, palette_changes_}; }

    // What a setter may change on screen: the field, or only the ring.
    struct shown {
        field_key field;
        point centre;
        COLORREF ring;
        axis_pair xy;  // what a reader hears, with the mode
    };
    shown now_shown() const {
        return {field_inputs(), marker_centre(layout_.field, {c_.x, c_.y}, x_max_, y_max_), ring_colour(colour()),
                {c_.x, c_.y}};
    }
    void show_changes(const shown& before) {
        const shown now = now_shown();
        if (now.xy != before.xy || now.field.mode != before.field.mode) value_changed();
        if (now.field != before.field) {
            invalidate();
        } else if (now.centre.x != before.centre.x || now.centre.y != before.centre.y || now.ring != before.ring) {
            invalidate_ring(before.centre);
            invalidate_ring(now.centre);
        }
    }
    void invalidate_ring(point centre) const {
        const field_rect b = ring_bounds(centre, dpi_);
        const RECT r = {b.left, b.top, b.right + 1, b.bottom + 1};
        InvalidateRect(window_, &r, FALSE);
    }

    // Frame and field for the size and the DPI; the whole picture is
    // drawn again.
    void lay_out() {
        layout_ = picker_layout_for(client_rect_.right, client_rect_.bottom, inset_, dpi_);
        const field_rect& f = layout_.field;
        // Inclusive edges: the field's last column and row take presses too.
        active_rect_ = {f.left, f.top, f.right + 1, f.bottom + 1};
        drawn_.reset();
    }

    // The field and its frame; the workspace background too after a
    // resize or a change of system colours. The ring's old place needs
    // no putting back then.
    void draw_picture(HDC dc) {
        const int width = buffer_.width(), height = buffer_.height();
        if (!drawn_) {
            const pixel background = to_pixel(GetSysColor(COLOR_APPWORKSPACE));
            for (int y = 0; y < height; ++y) std::fill_n(buffer_.row(y), width, background);
        }
        const pixel_view view{buffer_.row(0), width, height, -std::ptrdiff_t(width)};
        fill_field(mode_, c_.z, layout_.field, view, palette_);
        ++field_fills_;
        const field_rect& frame = layout_.frame;
        draw_frame(dc, frame.left, frame.top, frame.right, frame.bottom, frame_grey_only);
        GdiFlush();
        under_ring_.forget();
        drawn_ = field_inputs();
    }

    // The pixels of the picture that the ring was last drawn over.
    class saved_pixels {
    public:
        void save(const back_buffer& buffer, const field_rect& bounds) {
            left_ = std::max(bounds.left, 0);
            top_ = std::max(bounds.top, 0);
            width_ = std::max(std::min(bounds.right + 1, buffer.width()) - left_, 0);
            height_ = std::max(std::min(bounds.bottom + 1, buffer.height()) - top_, 0);
            pixels_.resize(size_t(width_) * height_);
            for (int y = 0; y < height_; ++y)
                std::memcpy(&pixels_[size_t(y) * width_], buffer.row(top_ + y) + left_, sizeof(pixel) * width_);
        }
        void put_back(const back_buffer& buffer) const {
            for (int y = 0; y < height_; ++y)
                std::memcpy(buffer.row(top_ + y) + left_, &pixels_[size_t(y) * width_], sizeof(pixel) * width_);
        }
        void forget() { width_ = height_ = 0; }

    private:
        int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
        std::vector<pixel> pixels_;
    };

    int inset_ = 0;
    int mode_ = MODE_RED;
    components c_;
    int z_max_ = 255, x_max_ = 255, y_max_ = 255;
    picker_layout layout_ = {};
    back_buffer buffer_;
    // What the field was last drawn for; none until drawn, and after a
    // resize or a change of system colours, which redraw the background.
    std::optional<field_key> drawn_;
    saved_pixels under_ring_;
    int field_fills_ = 0;
};

}  // namespace

control_base* make_picker() { return new (std::nothrow) picker(); }

int field_fills_of(HWND window) {
    // An empty slot 0 gives a null pointer, which dynamic_cast passes through, so it answers -1
    // just as another kind of control does.
    const auto* p = dynamic_cast<const picker*>(reinterpret_cast<control_base*>(GetWindowLongPtrA(window, 0)));
    return p ? p->field_fills() : -1;
}

}  // namespace tessel
