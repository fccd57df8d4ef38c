#include "tessel/core/run_emitting.h"

#include "tessel/core/pixel_lanes.h"
#include "tessel/core/wide_kernels.h"

#include <cstring>

namespace tessel {

using namespace lanes_detail;

namespace {

// The pixel of three accumulators: bits 16..23 of each.
inline pixel pack(uint32_t r, uint32_t g, uint32_t b) {
    return (r & 0xFF0000u) | (g >> 8 & 0xFF00u) | (b >> 16 & 0xFFu);
}

inline lanes pack(lanes r, lanes g, lanes b) { return (r & 0xFF0000u) | (g >> 8 & 0xFF00u) | (b >> 16 & 0xFFu); }

// n >= 4 pixels in which one channel moves and the others are the fixed
// bits. The channel is a template argument so that moving bits 16..23 of
// its accumulator into place is a shift by a constant (none for red).
template <int channel>
void emit_channel(pixel* out, int n, pixel fixed, uint32_t a, uint32_t d) {
    constexpr int down = 8 * channel;
    constexpr uint32_t mask = 0xFF0000u >> down;
    const lanes base = lanes{} + fixed;
    lanes v0 = series(a, d), v1 = v0 + 4 * d;
    const lanes s8 = lanes{} + 8 * d;
    int i = 0;
    for (; i + 8 <= n; i += 8, v0 += s8, v1 += s8) {
        store(out + i, base | (v0 >> down & mask));
        store(out + i + 4, base | (v1 >> down & mask));
    }
    if (i + 4 <= n) {
        store(out + i, base | (v0 >> down & mask));
        v0 = v1;
        i += 4;
    }
    if (i < n) store(out + n - 4, base | ((v0 - uint32_t(i - (n - 4)) * d) >> down & mask));
}

// n >= 4 pixels in which channels c1 and c2 move and the third one is
// the fixed bits (a HSB hue field's rows).
template <int c1, int c2>
void emit_pair(pixel* out, int n, pixel fixed, const uint32_t (&acc)[3], const uint32_t (&step)[3]) {
    constexpr int down1 = 8 * c1, down2 = 8 * c2;
    constexpr uint32_t mask1 = 0xFF0000u >> down1, mask2 = 0xFF0000u >> down2;
    const lanes base = lanes{} + fixed;
    const uint32_t d1 = step[c1], d2 = step[c2];
    lanes v1 = series(acc[c1], d1), v2 = series(acc[c2], d2);
    const lanes s1 = lanes{} + 4 * d1, s2 = lanes{} + 4 * d2;
    int i = 0;
    for (; i + 4 <= n; i += 4, v1 += s1, v2 += s2) store(out + i, base | (v1 >> down1 & mask1) | (v2 >> down2 & mask2));
    if (i < n) {
        const uint32_t back = uint32_t(i - (n - 4));
        v1 -= back * d1;
        v2 -= back * d2;
        store(out + n - 4, base | (v1 >> down1 & mask1) | (v2 >> down2 & mask2));
    }
}

}  // namespace

void emit_one(pixel* out, int n, pixel fixed, uint32_t a, uint32_t d, int channel, bool wide) {
    if (wide && n >= 8) {
        wide::emit_channel(out, n, a, d, channel, fixed);
        return;
    }
    switch (channel) {
        case 0: emit_channel<0>(out, n, fixed, a, d); break;
        case 1: emit_channel<1>(out, n, fixed, a, d); break;
        default: emit_channel<2>(out, n, fixed, a, d); break;
    }
}

void emit(pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3], bool wide) {
    // Channels that stay put are packed once; a hue segment or an RGB
    // field row moves a single channel.
    pixel fixed = 0;
    int moving = -1, count = 0;
    for (int c = 0; c < 3; ++c) {
        if (step[c] == 0)
            fixed |= (acc[c] >> 16 & 0xFFu) << (16 - 8 * c);
        else {
            moving = c;
            ++count;
        }
    }
    if (count == 0) {
        fill(out, n, fixed);
        return;
    }
    if (count == 1 && n >= 4) {
        emit_one(out, n, fixed, acc[moving], step[moving], moving, wide);
        return;
    }
    if (wide && n >= 8) {
        wide::emit_channels(out, n, acc, step);
        return;
    }
    if (count == 2 && n >= 4) {
        // The two moving channels, the first one lower: (0, 1), (0, 2) or (1, 2).
        const int first = step[0] ? 0 : 1, second = step[2] ? 2 : 1;
        switch (first + second) {
            case 1: emit_pair<0, 1>(out, n, fixed, acc, step); break;
            case 2: emit_pair<0, 2>(out, n, fixed, acc, step); break;
            default: emit_pair<1, 2>(out, n, fixed, acc, step); break;
        }
        return;
    }
    uint32_t r = acc[0], g = acc[1], b = acc[2];
    const uint32_t dr = step[0], dg = step[1], db = step[2];
    if (n < 4) {
        for (int i = 0; i < n; ++i, r += dr, g += dg, b += db) out[i] = pack(r, g, b);
        return;
    }
    lanes vr = series(r, dr), vg = series(g, dg), vb = series(b, db);
    const lanes sr = lanes{} + 4 * dr, sg = lanes{} + 4 * dg, sb = lanes{} + 4 * db;
    int i = 0;
    for (; i + 4 <= n; i += 4, vr += sr, vg += sg, vb += sb) store(out + i, pack(vr, vg, vb));
    if (i < n) {
        // The last four pixels again, overlapping: cheaper than a scalar tail.
        const uint32_t back = uint32_t(i - (n - 4));
        store(out + n - 4, pack(vr - back * dr, vg - back * dg, vb - back * db));
    }
}

// out[i] = in[i] | bits for n pixels.
void or_copy(pixel* out, const pixel* in, int n, pixel bits, bool wide) {
    if (wide && n >= 8) {
        wide::or_copy(out, in, n, bits);
        return;
    }
    int i = 0;
    if (n >= 4) {
        const lanes b = lanes{} + bits;
        for (; i + 4 <= n; i += 4) {
            lanes v;
            std::memcpy(&v, in + i, sizeof v);
            store(out + i, v | b);
        }
    }
    for (; i < n; ++i) out[i] = in[i] | bits;
}

}  // namespace tessel
