// The pieces the 32-byte kernels are made of: vector helpers, the ways a
// chunk's accumulators become pixels, and the writer that stores a row
// run by run. Internal to the kernels.
#pragma once
#include "tessel/core/color_model.h"

#include <cstdint>
#include <immintrin.h>

// Each function carries the instruction set itself, so the kernels build
// with the same flags as the rest and nothing runs unless chosen.
#define TESSEL_AVX2 __attribute__((target("avx2")))

namespace tessel::wide::detail {

TESSEL_AVX2 inline __m256i splat(uint32_t x) { return _mm256_set1_epi32(int(x)); }

// a + k x d in lane k.
TESSEL_AVX2 inline __m256i series(uint32_t a, uint32_t d) {
    return _mm256_add_epi32(splat(a), _mm256_mullo_epi32(splat(d), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

TESSEL_AVX2 inline __m256i load(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }
TESSEL_AVX2 inline void store(pixel* at, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v); }

// Byte shuffles that move bits 16..23 of each lane to a channel's byte of
// the pixel and clear the rest (-1 clears), per channel.
inline constexpr int8_t z = -1;
alignas(32) inline constexpr int8_t placements[3][32] = {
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
inline constexpr int32_t mask_from[16] = {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1};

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


}  // namespace tessel::wide::detail
