// The capture view's keyboard: the arrows move the pointer by picture
// pixels (the far corner of a keyboard selection, or the picture under the
// hand), Space and Enter act as a click at the pointer (for the ruler, a
// press and then a release), Escape ends a keyboard selection.
#include "ruler/capture_view_object.h"

#include <optional>

namespace corvelle {

namespace {

std::optional<key_direction> arrow_of(WPARAM key) {
    switch (key) {
        case VK_LEFT: return key_direction{-1, 0};
        case VK_RIGHT: return key_direction{1, 0};
        case VK_UP: return key_direction{0, -1};
        case VK_DOWN: return key_direction{0, 1};
        default: return std::nullopt;
    }
}

// As key codes and as characters alike: 13, 27 and 32.
bool claimed_key(WPARAM key) { return key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE; }

bool shift_held() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

void capture_view::move_pointer(pixel_point p) const {
    RECT w = {};
    GetWindowRect(window(), &w);
    SetCursorPos(w.left + p.x, w.top + p.y);
}

LRESULT capture_view::dialog_code(const MSG* m) const {
    LRESULT code = DLGC_WANTARROWS;
    if (m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && claimed_key(m->wParam)) code |= DLGC_WANTMESSAGE;
    return code;
}

bool capture_view::on_key(WPARAM key, bool repeated) {
    if (const auto d = arrow_of(key)) {
        key_arrow(*d, key_stride(shift_held()));
        return true;
    }
    switch (key) {
        case VK_SPACE:
        case VK_RETURN:
            // Held down, the key is one click, not a selection begun and ended by turns.
            if (!repeated) key_press();
            return true;
        case VK_ESCAPE:
            if (key_selecting())
                end_key_selection();  // in full screen the next Escape leaves it
            else if (params->full_screen)
                set_full_screen(false);
            return true;
        default: return false;
    }
}

void capture_view::key_arrow(key_direction d, int cells) {
    const int zoom = copy.zoom();
    const pixel_point p = pointer_point();
    if (key_selecting()) {
        const corner_move m = key_corner_move(p, copy.view(), d, cells, zoom, width(), height(), border);
        move_pointer(m.pointer);
        if (copy.has_capture()) {
            if (!(m.view == copy.view())) {
                copy.set_zoom_and_view(zoom, m.view);
                invalidate_all();
            }
            prepare_frame();
        }
        UpdateWindow(window());
        return;
    }
    if (tool() == TOOL_HAND) {
        if (!copy.has_capture()) return;
        copy.set_zoom_and_view(zoom, key_hand_move(copy.view(), d, cells, zoom));
        repaint_all();
        return;
    }
    move_pointer(key_pointer_move(p, d, cells, zoom, width(), height(), border));
}

void capture_view::key_press() {
    const pixel_point p = pointer_into_picture(pointer_point(), width(), height(), border);
    move_pointer(p);
    if (key_selecting()) {
        on_release(p.x, p.y);
        return;
    }
    if (mouse_down) return;  // a mouse drag is on; its release ends it
    on_press(p.x, p.y);
    if (mouse_down && tool() == TOOL_RULER) {
        key_drag = true;
        return;
    }
    on_release(p.x, p.y);
}

void capture_view::end_key_selection() {
    end_drag_early();
    ReleaseCapture();
}

}  // namespace corvelle
