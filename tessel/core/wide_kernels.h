// The strip renderers' inner loops eight pixels at a time in 32-byte
// vectors (AVX2). Only for processors at vector_level::avx2; counts are
// at least 1. Accumulators are 16.16 fixed point (red, green, blue),
// wrapping in 32 bits; a pixel takes bits 16..23 of each. Internal to the
// renderers.
#pragma once
#include "tessel/core/color_model.h"

#include <cstdint>

namespace tessel::wide {

// count pixels in which only `channel` (0 red, 1 green, 2 blue) moves:
// bits 16..23 of accumulator a + i x d over the other channels' fixed
// bits. Each aligned eight-pixel chunk is stored once, so an aligned
// start gets aligned stores only.
void emit_channel(pixel* out, int count, uint32_t a, uint32_t d, int channel, pixel fixed);
// count pixels, each colours[level of accumulator a + i x d] (16 colours);
// every accumulator inside 0..0xFFFFFF.
void lookup_levels(pixel* out, int count, uint32_t a, uint32_t d, const pixel* colours);

// out[i] = in[i] | bits.
void or_copy(pixel* out, const pixel* in, int count, pixel bits);

// count pixels in which any of the channels may move.
void emit_channels(pixel* out, int count, const uint32_t (&acc)[3], const uint32_t (&step)[3]);
// The same for `rows` rows, row r at out[r] from acc[r] by step[r].
void emit_rows(pixel* const* out, int rows, int count, const uint32_t (*acc)[3], const uint32_t (*step)[3]);

}  // namespace tessel::wide
