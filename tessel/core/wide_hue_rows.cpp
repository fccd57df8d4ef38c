/*
 * Turns the segments of a hue row into AVX2 stores, for one row or two rows at a time, with plain
 * or palette-snapped pixels. The layout shared by a field's rows is computed first. Each row then
 * combines it with its own levels and steps into vectors holding one segment per lane, and a loop
 * over the segments broadcasts the lane it needs. Neighbouring segments can meet inside an
 * eight-pixel chunk, so a writer holds back the latest chunk until the next segment or the final
 * call settles it. Segments must therefore come in order, left to right from pixel 0.
 */
#include "tessel/core/wide_hue_rows.h"

#include "tessel/core/wide_common.h"

namespace tessel::wide {

using namespace detail;

// Takes at most six segments, each with at least one pixel: with n = 0 the last chunk could fall
// before the first. A segment with first = 13 and n = 10 covers pixels 13..22, so it touches
// chunks 1 and 2 with a lead of 5.
hue_row_shape shape_hue_row(const hue_segment* segments, int segment_count, int count) {
    hue_row_shape shape{};
    shape.count = count;
    shape.segment_count = segment_count;
    for (int k = 0; k < segment_count; ++k) {
        const hue_segment& s = segments[k];
        shape.first_chunk[k] = s.first >> 3;
        shape.last_chunk[k] = (s.first + s.n - 1) >> 3;
        shape.lead[k] = s.first & 7;
        shape.channel[k] = s.channel;
        shape.n[k] = s.n;
        shape.up[k] = s.up;
        // Ends as the highest step index used plus one, which bounds the blends hue_lanes makes.
        if (s.up >= shape.up_count) shape.up_count = s.up + 1;
        // Kept as a full-lane mask, because hue_lanes uses it both to negate the step and to
        // choose the starting level.
        shape.falling[k] = s.rising ? 0 : -1;
        // Negative when the chunk begins before the segment does: a lead of 5 with no skip gives
        // -5, so lane 5 lands exactly on the segment's start.
        shape.offset[k] = s.skip - shape.lead[k];
        shape.skip[k] = s.skip;
        shape.hi_mask[k] = s.hi_mask;
        shape.lo_mask[k] = s.lo_mask;
    }
    return shape;
}

namespace {

// Lane k of v in every lane.
TESSEL_AVX2 inline __m256i lane(__m256i v, __m256i k) { return _mm256_permutevar8x32_epi32(v, k); }

// A hue row's segments, a vector lane each: accumulator at the segment's
// first chunk (biased for the pixels), step, and step every eight pixels.
struct hue_lanes {
    __m256i start, a, d, step8;
    TESSEL_AVX2 hue_lanes(const hue_row_shape& shape, uint32_t hi, uint32_t lo, const int32_t (&ups)[8], uint32_t bias) {
        // The steps come in through scalar stores, so they are taken one
        // by one (a vector load of them would wait for the stores to
        // retire). Truncation toward zero: the falling step is the rising
        // one negated.
        const __m256i falling = load(shape.falling), up = load(shape.up);
        // Every lane starts with step 0; the loop then replaces the lanes whose segment takes
        // another one.
        __m256i step = splat(uint32_t(ups[0]));
        for (int i = 1; i < shape.up_count; ++i)
            step = _mm256_blendv_epi8(step, splat(uint32_t(ups[i])), _mm256_cmpeq_epi32(up, splat(uint32_t(i))));
        // Negates where the mask is -1 and leaves the rest alone: a step of 1000 becomes -1001
        // after the xor and -1000 after the subtraction.
        d = _mm256_sub_epi32(_mm256_xor_si256(step, falling), falling);
        // A falling segment starts from hi, a rising one from lo.
        start = _mm256_add_epi32(_mm256_blendv_epi8(splat(lo), splat(hi), falling), splat(bias));
        // Moves back or forward from the segment's start to lane 0 of its first chunk. The
        // arithmetic wraps in 32 bits, so a value below zero in the lead lanes does no harm to the
        // drawn ones.
        a = _mm256_add_epi32(start, _mm256_mullo_epi32(d, load(shape.offset)));
        step8 = _mm256_slli_epi32(d, 3);
    }
    // Segment k's accumulators over its first chunk's lanes.
    TESSEL_AVX2 __m256i first_chunk(__m256i which) const {
        return _mm256_add_epi32(lane(a, which), _mm256_mullo_epi32(lane(d, which), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    }
};

// The fixed bits of each segment's pixels, a lane each.
TESSEL_AVX2 inline __m256i fixed_lanes(const hue_row_shape& shape, uint32_t hi, uint32_t lo) {
    // The multiply copies the level's byte into all three channels and the mask keeps those held
    // there: 0x80 becomes 0x808080, and a mask of 0xFF0000 leaves 0x800000.
    return _mm256_or_si256(_mm256_and_si256(splat((hi >> 16 & 0xFFu) * 0x010101u), load(shape.hi_mask)),
                           _mm256_and_si256(splat((lo >> 16 & 0xFFu) * 0x010101u), load(shape.lo_mask)));
}

// The palette levels each snapped segment's ramp runs through: from its
// first drawn pixel's to its last one's.
struct hue_levels {
    // A ramp moves one way only, so its two end pixels bound all its levels; min and max put them
    // in order for falling ramps. The lead lanes are left out, since their pixels are not drawn
    // from this segment.
    int32_t lowest[8], highest[8];
    TESSEL_AVX2 hue_levels(const hue_row_shape& shape, const hue_lanes& lanes) {
        const __m256i first = _mm256_add_epi32(lanes.start, _mm256_mullo_epi32(lanes.d, load(shape.skip)));
        const __m256i last = _mm256_add_epi32(first, _mm256_mullo_epi32(lanes.d, _mm256_sub_epi32(load(shape.n), splat(1))));
        const __m256i l0 = levels(first), l1 = levels(last);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lowest), _mm256_min_epi32(l0, l1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(highest), _mm256_max_epi32(l0, l1));
    }
    // Whether segment k's levels fit in eight, which one permute looks up.
    bool narrow(int k) const { return highest[k] - lowest[k] < 8; }
    // Valid only when narrow(k) holds. The start is capped at 8 so that the load of eight stays
    // within the 16 colours: levels 11..15 load colours 8..15, which still include them.
    TESSEL_AVX2 narrow_level_pixels narrow_pixels(int k, const pixel* colours) const {
        return narrow_level_pixels(colours, lowest[k] < 8 ? lowest[k] : 8);
    }
};

TESSEL_AVX2 void plain_hue_row(pixel* out, const hue_row_shape& shape, uint32_t hi, uint32_t lo, const int32_t (&ups)[8]) {
    const hue_lanes lanes(shape, hi, lo, ups, 0);
    const __m256i fixed = fixed_lanes(shape, hi, lo);
    row_writer row(out);
    for (int k = 0; k < shape.segment_count; ++k) {
        const __m256i which = splat(uint32_t(k));
        row.chunks(shape.first_chunk[k], shape.last_chunk[k], shape.lead[k], lanes.first_chunk(which), lane(lanes.step8, which),
                   channel_pixels(lane(fixed, which), placement(shape.channel[k])));
    }
    row.finish(shape.count);
}

TESSEL_AVX2 void snapped_hue_row(pixel* out, const hue_row_shape& shape, uint32_t hi, uint32_t lo, const int32_t (&ups)[8],
                                 const pixel* const* colours) {
    // The bias goes in here because chunks, unlike run, expects accumulators that already carry
    // it.
    const hue_lanes lanes(shape, hi, lo, ups, level_pixels::bias);
    const hue_levels levels_of(shape, lanes);
    row_writer row(out);
    for (int k = 0; k < shape.segment_count; ++k) {
        const __m256i which = splat(uint32_t(k));
        const __m256i v = lanes.first_chunk(which), step8 = lane(lanes.step8, which);
        // Chosen once per segment, outside the pixel loop: one permute per chunk where the levels
        // allow it, otherwise two and a blend.
        if (levels_of.narrow(k))
            row.chunks(shape.first_chunk[k], shape.last_chunk[k], shape.lead[k], v, step8, levels_of.narrow_pixels(k, colours[k]));
        else
            row.chunks(shape.first_chunk[k], shape.last_chunk[k], shape.lead[k], v, step8, level_pixels(colours[k]));
    }
    row.finish(shape.count);
}

// Two rows of one shape written side by side, a chunk of each a turn, as
// row_writer writes one: the rows share the loops, and their chains
// overlap (a third faster than one row at a time).
class pair_writer {
public:
    TESSEL_AVX2 pair_writer(pixel* out0, pixel* out1) : out_{out0, out1} {
        pending_[0] = pending_[1] = _mm256_setzero_si256();
    }

    // Both rows share the chunk range and lead, so one pending index and one blend mask serve
    // them. The accumulators must already carry the bias their pixel type needs.
    template <class Pixels0, class Pixels1>
    TESSEL_AVX2 void chunks(int first_chunk, int last_chunk, int lead, __m256i v0, __m256i v1, __m256i s0, __m256i s1,
                            const Pixels0& p0, const Pixels1& p1) {
        __m256i a = p0(v0), b = p1(v1);
        if (first_chunk == pending_chunk_) {
            // With a lead of 3 the mask is clear in lanes 0..2, which keep the earlier segment's
            // pixels, and set in lanes 3..7, which take the new ones.
            const __m256i mask = load(mask_from + 8 - lead);
            a = _mm256_blendv_epi8(pending_[0], a, mask);
            b = _mm256_blendv_epi8(pending_[1], b, mask);
        } else if (pending_chunk_ >= 0) {
            store(out_[0] + 8 * pending_chunk_, pending_[0]);
            store(out_[1] + 8 * pending_chunk_, pending_[1]);
        }
        // Stops short of the last chunk, which stays pending because the next segment may begin
        // inside it.
        for (int c = first_chunk; c < last_chunk; ++c) {
            store(out_[0] + 8 * c, a);
            store(out_[1] + 8 * c, b);
            v0 = _mm256_add_epi32(v0, s0);
            v1 = _mm256_add_epi32(v1, s1);
            a = p0(v0);
            b = p1(v1);
        }
        pending_[0] = a;
        pending_[1] = b;
        pending_chunk_ = last_chunk;
    }

    TESSEL_AVX2 void finish(int count) {
        if (pending_chunk_ < 0) return;
        // Only the pixels up to count are written: with count 21 and chunk 2 pending, 21 - 16 = 5
        // pixels are stored.
        store_first(out_[0] + 8 * pending_chunk_, pending_[0], count - 8 * pending_chunk_);
        store_first(out_[1] + 8 * pending_chunk_, pending_[1], count - 8 * pending_chunk_);
    }

private:
    pixel* out_[2];
    __m256i pending_[2];
    // -1 matches no chunk, so the first segment neither blends nor stores anything held back.
    int pending_chunk_ = -1;
};

}  // namespace

TESSEL_AVX2 void hue_row(pixel* out, const hue_row_shape& shape, uint32_t hi, uint32_t lo, const int32_t (&ups)[8],
                         const pixel* const* colours) {
    if (colours)
        snapped_hue_row(out, shape, hi, lo, ups, colours);
    else
        plain_hue_row(out, shape, hi, lo, ups);
}

// colours0 alone decides whether the pair is snapped, so colours1 must be given whenever colours0
// is.
TESSEL_AVX2 void hue_row_pair(pixel* const (&out)[2], const hue_row_shape& shape, const uint32_t (&hi)[2],
                              const uint32_t (&lo)[2], const int32_t (&ups0)[8], const int32_t (&ups1)[8],
                              const pixel* const* colours0, const pixel* const* colours1) {
    pair_writer rows(out[0], out[1]);
    if (!colours0) {
        const hue_lanes r0(shape, hi[0], lo[0], ups0, 0), r1(shape, hi[1], lo[1], ups1, 0);
        const __m256i fixed0 = fixed_lanes(shape, hi[0], lo[0]), fixed1 = fixed_lanes(shape, hi[1], lo[1]);
        for (int k = 0; k < shape.segment_count; ++k) {
            const __m256i which = splat(uint32_t(k)), place = placement(shape.channel[k]);
            rows.chunks(shape.first_chunk[k], shape.last_chunk[k], shape.lead[k], r0.first_chunk(which), r1.first_chunk(which),
                        lane(r0.step8, which), lane(r1.step8, which), channel_pixels(lane(fixed0, which), place),
                        channel_pixels(lane(fixed1, which), place));
        }
        rows.finish(shape.count);
        return;
    }
    const hue_lanes r0(shape, hi[0], lo[0], ups0, level_pixels::bias), r1(shape, hi[1], lo[1], ups1, level_pixels::bias);
    const hue_levels levels0(shape, r0), levels1(shape, r1);
    for (int k = 0; k < shape.segment_count; ++k) {
        const __m256i which = splat(uint32_t(k));
        const __m256i v0 = r0.first_chunk(which), v1 = r1.first_chunk(which);
        const __m256i s0 = lane(r0.step8, which), s1 = lane(r1.step8, which);
        const int first = shape.first_chunk[k], last = shape.last_chunk[k], lead = shape.lead[k];
        // The rows have their own levels and steps, so one may be narrow where the other is not.
        // Each of the four combinations gets its own instance of the chunk loop, which keeps the
        // choice out of it.
        const bool narrow0 = levels0.narrow(k), narrow1 = levels1.narrow(k);
        if (narrow0 && narrow1)
            rows.chunks(first, last, lead, v0, v1, s0, s1, levels0.narrow_pixels(k, colours0[k]), levels1.narrow_pixels(k, colours1[k]));
        else if (narrow0)
            rows.chunks(first, last, lead, v0, v1, s0, s1, levels0.narrow_pixels(k, colours0[k]), level_pixels(colours1[k]));
        else if (narrow1)
            rows.chunks(first, last, lead, v0, v1, s0, s1, level_pixels(colours0[k]), levels1.narrow_pixels(k, colours1[k]));
        else
            rows.chunks(first, last, lead, v0, v1, s0, s1, level_pixels(colours0[k]), level_pixels(colours1[k]));
    }
    rows.finish(shape.count);
}

}  // namespace tessel::wide
