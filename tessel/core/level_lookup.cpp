#include "tessel/core/level_lookup.h"

#include "tessel/core/palette.h"

#include <emmintrin.h>
#include <tmmintrin.h>

namespace tessel {

namespace {

// The level (v + 8) / 17 of a channel value v as a multiply-high by 3856,
// which a 16-bit vector lane can do: exact for every channel value.
constexpr int level_multiplier = 3856;
constexpr bool multiplier_is_exact = [] {
    for (int v = 0; v < 256; ++v)
        if ((v + 8) * level_multiplier >> 16 != quant[v]) return false;
    return true;
}();
static_assert(multiplier_is_exact);

// Sixteen pixels from four lanes of biased accumulators (a + 8 << 16).
__attribute__((target("ssse3"))) inline void lookup16(pixel* out, __m128i v0, __m128i v1, __m128i v2, __m128i v3,
                                                        __m128i blue, __m128i green, __m128i red) {
    // v + 8 (at most 263) in the high half of each lane: shifted down and
    // packed to 16-bit lanes, a multiply-high by the multiplier gives the
    // level.
    const __m128i multiplier = _mm_set1_epi16(level_multiplier);
    const __m128i w0 = _mm_packs_epi32(_mm_srli_epi32(v0, 16), _mm_srli_epi32(v1, 16));
    const __m128i w1 = _mm_packs_epi32(_mm_srli_epi32(v2, 16), _mm_srli_epi32(v3, 16));
    const __m128i levels = _mm_packus_epi16(_mm_mulhi_epu16(w0, multiplier), _mm_mulhi_epu16(w1, multiplier));
    const __m128i b = _mm_shuffle_epi8(blue, levels), g = _mm_shuffle_epi8(green, levels);
    const __m128i r = _mm_shuffle_epi8(red, levels), zero = _mm_setzero_si128();
    const __m128i bg_low = _mm_unpacklo_epi8(b, g), bg_high = _mm_unpackhi_epi8(b, g);
    const __m128i r_low = _mm_unpacklo_epi8(r, zero), r_high = _mm_unpackhi_epi8(r, zero);
    auto at = [out](int i) { return reinterpret_cast<__m128i*>(out + i); };
    _mm_storeu_si128(at(0), _mm_unpacklo_epi16(bg_low, r_low));
    _mm_storeu_si128(at(4), _mm_unpackhi_epi16(bg_low, r_low));
    _mm_storeu_si128(at(8), _mm_unpacklo_epi16(bg_high, r_high));
    _mm_storeu_si128(at(12), _mm_unpackhi_epi16(bg_high, r_high));
}

}  // namespace

__attribute__((target("ssse3"))) void lookup_levels(pixel* out, int n, uint32_t a, uint32_t d,
                                                    const level_planes& planes) {
    const __m128i blue = _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes.blue));
    const __m128i green = _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes.green));
    const __m128i red = _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes.red));
    const uint32_t biased = a + (8u << 16);
    const __m128i step4 = _mm_set1_epi32(int(4 * d)), step16 = _mm_set1_epi32(int(16 * d));
    __m128i v0 = _mm_setr_epi32(int(biased), int(biased + d), int(biased + 2 * d), int(biased + 3 * d));
    __m128i v1 = _mm_add_epi32(v0, step4), v2 = _mm_add_epi32(v1, step4), v3 = _mm_add_epi32(v2, step4);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        lookup16(out + i, v0, v1, v2, v3, blue, green, red);
        v0 = _mm_add_epi32(v0, step16);
        v1 = _mm_add_epi32(v1, step16);
        v2 = _mm_add_epi32(v2, step16);
        v3 = _mm_add_epi32(v3, step16);
    }
    if (i < n) {
        // The last sixteen pixels again, overlapping what is written.
        const __m128i back = _mm_set1_epi32(int(uint32_t(i - (n - 16)) * d));
        v0 = _mm_sub_epi32(v0, back);
        v1 = _mm_add_epi32(v0, step4);
        v2 = _mm_add_epi32(v1, step4);
        v3 = _mm_add_epi32(v2, step4);
        lookup16(out + n - 16, v0, v1, v2, v3, blue, green, red);
    }
}

}  // namespace tessel
