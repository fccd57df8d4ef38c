#include "panel/core/kept_colour.h"

namespace corvelle {

void kept_colour::giving(colorref exact) {
    // The top byte is no part of the colour: the controls drop it, and the
    // panes show and save the three bytes.
    exact_ = exact & 0x00FFFFFF;
    state_ = state::giving;
}

void kept_colour::given(colorref composed) {
    if (state_ == state::none) return;
    composed_ = composed;
    state_ = state::held;
}

void kept_colour::notified() {
    if (state_ == state::held) state_ = state::none;
}

colorref kept_colour::current(colorref answer) {
    switch (state_) {
        case state::giving: return exact_;
        case state::held:
            if (answer == composed_) return exact_;
            state_ = state::none;
            return answer;
        case state::none: break;
    }
    return answer;
}

}  // namespace corvelle
