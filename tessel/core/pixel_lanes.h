// Four pixels at a time in the compilers' generic vectors (GCC and clang,
// SSE2 on both Windows targets): a field is refilled on every mouse move.
// Internal to the strip renderers.
#pragma once
#include "tessel/core/color_model.h"

#include <cstdint>
#include <cstring>

namespace tessel::lanes_detail {

typedef uint32_t lanes __attribute__((vector_size(16)));

inline void store(pixel* at, lanes p) { std::memcpy(at, &p, sizeof p); }

// n pixels of one colour, four at a time where they fit.
inline void fill(pixel* out, int n, pixel value) {
    if (n < 4) {
        for (int i = 0; i < n; ++i) out[i] = value;
        return;
    }
    const lanes v = lanes{} + value;
    int i = 0;
    for (; i + 4 <= n; i += 4) store(out + i, v);
    if (i < n) store(out + n - 4, v);
}

inline lanes series(uint32_t a, uint32_t d) { return lanes{a, a + d, a + 2 * d, a + 3 * d}; }

}  // namespace tessel::lanes_detail
