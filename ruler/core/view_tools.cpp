/*
 * Chooses the cursor for a tool and holds the bit rows of the two cursors made at run time.
 * columns and span turn column numbers into row masks at compile time, and the two tables combine
 * those masks. The tables are static, so the returned references stay valid.
 */
#include "ruler/core/view_tools.h"

#include <initializer_list>

namespace corvelle {

namespace {

// Column 0 is the highest bit, so columns({7}) is 0x0100; column numbers must lie in 0 to 15.
constexpr std::uint16_t columns(std::initializer_list<int> set) {
    std::uint16_t row = 0;
    for (int c : set) row = std::uint16_t(row | (0x8000u >> c));
    return row;
}

// Both ends are included: span(5, 9) is 0x07C0.
constexpr std::uint16_t span(int first, int last) {
    std::uint16_t row = 0;
    for (int c = first; c <= last; ++c) row = std::uint16_t(row | (0x8000u >> c));
    return row;
}

}  // namespace

view_cursor cursor_for_tool(int tool, bool alt_held) {
    switch (tool) {
        case TOOL_EYEDROPPER: return view_cursor::eyedropper;
        case TOOL_RULER: return view_cursor::ruler;
        case TOOL_HAND: return view_cursor::hand;
        case TOOL_ZOOM_IN: return alt_held ? view_cursor::zoom_out : view_cursor::zoom_in;
        case TOOL_ZOOM_OUT: return view_cursor::zoom_out;
        default: return view_cursor::unchanged;
    }
}

const cursor_rows& eyedropper_cursor_rows() {
    static constexpr std::uint16_t stem = columns({7});
    static constexpr std::uint16_t sides = columns({3, 11});
    static constexpr std::uint16_t shoulders = columns({4, 10});
    // Row 15 and column 15 stay clear, which keeps the figure symmetric about (7, 7).
    static constexpr cursor_rows rows = {
        stem, stem, stem, span(5, 9), shoulders, sides, sides,
        std::uint16_t(span(0, 3) | columns({7}) | span(11, 14)),
        sides, sides, shoulders, span(5, 9), stem, stem, stem, 0,
    };
    return rows;
}

const cursor_rows& ruler_cursor_rows() {
    static constexpr std::uint16_t stem = columns({7});
    static constexpr cursor_rows rows = {
        stem, stem, stem, 0, 0, 0, 0,
        std::uint16_t(span(0, 2) | columns({7}) | span(12, 14)),
        0, 0, 0, 0, stem, stem, stem, 0,
    };
    return rows;
}

}  // namespace corvelle
