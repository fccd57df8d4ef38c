// The ruler's figures for the status bar: the screen pixel under the
// pointer with its colour, and a selection's size, offsets, distance and
// angle. Minus signs are the hyphen-minus throughout.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace corvelle {

// The pixel under the pointer, in screen coordinates counted from the
// primary monitor's top-left as the side rulers count them.
struct pointer_figures {
    int x = 0, y = 0;
    std::uint32_t rgb = 0;  // 0xRRGGBB
    bool operator==(const pointer_figures& o) const { return x == o.x && y == o.y && rgb == o.rgb; }
};

// A selection's press and release pixels, y counted downwards.
struct drag_figures {
    int press_x = 0, press_y = 0, release_x = 0, release_y = 0;
    bool operator==(const drag_figures& o) const {
        return press_x == o.press_x && press_y == o.press_y && release_x == o.release_x && release_y == o.release_y;
    }
};

struct ruler_figures {
    std::optional<pointer_figures> pointer;  // only while the pointer is over the picture
    std::optional<drag_figures> drag;        // only while there is a selection
    bool operator==(const ruler_figures& o) const { return pointer == o.pointer && drag == o.drag; }
};

// "x 1234, y -56  #3366CC".
std::wstring pointer_text(const pointer_figures& p);
// The distance between the two pixels' centres, one decimal, rounded to
// the nearest tenth: "115.2".
std::wstring distance_text(int dx, int dy);
// atan2(-dy, dx) in degrees, one decimal, in (-180, 180]: 0 to the right,
// positive upwards; never "-0.0".
std::wstring angle_text(int dx, int dy);
// "100 × 60  ·  Δx 99, Δy 59  ·  115.2 px at -30.8°": the inclusive size,
// then release - press.
std::wstring drag_text(const drag_figures& d);
// The pointer's part, then the selection's; empty when neither is there.
std::wstring ruler_figures_text(const ruler_figures& f);
// The ruler tab's status text: the figures first, then the colour
// details, each left out when empty.
std::wstring joined_status_text(const std::wstring& figures, const std::wstring& details);

}  // namespace corvelle
