// The DPI a host lays the controls out at (TSM_SETDPI), and the controls'
// 96-DPI pixels scaled to it: by DPI / 96, rounded to the nearest pixel
// with halves away from zero, as hosts round their own layout, so that
// a control's lines meet those of its neighbours at every DPI.
#pragma once
#include <cstdint>
#include <optional>

namespace tessel {

constexpr int standard_dpi = 96;

// The DPI a TSM_SETDPI asks for: 0 means the standard one; nothing for a
// DPI out of range, which is refused.
std::optional<int> accepted_dpi(uintptr_t requested);

constexpr int scale_to_dpi(int pixels, int dpi) {
    if (dpi == standard_dpi) return pixels;
    const int64_t product = int64_t(pixels) * dpi, half = standard_dpi / 2;
    return int(product >= 0 ? (product + half) / standard_dpi : -((-product + half) / standard_dpi));
}

}  // namespace tessel
