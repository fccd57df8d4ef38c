#include "tessel/core/run_rendering.h"

#include "tessel/core/palette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace tessel::plans {

namespace {

// quant[v] times each channel's weight in the palette map's cell index.
constexpr std::array<std::array<uint16_t, 256>, 3> weighted_quant = [] {
    std::array<std::array<uint16_t, 256>, 3> table{};
    for (int v = 0; v < 256; ++v)
        for (int c = 0; c < 3; ++c) table[c][v] = uint16_t(quant[v] << 4 * c);
    return table;
}();

// Accumulators run in unsigned arithmetic: the same bits as the signed
// sums, without overflow being undefined for extreme inputs.
void emit(pixel* out, int n, uint32_t r, uint32_t g, uint32_t b, const uint32_t (&d)[3]) {
    for (int i = 0; i < n; ++i, r += d[0], g += d[1], b += d[2])
        out[i] = (r & 0xFF0000u) | (g >> 8 & 0xFF00u) | (b >> 16 & 0xFFu);
}

// Snapping pixel by pixel.
void snap_each(const uint32_t* colours, pixel* out, int n, uint32_t r, uint32_t g, uint32_t b, const uint32_t (&d)[3]) {
    const auto &qr = weighted_quant[0], &qg = weighted_quant[1], &qb = weighted_quant[2];
    for (int i = 0; i < n; ++i, r += d[0], g += d[1], b += d[2])
        out[i] = colours[qr[r >> 16 & 0xFF] + qg[g >> 16 & 0xFF] + qb[b >> 16 & 0xFF]];
}

// One channel of a run: accumulator a + i x d at pixel i, all inside the
// channel range, where its cell level only moves one way.
struct channel_run {
    int64_t a, d;
    int level(int64_t i) const { return quant[(a + i * d) >> 16]; }
    // The first pixel after i whose level differs from that of pixel i:
    // where the accumulator crosses the cell's upper edge 17q + 9 or
    // its lower edge 17q - 8 (channel units).
    int64_t change_after(int64_t i) const {
        const int64_t q = level(i);
        if (d > 0) return ((17 * q + 9) * 65536 - a + d - 1) / d;
        if (d < 0) return (a - (17 * q - 8) * 65536) / -d + 1;
        return std::numeric_limits<int64_t>::max();
    }
};

// Snapping by stretches of one palette cell: a run crosses at most 15
// cell edges per channel, so most pixels are plain stores of a colour
// looked up once. Needs every accumulator inside the channel range.
bool snap_stretches(const uint32_t* colours, pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&d)[3]) {
    channel_run channels[3];
    for (int c = 0; c < 3; ++c) {
        channels[c] = {int32_t(acc[c]), int32_t(d[c])};
        const int64_t last = channels[c].a + (n - 1) * channels[c].d;
        if (channels[c].a < 0 || channels[c].a > 0xFFFFFF || last < 0 || last > 0xFFFFFF) return false;
    }
    int64_t next[3];
    for (int c = 0; c < 3; ++c) next[c] = channels[c].change_after(0);
    for (int64_t i = 0;;) {
        const int64_t end = std::min<int64_t>({next[0], next[1], next[2], n});
        std::fill(out + i, out + end, colours[channels[0].level(i) + 16 * channels[1].level(i) + 256 * channels[2].level(i)]);
        if (end == n) return true;
        i = end;
        for (int c = 0; c < 3; ++c)
            if (next[c] == i) next[c] = channels[c].change_after(i);
    }
}

}  // namespace

void render_run(const int32_t (&start)[3], const int32_t (&step)[3], pixel* out, int begin, int end,
                const palette_map* map) {
    uint32_t acc[3], d[3];
    for (int c = 0; c < 3; ++c) {
        d[c] = uint32_t(step[c]);
        acc[c] = uint32_t(start[c]) + uint32_t(begin) * d[c];
    }
    const int n = end - begin;
    if (map) {
        const uint32_t* colours = map->entries.data() + palette_map::cells;
        if (!snap_stretches(colours, out, n, acc, d)) snap_each(colours, out, n, acc[0], acc[1], acc[2], d);
    } else
        emit(out, n, acc[0], acc[1], acc[2], d);
}

void render(const strip_plan& plan, pixel* out, int begin, int end, const palette_map* map) {
    int offset = 0;
    for (int k = 0; k < plan.size && offset < end; ++k) {
        const run& r = plan.runs[k];
        const int lo = std::max(begin, offset), hi = std::min(end, offset + r.length);
        if (lo < hi) render_run(r.start, r.step, out + (lo - begin), lo - offset, hi - offset, map);
        offset += r.length;
    }
}

}  // namespace tessel::plans
