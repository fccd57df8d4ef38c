// Linear runs turned into pixels: each channel's 16.16 accumulator moves
// by its step per pixel, and a pixel takes bits 16..23 of each; with a
// palette map every pixel is snapped. Internal to the strip renderers.
#pragma once
#include "tessel/core/color_model.h"
#include "tessel/core/strip_plans.h"

#include <cstdint>

namespace tessel {

struct palette_map;

namespace plans {

// Pixels begin..end-1 of a run starting at `start` and moving by `step`,
// written to out[0..end-begin-1].
void render_run(const int32_t (&start)[3], const int32_t (&step)[3], pixel* out, int begin, int end,
                const palette_map* map);
// Pixels begin..end-1 of the planned strip, the same way.
void render(const strip_plan& plan, pixel* out, int begin, int end, const palette_map* map);

}  // namespace plans
}  // namespace tessel
