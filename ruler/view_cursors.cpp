#include "ruler/view_cursors.h"

#include "res/resource_ids.h"

#include <array>

namespace corvelle {

namespace {

// An AND mask of all ones keeps the screen; each XOR bit inverts it.
HCURSOR inverting_cursor(HINSTANCE instance, const cursor_rows& rows) {
    // Two bytes a row fill the masks exactly when the size is 16: 16 * 16 / 8 = 32 bytes.
    constexpr int bytes = view_cursor_size * view_cursor_size / 8;
    std::array<BYTE, bytes> and_mask;
    std::array<BYTE, bytes> xor_mask;
    and_mask.fill(0xFF);
    for (int row = 0; row < view_cursor_size; ++row) {
        // The high byte goes first because the leftmost pixel is the top bit: 0x8001 becomes 0x80,
        // 0x01.
        xor_mask[row * 2] = BYTE(rows[row] >> 8);
        xor_mask[row * 2 + 1] = BYTE(rows[row] & 0xFF);
    }
    return CreateCursor(instance, view_cursor_hotspot, view_cursor_hotspot, view_cursor_size, view_cursor_size,
                        and_mask.data(), xor_mask.data());
}

}  // namespace

view_cursors::view_cursors(HINSTANCE resources)
    : resources_(resources),
      eyedropper_(inverting_cursor(resources, eyedropper_cursor_rows())),
      ruler_(inverting_cursor(resources, ruler_cursor_rows())) {}

HCURSOR view_cursors::handle(view_cursor which) const {
    switch (which) {
        case view_cursor::arrow: return LoadCursorW(nullptr, IDC_ARROW);
        case view_cursor::eyedropper: return eyedropper_.get();
        case view_cursor::ruler: return ruler_.get();
        // Loaded each time they are shown; the system keeps one copy.
        case view_cursor::hand: return LoadCursorW(resources_, MAKEINTRESOURCEW(IDC_CURSOR_HAND));
        case view_cursor::zoom_in: return LoadCursorW(resources_, MAKEINTRESOURCEW(IDC_CURSOR_ZOOM_IN));
        case view_cursor::zoom_out: return LoadCursorW(resources_, MAKEINTRESOURCEW(IDC_CURSOR_ZOOM_OUT));
        case view_cursor::unchanged: break;
    }
    return nullptr;
}

void view_cursors::show(view_cursor which) const {
    // SetCursor with null would hide the pointer, and null is what handle returns for unchanged.
    if (which != view_cursor::unchanged) SetCursor(handle(which));
}

}  // namespace corvelle
