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

// out[i] = in[i] | bits.
void or_copy(pixel* out, const pixel* in, int count, pixel bits);

// count pixels in which any of the channels may move.
void emit_channels(pixel* out, int count, const uint32_t (&acc)[3], const uint32_t (&step)[3]);
// The same for `rows` rows, row r at out[r] from acc[r] by step[r].
void emit_rows(pixel* const* out, int rows, int count, const uint32_t (*acc)[3], const uint32_t (*step)[3]);

}  // namespace tessel::wide
