// The rows of a hue field through the 32-byte kernels (AVX2): a row is
// six segments, each one channel ramping between two levels. Only for
// processors at vector_level::avx2. Internal to the renderers.
#pragma once
#include "tessel/core/color_model.h"

#include <cstdint>

namespace tessel::wide {

// A segment of a hue row, the same in every row of a field: its drawn
// pixels first..first+n-1 of the row, `skip` pixels of the segment left
// of them.
struct hue_segment {
    int first, n, skip;
    int channel;             // the one that ramps, from lo to hi if rising
    bool rising;
    int up;                  // which of the row's steps it takes
    pixel hi_mask, lo_mask;  // the bytes of the channels held at hi and at lo
};
// What the hue rows of a field share, laid out for hue_row: per segment
// its chunks, and in one lane per segment what its accumulator and
// fixed bits are made of.
struct hue_row_shape {
    int count = 0, segment_count = 0, up_count = 0;
    int first_chunk[6], last_chunk[6], lead[6], channel[6], n[6];
    int32_t up[8], falling[8], offset[8], skip[8];  // offset: pixels from the segment's start to its first chunk
    uint32_t hi_mask[8], lo_mask[8];
};
hue_row_shape shape_hue_row(const hue_segment* segments, int segment_count, int count);

// A hue row whose channels sit at the 16.16 levels hi and lo or ramp
// between them by ups[segment.up] per pixel (8 entries). With colours
// (the 16 colours of each segment's cell levels) the row is snapped.
void hue_row(pixel* out, const hue_row_shape& shape, uint32_t hi, uint32_t lo, const int32_t (&ups)[8],
             const pixel* const* colours);

// Two hue rows of one shape at once, rows 0 and 1 as hue_row takes
// them (both snapped or neither).
void hue_row_pair(pixel* const (&out)[2], const hue_row_shape& shape, const uint32_t (&hi)[2], const uint32_t (&lo)[2],
                  const int32_t (&ups0)[8], const int32_t (&ups1)[8], const pixel* const* colours0,
                  const pixel* const* colours1);

}  // namespace tessel::wide
