// Unsnapped runs of the strip renderers: each channel's 16.16
// accumulator moves by its step per pixel, and a pixel takes bits 16..23
// of each. `wide` says the processor has 32-byte vectors (AVX2), which
// runs of at least 8 pixels then take. Internal to the renderers.
#pragma once
#include "tessel/core/color_model.h"

#include <cstdint>

namespace tessel {

// n pixels in which only `channel` (0 red, 1 green, 2 blue) moves, over
// the other channels' fixed bits.
void emit_one(pixel* out, int n, pixel fixed, uint32_t a, uint32_t d, int channel, bool wide);

// n pixels of the accumulators acc, moving by step.
void emit(pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3], bool wide);

// out[i] = in[i] | bits for n pixels.
void or_copy(pixel* out, const pixel* in, int n, pixel bits, bool wide);

}  // namespace tessel
