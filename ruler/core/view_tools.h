// The capture view's tools, as values of the currentaction setting, and
// the cursor each shows; the bit rows of the two cursors made at run time.
#pragma once
#include <array>
#include <cstdint>

namespace corvelle {

enum ruler_tool : int {
    TOOL_EYEDROPPER = 0,
    TOOL_RULER = 1,
    // 2 names no tool: the view then ignores presses and leaves the cursor alone.
    TOOL_HAND = 3,
    TOOL_ZOOM_IN = 4,
    TOOL_ZOOM_OUT = 5,
};

enum class view_cursor { unchanged, arrow, eyedropper, ruler, hand, zoom_in, zoom_out };

// Over the picture; Alt turns the zoom-in glass into the zoom-out one.
view_cursor cursor_for_tool(int tool, bool alt_held);

// 16 x 16 cursors with the hot spot at (7, 7): rows top first, bit 15 is
// column 0. A set bit inverts the screen under it, a clear one leaves it.
constexpr int view_cursor_size = 16;
constexpr int view_cursor_hotspot = 7;
using cursor_rows = std::array<std::uint16_t, view_cursor_size>;
// A ring round the hot spot with short arms outside it and a centre dot.
const cursor_rows& eyedropper_cursor_rows();
// A plain cross with a four-pixel gap round the centre dot.
const cursor_rows& ruler_cursor_rows();

}  // namespace corvelle
