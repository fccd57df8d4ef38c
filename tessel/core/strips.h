// Colour strips and the picker's field, rendered into plain 0x00RRGGBB
// pixel buffers in 16.16 fixed point: one floating-point set-up per strip,
// then integer adds per pixel. With a palette map every pixel is snapped.
#pragma once
#include "tessel/core/color_model.h"

#include <cstddef>

namespace tessel {

struct palette_map;

// Channel full scale in 16.16 fixed point: 255 x 65536.
constexpr int32_t full_scale = 16711680;

// Strip generators: each writes exactly count pixels at out, index 0 first
// (nothing when count <= 0). Fractions are clamped to 0..1 and hues taken
// modulo 360, so any input renders. Strips shorter than the rules need
// show a sample of the full strip: rgb_strip of one pixel is its from
// colour; a hue strip of fewer than 6 pixels shows the starts of evenly
// spread segments (red first).
void rgb_strip(pixel* out, int count, colorref from, colorref to, const palette_map* map = nullptr);
void hsb_hue_strip(pixel* out, int count, double s, double v, const palette_map* map = nullptr);
void hsb_saturation_strip(pixel* out, int count, double h, double v, const palette_map* map = nullptr);
void hsb_value_strip(pixel* out, int count, double h, double s, const palette_map* map = nullptr);
void hsl_hue_strip(pixel* out, int count, double l, double s, const palette_map* map = nullptr);
void hsl_lightness_strip(pixel* out, int count, double h, double s, const palette_map* map = nullptr);
void hsl_saturation_strip(pixel* out, int count, double h, double l, const palette_map* map = nullptr);

// The slider's strip of a mode (0..8, MODE_INVERTED dropped by the caller)
// for its two other components o0 and o1; false, writing nothing, for
// any other mode. RGB components are taken modulo 256.
bool slider_strip(pixel* out, int count, int mode, int o0, int o1, const palette_map* map = nullptr);

// Rows of pixels seen from the top: row(y) is screen row y. A bottom-up
// DIB is a view whose top is its last memory row and whose stride is
// negative.
struct pixel_view {
    pixel* top = nullptr;      // first pixel of screen row 0
    int width = 0, height = 0;
    std::ptrdiff_t stride = 0;  // pixels from one screen row to the next one down
    pixel* row(int y) const { return top + y * stride; }
};
inline pixel_view top_down_view(pixel* data, int width, int height) { return {data, width, height, width}; }
inline pixel_view bottom_up_view(pixel* data, int width, int height) {
    return {data + std::ptrdiff_t(height - 1) * width, width, height, -std::ptrdiff_t(width)};
}

// The picker's field rectangle, every edge inclusive.
struct field_rect { int left, top, right, bottom; };

// Fills the field for mode (0..8) and slider value z: x grows to the
// right, y upwards from the bottom row. Only pixels inside the view are
// written, with the colours they have in the whole field; any other mode
// writes nothing. Fields one pixel wide or high show their left column or
// bottom row colours; an RGB mode's z is clamped to 0..255.
void fill_field(int mode, int z, const field_rect& field, const pixel_view& view, const palette_map* map = nullptr);

}  // namespace tessel
