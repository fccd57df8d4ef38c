// What the controller passes between its linked controls: which picker
// component goes to each slider message, and in a set of three sliders
// which slider takes a moved slider's value as which other component.
#pragma once
#include <array>

namespace tessel {

// A picker component read by the controller (TSM_GETZ, TSM_GETX, TSM_GETY).
enum class picker_part { none, z, x, y };

// The slider's value and its other components 0 and 1 after the picker
// reported, by mode (MODE_INVERTED dropped). HSL modes leave the value
// alone; modes above 8 send nothing.
struct slider_update {
    picker_part value, other0, other1;
};
slider_update slider_update_for(int mode);

// Slot and other-component index that take a value.
struct other_target {
    int slot, index;
};

// The two sliders that take the value of the slider at family position
// 0, 1 or 2 (its mode modulo 3) as an other component.
std::array<other_target, 2> pass_on_targets(int position);

// The other components of the slider at family position slot, in index
// order: the family's two other components in ascending position.
std::array<int, 2> other_positions(int slot);

}  // namespace tessel
