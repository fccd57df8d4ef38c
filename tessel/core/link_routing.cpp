/*
 * Holds the wiring between picker and sliders as fixed switch tables, without state.
 */
#include "tessel/core/link_routing.h"

#include "tessel/tessel.h"

namespace tessel {

slider_update slider_update_for(int mode) {
    using p = picker_part;
    switch (mode) {
        // Other components go in ascending family position: beside red these are green, on the
        // picker's y, then blue, on x.
        case MODE_RED:
        case MODE_GREEN: return {p::z, p::y, p::x};
        case MODE_BLUE:
        case MODE_HUE:
        case MODE_SATURATION:
        case MODE_BRIGHTNESS: return {p::z, p::x, p::y};
        case MODE_HSL_HUE: return {p::none, p::y, p::x};
        case MODE_LIGHTNESS:
        case MODE_HSL_SATURATION: return {p::none, p::x, p::y};
        default: return {p::none, p::none, p::none};
    }
}

// The inverse of other_positions, so change both together: position 1 is other_positions(0)[0] and
// other_positions(2)[1].
std::array<other_target, 2> pass_on_targets(int position) {
    switch (position) {
        case 0: return {{{1, 0}, {2, 0}}};
        case 1: return {{{0, 0}, {2, 1}}};
        default: return {{{0, 1}, {1, 1}}};
    }
}

std::array<int, 2> other_positions(int slot) {
    switch (slot) {
        case 0: return {1, 2};
        case 1: return {0, 2};
        default: return {0, 1};
    }
}

}  // namespace tessel
