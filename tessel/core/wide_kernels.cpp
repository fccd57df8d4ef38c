#include "tessel/core/wide_kernels.h"

#include "tessel/core/palette.h"

#include <immintrin.h>

// Each function carries the instruction set itself, so this file builds
// with the same flags as the rest and nothing here runs unless chosen.
#define TESSEL_AVX2 __attribute__((target("avx2")))

namespace tessel::wide {

namespace {

TESSEL_AVX2 inline __m256i splat(uint32_t x) { return _mm256_set1_epi32(int(x)); }

// a + k x d in lane k.
TESSEL_AVX2 inline __m256i series(uint32_t a, uint32_t d) {
    return _mm256_add_epi32(splat(a), _mm256_mullo_epi32(splat(d), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

TESSEL_AVX2 inline __m256i load(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }
TESSEL_AVX2 inline void store(pixel* at, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v); }

// Byte shuffles that move bits 16..23 of each lane to a channel's byte of
// the pixel and clear the rest (-1 clears), per channel.
constexpr int8_t z = -1;
alignas(32) constexpr int8_t placements[3][32] = {
    {z, z, 2, z, z, z, 6, z, z, z, 10, z, z, z, 14, z, z, z, 2, z, z, z, 6, z, z, z, 10, z, z, z, 14, z},
    {z, 2, z, z, z, 6, z, z, z, 10, z, z, z, 14, z, z, z, 2, z, z, z, 6, z, z, z, 10, z, z, z, 14, z, z},
    {2, z, z, z, 6, z, z, z, 10, z, z, z, 14, z, z, z, 2, z, z, z, 6, z, z, z, 10, z, z, z, 14, z, z, z},
};
TESSEL_AVX2 inline __m256i placement(int channel) { return load(placements[channel]); }

// The pixels of a one-channel run's accumulators: the moving channel's
// bits over the fixed ones.
struct channel_pixels {
    static constexpr uint32_t bias = 0;
    __m256i fixed, place;
    TESSEL_AVX2 channel_pixels(int channel, pixel bits) : fixed(splat(bits)), place(placement(channel)) {}
    TESSEL_AVX2 channel_pixels(__m256i bits, __m256i placed) : fixed(bits), place(placed) {}
    TESSEL_AVX2 __m256i operator()(__m256i v) const { return _mm256_or_si256(fixed, _mm256_shuffle_epi8(v, place)); }
};

// The palette colours of a one-channel run's cell levels. The level
// (v + 8) / 17 of a channel value v is a multiply-high by 3856 (exact for
// every value, checked beside the 16-pixel lookup): with the bias added
// and shifted down, v + 8 sits in the low half of each lane and the high
// half multiplies to zero.
TESSEL_AVX2 inline __m256i levels(__m256i biased) {
    return _mm256_mulhi_epu16(_mm256_srli_epi32(biased, 16), splat(3856));
}

// Two permutes of eight colours each, the level's bit 3 choosing.
struct level_pixels {
    static constexpr uint32_t bias = 8u << 16;
    __m256i low, high;
    TESSEL_AVX2 explicit level_pixels(const pixel* colours) : low(load(colours)), high(load(colours + 8)) {}
    TESSEL_AVX2 __m256i operator()(__m256i v) const {
        const __m256i level = levels(v);
        return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, level), _mm256_permutevar8x32_epi32(high, level),
                                  _mm256_cmpgt_epi32(level, splat(7)));
    }
};

// A run whose levels all lie in eight consecutive ones needs one permute:
// the eight colours from `from` on, turned so that level l sits in lane
// l & 7 (the lanes a permute reads). Takes accumulators biased as
// level_pixels has them.
struct narrow_level_pixels {
    __m256i turned;
    TESSEL_AVX2 narrow_level_pixels(const pixel* colours, int from)
        : turned(_mm256_permutevar8x32_epi32(
              load(colours + from), _mm256_sub_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), splat(uint32_t(from))))) {}
    TESSEL_AVX2 __m256i operator()(__m256i v) const { return _mm256_permutevar8x32_epi32(turned, levels(v)); }
};

// The first `count` (1..8) pixels of a chunk.
TESSEL_AVX2 inline void store_first(pixel* at, __m256i v, int count) {
    if (count == 8) {
        store(at, v);
        return;
    }
    __m128i part = _mm256_castsi256_si128(v);
    if (count >= 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), part);
        part = _mm256_extracti128_si256(v, 1);
        at += 4;
        count -= 4;
    }
    for (; count > 0; --count, ++at, part = _mm_srli_si128(part, 4)) *at = pixel(_mm_cvtsi128_si32(part));
}

// A chunk's lanes from `lead` on all ones: mask_from + 8 - lead.
constexpr int32_t mask_from[16] = {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1};

// Writes a row run by run, each eight-pixel chunk once. The chunks a run
// touches are computed from the chunk's first pixel (lanes before the
// run hold its values extended backwards), and a chunk two runs share is
// the earlier run's lanes blended with the later one's. Lanes outside
// their run may hold any value: they only go through arithmetic, byte
// shuffles and permutes.
class row_writer {
public:
    TESSEL_AVX2 explicit row_writer(pixel* out) : out_(out), pending_(_mm256_setzero_si256()) {}

    // Pixels first..first+n-1; runs must come in order, from pixel 0.
    template <class Pixels>
    TESSEL_AVX2 void run(int first, int n, uint32_t a, uint32_t d, const Pixels& pixels) {
        const int lead = first & 7;
        chunks(first >> 3, (first + n - 1) >> 3, lead, series(a + Pixels::bias - uint32_t(lead) * d, d), splat(8 * d), pixels);
    }

    // The same from the chunks the run touches, the first `lead` lanes of
    // the first one before the run, and the accumulators v of the first
    // chunk's lanes (biased for the pixels).
    template <class Pixels>
    TESSEL_AVX2 void chunks(int first_chunk, int last_chunk, int lead, __m256i v, __m256i step8, const Pixels& pixels) {
        __m256i p = pixels(v);
        if (first_chunk == pending_chunk_)
            p = _mm256_blendv_epi8(pending_, p, load(mask_from + 8 - lead));
        else if (pending_chunk_ >= 0)
            store(out_ + 8 * pending_chunk_, pending_);
        int c = first_chunk;
        if (c < last_chunk) {
            // Two chunks a turn: the accumulators of the second are a step
            // of sixteen pixels ahead, so the two do not wait on each other.
            const __m256i step16 = _mm256_add_epi32(step8, step8);
            __m256i w = _mm256_add_epi32(v, step8);
            for (; c + 2 <= last_chunk; c += 2) {
                store(out_ + 8 * c, p);
                store(out_ + 8 * c + 8, pixels(w));
                v = _mm256_add_epi32(v, step16);
                w = _mm256_add_epi32(w, step16);
                p = pixels(v);
            }
            if (c < last_chunk) {
                store(out_ + 8 * c, p);
                p = pixels(w);
            }
        }
        pending_ = p;
        pending_chunk_ = last_chunk;
    }

    // Stores the last chunk, of which the pixels up to count belong to the row.
    TESSEL_AVX2 void finish(int count) {
        if (pending_chunk_ >= 0) store_first(out_ + 8 * pending_chunk_, pending_, count - 8 * pending_chunk_);
    }

private:
    pixel* out_;
    __m256i pending_;
    int pending_chunk_ = -1;
};

}  // namespace

TESSEL_AVX2 void emit_channel(pixel* out, int count, uint32_t a, uint32_t d, int channel, pixel fixed) {
    row_writer row(out);
    row.run(0, count, a, d, channel_pixels(channel, fixed));
    row.finish(count);
}

TESSEL_AVX2 void lookup_levels(pixel* out, int count, uint32_t a, uint32_t d, const pixel* colours) {
    row_writer row(out);
    row.run(0, count, a, d, level_pixels(colours));
    row.finish(count);
}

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
        if (s.up >= shape.up_count) shape.up_count = s.up + 1;
        shape.falling[k] = s.rising ? 0 : -1;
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
        __m256i step = splat(uint32_t(ups[0]));
        for (int i = 1; i < shape.up_count; ++i)
            step = _mm256_blendv_epi8(step, splat(uint32_t(ups[i])), _mm256_cmpeq_epi32(up, splat(uint32_t(i))));
        d = _mm256_sub_epi32(_mm256_xor_si256(step, falling), falling);
        start = _mm256_add_epi32(_mm256_blendv_epi8(splat(lo), splat(hi), falling), splat(bias));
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
    return _mm256_or_si256(_mm256_and_si256(splat((hi >> 16 & 0xFFu) * 0x010101u), load(shape.hi_mask)),
                           _mm256_and_si256(splat((lo >> 16 & 0xFFu) * 0x010101u), load(shape.lo_mask)));
}

// The palette levels each snapped segment's ramp runs through: from its
// first drawn pixel's to its last one's.
struct hue_levels {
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
    const hue_lanes lanes(shape, hi, lo, ups, level_pixels::bias);
    const hue_levels levels_of(shape, lanes);
    row_writer row(out);
    for (int k = 0; k < shape.segment_count; ++k) {
        const __m256i which = splat(uint32_t(k));
        const __m256i v = lanes.first_chunk(which), step8 = lane(lanes.step8, which);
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

    template <class Pixels0, class Pixels1>
    TESSEL_AVX2 void chunks(int first_chunk, int last_chunk, int lead, __m256i v0, __m256i v1, __m256i s0, __m256i s1,
                            const Pixels0& p0, const Pixels1& p1) {
        __m256i a = p0(v0), b = p1(v1);
        if (first_chunk == pending_chunk_) {
            const __m256i mask = load(mask_from + 8 - lead);
            a = _mm256_blendv_epi8(pending_[0], a, mask);
            b = _mm256_blendv_epi8(pending_[1], b, mask);
        } else if (pending_chunk_ >= 0) {
            store(out_[0] + 8 * pending_chunk_, pending_[0]);
            store(out_[1] + 8 * pending_chunk_, pending_[1]);
        }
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
        store_first(out_[0] + 8 * pending_chunk_, pending_[0], count - 8 * pending_chunk_);
        store_first(out_[1] + 8 * pending_chunk_, pending_[1], count - 8 * pending_chunk_);
    }

private:
    pixel* out_[2];
    __m256i pending_[2];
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

TESSEL_AVX2 void or_copy(pixel* out, const pixel* in, int count, pixel bits) {
    const __m256i b = splat(bits);
    int i = 0;
    for (; i + 8 <= count; i += 8) store(out + i, _mm256_or_si256(b, load(in + i)));
    for (; i < count; ++i) out[i] = in[i] | bits;
}

namespace {

// count pixels of accumulators v (n channels) moving by step8 every
// eight pixels; pixels(v) packs a chunk.
template <int n, class Pixels>
TESSEL_AVX2 inline void emit_series(pixel* out, int count, __m256i (&v)[n], const __m256i (&step8)[n], const Pixels& pixels) {
    // Two chunks a turn, each with accumulators of its own, so that the
    // two do not wait on each other.
    __m256i w[n], step16[n];
    for (int k = 0; k < n; ++k) {
        w[k] = _mm256_add_epi32(v[k], step8[k]);
        step16[k] = _mm256_add_epi32(step8[k], step8[k]);
    }
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        store(out + i, pixels(v));
        store(out + i + 8, pixels(w));
        for (int k = 0; k < n; ++k) {
            v[k] = _mm256_add_epi32(v[k], step16[k]);
            w[k] = _mm256_add_epi32(w[k], step16[k]);
        }
    }
    if (i + 8 <= count) {
        store(out + i, pixels(v));
        for (int k = 0; k < n; ++k) v[k] = w[k];
        i += 8;
    }
    if (i < count) store_first(out + i, pixels(v), count - i);
}

// Each moving channel's byte put in place, over the fixed bits.
struct two_moving {
    __m256i fixed, first, second;
    TESSEL_AVX2 __m256i operator()(const __m256i (&v)[2]) const {
        return _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(v[0], first), _mm256_shuffle_epi8(v[1], second)), fixed);
    }
};
struct three_moving {
    __m256i red, green, blue;
    TESSEL_AVX2 __m256i operator()(const __m256i (&v)[3]) const {
        const __m256i rg = _mm256_or_si256(_mm256_shuffle_epi8(v[0], red), _mm256_shuffle_epi8(v[1], green));
        return _mm256_or_si256(rg, _mm256_shuffle_epi8(v[2], blue));
    }
};
// The still channel's byte rides in the top byte of the first moving
// accumulator, which stays clear while that accumulator keeps inside
// 0..0xFFFFFF, and one shuffle places both.
struct two_moving_one_riding {
    __m256i first, second;
    TESSEL_AVX2 __m256i operator()(const __m256i (&v)[2]) const {
        return _mm256_or_si256(_mm256_shuffle_epi8(v[0], first), _mm256_shuffle_epi8(v[1], second));
    }
};

// Byte shuffles that move the top byte of each lane to a channel's byte.
alignas(32) constexpr int8_t top_placements[3][32] = {
    {z, z, 3, z, z, z, 7, z, z, z, 11, z, z, z, 15, z, z, z, 3, z, z, z, 7, z, z, z, 11, z, z, z, 15, z},
    {z, 3, z, z, z, 7, z, z, z, 11, z, z, z, 15, z, z, z, 3, z, z, z, 7, z, z, z, 11, z, z, z, 15, z, z},
    {3, z, z, z, 7, z, z, z, 11, z, z, z, 15, z, z, z, 3, z, z, z, 7, z, z, z, 11, z, z, z, 15, z, z, z},
};
// placement(channel) that also moves the top byte to the rider's byte.
// Both clear with -1, so the two merge with an and.
TESSEL_AVX2 inline __m256i placement_with_rider(int channel, int rider) {
    return _mm256_and_si256(placement(channel), load(top_placements[rider]));
}

// Whether a + i x d keeps inside 0..0xFFFFFF for i in 0..count-1.
inline bool stays_in_channel_range(uint32_t a, uint32_t d, int count) {
    const int64_t first = int32_t(a), last = first + int64_t(count - 1) * int32_t(d);
    return first >= 0 && first <= 0xFFFFFF && last >= 0 && last <= 0xFFFFFF;
}

}  // namespace

TESSEL_AVX2 void emit_channels(pixel* out, int count, const uint32_t (&acc)[3], const uint32_t (&step)[3]) {
    emit_rows(&out, 1, count, &acc, &step);
}

TESSEL_AVX2 void emit_rows(pixel* const* out, int rows, int count, const uint32_t (*acc)[3], const uint32_t (*step)[3]) {
    for (int r = 0; r < rows; ++r) {
        const uint32_t(&a)[3] = acc[r];
        const uint32_t(&d)[3] = step[r];
        // A channel that stays put is packed once: a HSB hue field's rows
        // hold the brightness channel still.
        int channel[3], moving = 0;
        pixel fixed = 0;
        for (int c = 0; c < 3; ++c) {
            if (!d[c])
                fixed |= (a[c] >> 16 & 0xFFu) << (16 - 8 * c);
            else
                channel[moving++] = c;
        }
        if (moving <= 1) {
            const int c = moving ? channel[0] : 2;
            emit_channel(out[r], count, a[c], d[c], c, fixed & ~(0xFFu << (16 - 8 * c)));
            continue;
        }
        __m256i v[3], step8[3];
        for (int k = 0; k < moving; ++k) {
            v[k] = series(a[channel[k]], d[channel[k]]);
            step8[k] = splat(8 * d[channel[k]]);
        }
        if (moving == 3) {
            emit_series(out[r], count, v, step8, three_moving{placement(0), placement(1), placement(2)});
            continue;
        }
        __m256i v2[2] = {v[0], v[1]};
        const __m256i s2[2] = {step8[0], step8[1]};
        const int first = channel[0], second = channel[1], rider = 3 - first - second;
        if (stays_in_channel_range(a[first], d[first], count)) {
            v2[0] = _mm256_add_epi32(v2[0], splat((fixed >> (16 - 8 * rider) & 0xFFu) << 24));
            emit_series(out[r], count, v2, s2, two_moving_one_riding{placement_with_rider(first, rider), placement(second)});
        } else {
            emit_series(out[r], count, v2, s2, two_moving{splat(fixed), placement(first), placement(second)});
        }
    }
}

}  // namespace tessel::wide
