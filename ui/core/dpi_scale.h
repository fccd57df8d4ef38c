// Layout is written in pixels at 96 DPI; at another DPI every place and
// size grows by DPI / 96, rounded to the nearest pixel (halves away from
// zero, so a layout and its mirror image round alike). At 96 DPI nothing
// changes.
#pragma once

namespace corvelle {

constexpr int base_dpi = 96;

constexpr int scale_for_dpi(int value, int dpi) {
    if (dpi == base_dpi || dpi <= 0) return value;
    const long long product = static_cast<long long>(value) * dpi;
    const long long half = base_dpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / base_dpi : -((-product + half) / base_dpi));
}

}  // namespace corvelle
