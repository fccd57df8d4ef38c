#include "tessel/core/wide_kernels.h"

#include "tessel/core/wide_common.h"

namespace tessel::wide {

using namespace detail;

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
