// Snapping a run in which a single channel moves, sixteen pixels at a
// time: the cell level of every pixel is computed in vector lanes and its
// palette colour looked up in a 16-entry table with a byte shuffle
// (SSSE3). Internal to the strip renderers.
#pragma once
#include "tessel/core/color_model.h"

#include <cstdint>

namespace tessel {

// The palette colours of the 16 levels of one channel, the other two
// channels' levels held fixed: whole, and split into byte planes.
struct level_planes {
    pixel colours[16];
    uint8_t blue[16];
    uint8_t green[16];
    uint8_t red[16];
};

// out[i] = the planes' colour of the cell level of accumulator a + i x d
// (16.16 fixed point, wrapping in 32 bits) for i in 0..n-1. Needs n >= 16,
// every accumulator of the run inside 0..0xFFFFFF, and a processor at
// vector_level::ssse3 or above.
void lookup_levels(pixel* out, int n, uint32_t a, uint32_t d, const level_planes& planes);

}  // namespace tessel
