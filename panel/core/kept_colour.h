// The colour the program gives the colour controls (typed, saved, picked),
// kept as given. The controls hold a colour as components of their mode
// and compose it back when asked; in the hue, saturation and brightness
// modes that moves some colours by one step. The panes show and save the
// given colour until the user moves a control (a report of theirs outside
// a giving, or an answer other than what they made of it); from then on
// the controls' colour is the colour.
#pragma once
#include "panel/core/color_record.h"

namespace corvelle {

class kept_colour {
public:
    // Before the colour is sent: whatever the controls answer while they
    // take it (their notifications come inside the send) stands for it.
    // Only its three bytes are kept.
    void giving(colorref exact);
    // After the send returned, with the controls' answer then.
    void given(colorref composed);
    // The current colour for the controls' answer now; an answer other
    // than the one they gave for the kept colour lets it go.
    colorref current(colorref answer);
    // The controls reported a change that no giving caused: the user
    // moved one, even where it shows the colour it showed before.
    void notified();
    bool holds() const { return state_ != state::none; }

private:
    enum class state { none, giving, held };
    state state_ = state::none;
    colorref exact_ = 0, composed_ = 0;
};

}  // namespace corvelle
