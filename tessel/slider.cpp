/*
 * Draws and runs a slider whose strip shows one colour channel, with markers at the current
 * position. Drags, keys and messages alter the slider's state, and show_changes compares it with a
 * snapshot taken beforehand to decide what to invalidate. Painting comes back through compose,
 * which puts button face, captured background, frame, strip and markers into the back buffer in
 * that order. Strip pixels and captured background are kept between paints: the strip is remade
 * when its inputs differ or after a resize, the background is captured again after a DPI change.
 */
#include "tessel/slider.h"

#include "tessel/core/accessible_text.h"
#include "tessel/core/strip_layout.h"
#include "tessel/core/strips.h"
#include "tessel/drawing.h"
#include "handles/handles.h"
#include "tessel/strip_control.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace tessel {

namespace {

// UxTheme is looked up at run time, so a missing DLL or a missing export simply counts as not
// themed, and then no background is captured.
bool app_themed() {
    const corvelle::module_handle uxtheme(LoadLibraryA("UxTheme.dll"));
    if (!uxtheme) return false;
    using is_app_themed = BOOL(WINAPI*)();
    // The detour through void (*)() keeps GCC's warning about casts between unlike function types
    // quiet.
    const auto is_themed = reinterpret_cast<is_app_themed>(
        reinterpret_cast<void (*)()>(GetProcAddress(uxtheme.get(), "IsAppThemed")));
    return is_themed && is_themed();
}

// LPARAM has 64 bits in a 64-bit process, where a plain cast would drop the upper half:
// 0x100000000 would become 0, while the clamp gives 2147483647.
int saturated_int(LPARAM v) {
    return int(std::clamp<LONG_PTR>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// At 96 DPI the host places its slider at this point of the grandparent's
// client area; the pieces are the parts of the themed body around the frame.
// At other DPIs the host's layout grows, so the pieces are the parts round
// the frame actually laid out, taken from where the slider stands.
constexpr int host_dpi = 96;
constexpr POINT host_origin = {277, 28};
struct piece_rect { int x, y, width, height; };
// Left, right, top and bottom of a 74 x 266 control. The side pieces take the full height and the
// other two span x 8 to 65 between them, so nothing overlaps and a 58 x 258 hole at (8, 4) is left
// for the frame.
constexpr std::array<piece_rect, 4> background_pieces = {{
    {0, 0, 8, 266},
    {66, 0, 8, 266},
    {8, 0, 58, 4},
    {8, 262, 58, 4},
}};

// One piece of the captured background in its own memory DC.
class background_piece {
public:
    background_piece(HDC compatible, int width, int height)
        : dc_(CreateCompatibleDC(compatible)), bitmap_(CreateCompatibleBitmap(compatible, width, height)) {
        // Selected only when both exist, so valid() answers for the DC and the bitmap together.
        if (dc_ && bitmap_) selected_.emplace(dc_.get(), bitmap_.get());
    }
    bool valid() const { return selected_.has_value(); }
    HDC dc() const { return dc_.get(); }

private:
    // Declared in the order of making; destroyed the other way round, so
    // the bitmap is deselected before it and the DC are deleted.
    corvelle::memory_dc dc_;
    corvelle::bitmap_handle bitmap_;
    std::optional<corvelle::selection> selected_;
};

class slider : public strip_control {
public:
    slider() : themed_(app_themed()) {}

    bool create(HWND window, const CREATESTRUCTA& cs) override {
        if (!strip_control::create(window, cs)) return false;
        // The low byte of the style is the mode with its inverted bit: 0x83 is mode 3 inverted. A
        // mode that set_mode refuses leaves the member defaults, MODE_RED over 0 to 255.
        set_mode(style_ & 0xFF);
        return true;
    }

    void mouse_move(int x, int y, WPARAM) override {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        if (!dragging_) return;
        const strip_layout& l = surface_.layout();
        // The layout decides the axis, not flags_, which a message may have changed since the
        // strip was laid out.
        const int p = drag_position(l.horizontal ? x : y, l.start(), l.end(), min_, max_);
        // Pointer moves that stay on the same position send no notification and cost no paint.
        if (p == position_) return;
        const shown before = now_shown();
        // Stored before notify, so a target that asks for TSM_GETVALUE while it handles the code
        // reads the new value.
        position_ = p;
        show_changes(before);
        notify(position_code(position_, TSN_CHANGING));
        // One paint for the step, after the linked controls have answered.
        UpdateWindow(window_);
    }

    // Sent without comparing positions, so a drag that ends where it began still gets its final
    // code.
    void drag_finished() override { notify(position_code(position_, TSN_CHANGED)); }

    void key_down(WPARAM key, LPARAM) override {
        // During a drag the pointer decides the position; a key would pull the marker away from
        // it.
        if (dragging_) return;
        slider_key k;
        switch (key) {
            case VK_PRIOR: k = slider_key::page_up; break;
            case VK_NEXT: k = slider_key::page_down; break;
            case VK_LEFT: case VK_UP: k = slider_key::back; break;
            case VK_RIGHT: case VK_DOWN: k = slider_key::forward; break;
            case VK_HOME: k = slider_key::home; break;
            case VK_END: k = slider_key::end; break;
            default: return;
        }
        const int p = key_position(k, position_, min_, max_, small_step_, big_step_);
        if (p == position_) return;
        const shown before = now_shown();
        position_ = p;
        notify(position_code(position_, TSN_CHANGED));
        show_changes(before);
    }

    LRESULT user_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        // Taken before the switch, because the setters overwrite the members and the old marker
        // band could not be worked out afterwards.
        const shown before = now_shown();
        switch (message) {
            case TSM_SETNOTIFYTARGET:
            case TSM_CLEARNOTIFYTARGET:
            case TSM_SETPALETTEMAP:
            // Left entirely to the base: the snapshot holds neither palette nor DPI, so
            // show_changes could not see a change in them.
            case TSM_SETDPI: return control_base::user_message(message, wparam, lparam);
            // The inverted bit is left out: mode 0x83 answers 3.
            case TSM_GETMODE: return mode_ & 0x7F;
            // wparam is unsigned, so one comparison bounds the index at both ends.
            case TSM_GETOTHER: return wparam < 2 ? other_[wparam] : 0;
            case TSM_GETSTYLEFLAGS: return LRESULT(flags_);
            case TSM_GETVALUE: return value_of_position(position_, max_, inverted());
            case TSM_GETMIN: return min_;
            case TSM_GETMAX: return max_;
            case TSM_SETMODE: set_mode(lparam); break;
            case TSM_SETOTHER: set_other(wparam, lparam); break;
            // The layout is not made again here, so orientation and marker sides stay as laid out
            // until the next resize.
            case TSM_SETSTYLEFLAGS: flags_ = DWORD(lparam) & 0xFF00; break;
            case TSM_SETVALUE: position_ = position_of_value(saturated_int(lparam), min_, max_, inverted()); break;
            case TSM_SETMIN: set_range(min_, saturated_int(lparam)); break;
            case TSM_SETMAX: set_range(max_, saturated_int(lparam)); break;
            default: break;
        }
        // A message that changes nothing on screen costs no paint: the
        // controller answers every step of a drag with a few of them.
        show_changes(before);
        return 0;
    }

    bool describe(corvelle::access::facts& facts) override {
        name_from_text(facts, slider_channel_name(mode_));
        facts.set_role(ROLE_SYSTEM_SLIDER);
        // The same conversion as TSM_GETVALUE, so accessibility clients and the host are told the
        // same value.
        const int value = value_of_position(position_, max_, inverted());
        facts.set_value(slider_value_text(mode_, value).c_str());
        return true;
    }

    bool resize(int cx, int cy) override {
        // The resize fills the strip with zeros although its inputs may be unchanged; a key left
        // standing would let compose place those zeros as the picture.
        strip_drawn_.reset();  // the strip buffer is made anew
        return strip_control::resize(cx, cy);
    }

    void dpi_changed() override {
        // The size stays the same, but layout_for now reads the new dpi_, so this makes a new
        // layout.
        resize(client_rect_.right, client_rect_.bottom);
        captured_ = false;  // the background round the new frame
    }

private:
    bool inverted() const { return (mode_ & MODE_INVERTED) != 0; }

    // Everything the picture shows.
    struct shown {
        // The whole byte with the inverted bit, so 3 and 0x83 count as different pictures.
        uint8_t mode;
        int min, max, position;
        std::array<int, 2> other;
        DWORD flags;
        bool operator==(const shown& o) const {
            return mode == o.mode && min == o.min && max == o.max && position == o.position && other == o.other &&
                   flags == o.flags;
        }
    };
    shown now_shown() const { return {mode_, min_, max_, position_, other_, flags_}; }

    // What the strip's pixels depend on; the strip is made again only
    // when one of them changed since it was last made.
    struct strip_key {
        // Position and range are not part of the key, so moving the marker reuses the strip's
        // pixels.
        uint8_t mode;
        std::array<int, 2> other;
        DWORD flags;
        unsigned palette_changes;
        bool operator==(const strip_key& o) const {
            return mode == o.mode && other == o.other && flags == o.flags && palette_changes == o.palette_changes;
        }
    };
    strip_key strip_inputs() const { return {mode_, other_, flags_, palette_changes_}; }

    // Invalidates only what moved: a marker's old and new bands when only
    // the position changed, the strip when only its colours did.
    void show_changes(const shown& before) {
        const shown now = now_shown();
        if (now == before) return;
        // These are the inputs of the value that describe reports; min_ is not among them, so a
        // change of min_ alone does not count.
        if (now.mode != before.mode || now.position != before.position || now.max != before.max) value_changed();
        shown moved = before;
        moved.position = now.position;
        const strip_layout& l = surface_.layout();
        // moved is the old state with the new position put in, so equality means that nothing else
        // differs. Going from 10 to 11 invalidates the band at 10, to erase the marker, and the
        // band at 11, to draw it.
        if (moved == now) {
            invalidate_box(marker_band(l, marker_offset(before.position, before.min, before.max, l.span()),
                                       client_rect_.right, client_rect_.bottom));
            invalidate_box(marker_band(l, marker_offset(now.position, now.min, now.max, l.span()), client_rect_.right,
                                       client_rect_.bottom));
            return;
        }
        moved.other = now.other;
        if (moved == now) {
            // A RECT's right and bottom edges are exclusive, so one is added to take in the
            // strip's last column and row.
            invalidate_box({l.strip.left, l.strip.top, l.strip.right + 1, l.strip.bottom + 1});
            return;
        }
        invalidate();
    }
    void invalidate_box(const box& b) const {
        const RECT r = {b.left, b.top, b.right, b.bottom};
        // FALSE asks for no background erase, as compose fills the button face itself; erasing
        // first would only flicker.
        InvalidateRect(window_, &r, FALSE);
    }

    void set_mode(LPARAM m) {
        // The test leaves the inverted bit aside: 0x83 passes as mode 3, while 0x8A, mode 10
        // inverted, is ignored and changes nothing.
        if ((m & 0x7F) > MODE_PLAIN) return;
        mode_ = uint8_t(m & 0xFF);
        // A mode without a range of its own keeps the limits and steps already in force.
        if (const auto range = slider_mode_range(mode_ & 0x7F)) {
            min_ = 0;
            max_ = range->max;
            small_step_ = range->small_step;
            big_step_ = range->big_step;
        }
        // An accepted mode, even the one already set, restarts the position at one end and clears
        // the other channels, so a host has to set the mode before the values.
        position_ = inverted() ? max_ : min_;
        other_ = {0, 0};
    }

    void set_other(WPARAM index, LPARAM value) {
        if (index > 1) return;
        // The limit belongs to the current mode. A value outside 0 to the limit is dropped, not
        // clamped, and the old one stays.
        const auto limit = other_limit(mode_ & 0x7F, int(index));
        if (!limit || value < 0 || value > *limit) return;
        other_[index] = int(value);
    }

    void set_range(int& end, int value) {
        if (value == end) return;
        // end refers to min_ or max_ itself, so the clamp below already works with the new limit.
        end = value;
        position_ = clamp_to_range(position_, min_, max_);
    }

    strip_layout layout_for(int cx, int cy) const override {
        return slider_layout(cx, cy, flags_, marker_size_, dpi_);
    }

    // Inside the frame, the focus shown while the keys move the marker.
    void paint_over(HDC dc) override {
        const box& s = surface_.layout().strip;
        draw_focus_inside(dc, window(), s.left, s.top, s.right, s.bottom);
    }

    void compose(HDC dc) override {
        const strip_layout& l = surface_.layout();
        if (themed_ && !captured_) capture_background(dc);
        // The back buffer still holds the previous picture with its markers, so each paint starts
        // again from a plain ground.
        fill_system(dc, client_rect_, COLOR_BTNFACE);
        for (size_t i = 0; i < pieces_.size(); ++i) {
            const piece_rect& r = piece_places_[i];
            // Where a piece could not be made, the button face filled above stays visible.
            if (pieces_[i] && pieces_[i]->valid()) BitBlt(dc, r.x, r.y, r.width, r.height, pieces_[i]->dc(), 0, 0, SRCCOPY);
        }
        draw_frame(dc, l.frame.left, l.frame.top, l.frame.right, l.frame.bottom, frame_grey_only);

        const int mode = mode_ & 0x7F;
        // MODE_PLAIN lies just past this bound and gets the frame and markers without a strip.
        if (mode <= MODE_HSL_SATURATION && l.length > 0) {
            // GDI may batch the calls above. They have to reach the bitmap before place writes its
            // pixels directly, or the delayed fill would cover the strip.
            GdiFlush();
            // Only the making is skipped when the inputs match; place still runs on each paint,
            // since the fill above wiped the strip's area.
            if (!(strip_drawn_ && *strip_drawn_ == strip_inputs())) {
                pixel* strip = surface_.strip();
                slider_strip(strip, l.length, mode, other_[0], other_[1], palette_);
                // Reversal follows the orientation the strip was laid out in.
                const DWORD flags = (flags_ & ~TSS_HORIZONTAL) | (l.horizontal ? TSS_HORIZONTAL : 0);
                // Reversed in the kept buffer, so this belongs with slider_strip inside the
                // branch: run on pixels already reversed, it would turn them back.
                if (strip_reversed(flags, inverted())) std::reverse(strip, strip + l.length);
                strip_drawn_ = strip_inputs();
            }
            surface_.place();
        }
        draw_strip_markers(dc, l, marker_offset(position_, min_, max_, l.span()), GetSysColor(COLOR_WINDOWTEXT),
                           GetSysColor(COLOR_WINDOW));
    }

    // The grandparent's themed body around the slider, printed once.
    void capture_background(HDC compatible) {
        // Set before anything can fail, so a failed capture is not tried again on every paint.
        captured_ = true;
        HWND parent = GetParent(window_);
        HWND grandparent = parent ? GetParent(parent) : nullptr;
        RECT bounds = {};
        if (grandparent) GetWindowRect(grandparent, &bounds);
        // Without a grandparent both are 0, no image is made, and the pieces keep the button face.
        const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
        corvelle::memory_dc image(CreateCompatibleDC(compatible));
        corvelle::bitmap_handle image_bitmap(
            width > 0 && height > 0 ? CreateCompatibleBitmap(compatible, width, height) : nullptr);
        std::optional<corvelle::selection> selected;
        if (image && image_bitmap) {
            selected.emplace(image.get(), image_bitmap.get());
            // A window that prints nothing leaves the plain button face.
            fill_system(image.get(), {0, 0, width, height}, COLOR_BTNFACE);
            SendMessageA(grandparent, WM_PRINTCLIENT, WPARAM(image.get()), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        }
        POINT origin = host_origin;
        piece_places_ = background_pieces;
        if (GetDeviceCaps(compatible, LOGPIXELSY) != host_dpi || dpi_ != host_dpi) {
            origin = {0, 0};
            // Gives the slider's top left corner in the grandparent's client coordinates, the part
            // host_origin plays at 96 DPI.
            if (grandparent) MapWindowPoints(window_, grandparent, &origin, 1);
            const std::array<box, 4> parts =
                slider_background_parts(surface_.layout(), client_rect_.right, client_rect_.bottom);
            for (size_t i = 0; i < parts.size(); ++i)
                piece_places_[i] = {parts[i].left, parts[i].top, parts[i].right - parts[i].left,
                                    parts[i].bottom - parts[i].top};
        }
        for (size_t i = 0; i < pieces_.size(); ++i) {
            const piece_rect& r = piece_places_[i];
            if (r.width <= 0 || r.height <= 0) continue;
            pieces_[i].reset(new (std::nothrow) background_piece(compatible, r.width, r.height));
            if (!pieces_[i] || !pieces_[i]->valid()) continue;
            fill_system(pieces_[i]->dc(), {0, 0, r.width, r.height}, COLOR_BTNFACE);
            // Pieces are placed in the slider's coordinates and the image in the grandparent's, so
            // origin is added: at 96 DPI the right piece at (66, 0) is read from (343, 28).
            if (selected)
                BitBlt(pieces_[i]->dc(), 0, 0, r.width, r.height, image.get(), origin.x + r.x, origin.y + r.y, SRCCOPY);
        }
    }

    // Made before the first paint and kept: visual styles as at creation.
    const bool themed_;
    bool captured_ = false;
    std::array<std::unique_ptr<background_piece>, background_pieces.size()> pieces_;
    std::array<piece_rect, background_pieces.size()> piece_places_ = background_pieces;

    std::optional<strip_key> strip_drawn_;  // none until made, and after a resize
    uint8_t mode_ = MODE_RED;
    int min_ = 0, max_ = 255;
    // Counted along the strip; hosts see it only after value_of_position, which takes the inverted
    // bit into account.
    int position_ = 0;
    int small_step_ = 1, big_step_ = 10;
    std::array<int, 2> other_ = {0, 0};
};

}  // namespace

// Gives a null pointer when memory runs out, as no exception is thrown for it.
control_base* make_slider() { return new (std::nothrow) slider(); }

}  // namespace tessel
