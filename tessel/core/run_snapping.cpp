#include "tessel/core/run_snapping.h"

#include "tessel/core/palette.h"
#include "tessel/core/pixel_lanes.h"
#include "tessel/core/wide_kernels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace tessel {

using namespace lanes_detail;

namespace {

// quant[v] times the weight of a channel in the cell index.
constexpr std::array<std::array<uint16_t, 256>, 3> weighted_quant = [] {
    std::array<std::array<uint16_t, 256>, 3> table{};
    for (int v = 0; v < 256; ++v) {
        table[0][v] = uint16_t(quant[v]);
        table[1][v] = uint16_t(quant[v] * 16);
        table[2][v] = uint16_t(quant[v] * 256);
    }
    return table;
}();

// Snapping pixel by pixel: for accumulators that leave the channel range.
void snap_each(const palette_map& map, pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3]) {
    // Channels that stay put add a fixed part to the cell index; the loop
    // only looks up the moving ones.
    const uint32_t* lut = map.entries.data() + palette_map::cells;
    int moving[3], count = 0;
    for (int c = 0; c < 3; ++c) {
        if (step[c])
            moving[count++] = c;
        else
            lut += weighted_quant[c][acc[c] >> 16 & 0xFF];
    }
    switch (count) {
        case 0: std::fill_n(out, n, *lut); return;
        case 1: {
            const uint16_t* q = weighted_quant[moving[0]].data();
            uint32_t a = acc[moving[0]];
            const uint32_t d = step[moving[0]];
            for (int i = 0; i < n; ++i, a += d) out[i] = lut[q[a >> 16 & 0xFF]];
            return;
        }
        case 2: {
            const uint16_t *q0 = weighted_quant[moving[0]].data(), *q1 = weighted_quant[moving[1]].data();
            uint32_t a0 = acc[moving[0]], a1 = acc[moving[1]];
            const uint32_t d0 = step[moving[0]], d1 = step[moving[1]];
            for (int i = 0; i < n; ++i, a0 += d0, a1 += d1) out[i] = lut[q0[a0 >> 16 & 0xFF] + q1[a1 >> 16 & 0xFF]];
            return;
        }
        default: {
            uint32_t r = acc[0], g = acc[1], b = acc[2];
            const uint32_t dr = step[0], dg = step[1], db = step[2];
            for (int i = 0; i < n; ++i, r += dr, g += dg, b += db)
                out[i] = lut[weighted_quant[0][r >> 16 & 0xFF] + weighted_quant[1][g >> 16 & 0xFF] +
                             weighted_quant[2][b >> 16 & 0xFF]];
            return;
        }
    }
}

// One moving channel of a run seen as the pixel indexes where its cell
// level changes. The level changes when the accumulator crosses a cell
// edge (17q + 9 going up, 17q - 8 going down, in channel units); the
// edges lie 17 << 16 apart, so the quotient and remainder of the distance
// to the next edge by the step advance without dividing again.
struct level_walk {
    static constexpr int64_t never = std::numeric_limits<int64_t>::max();

    int64_t next = never;  // first pixel of the next level
    uint32_t quot = 0, rem = 0;                     // distance to the next edge = quot x step + rem
    uint32_t step = 1, edge_quot = 0, edge_rem = 0;  // 17 << 16 = edge_quot x step + edge_rem
    int left = 0, delta = 0;  // levels still to pass, and what each adds to the cell index
    bool rising = false;

    // Accumulator a with cell level `first`, step d, the level `last` (not
    // `first`) that the run ends in, and weight w in the cell index; all
    // inside the channel range.
    void start(int32_t a, int32_t d, int first, int last, int w, run_snapper::division_memo& memo) {
        constexpr uint32_t edge = 17 << 16;
        rising = d > 0;
        step = uint32_t(rising ? d : -d);
        left = rising ? last - first : first - last;
        delta = rising ? w : -w;
        if (left > 1) memo.divide(edge, step, edge_quot, edge_rem);
        memo.divide(uint32_t(rising ? ((17 * first + 9) << 16) - a : a - ((17 * first - 8) << 16)), step, quot, rem);
        next = place(quot, rem);
    }
    // Rising: the first pixel at or past the edge; falling: the first one below it.
    int64_t place(uint32_t q, uint32_t r) const { return rising ? int64_t(q) + (r != 0) : int64_t(q) + 1; }

    // Passes the next edge if it lies at pixel i; answers the change of
    // the cell index. Written as selections: which channel changes next is
    // data, so a branch on it would often go the wrong way.
    int pass_at(int64_t i) {
        const bool hit = next == i;
        uint32_t q = quot + edge_quot, r = rem + edge_rem;
        const bool carry = r >= step;
        r -= carry ? step : 0;
        q += carry;
        const int64_t after = left > 1 ? place(q, r) : never;
        quot = hit ? q : quot;
        rem = hit ? r : rem;
        next = hit ? after : next;
        left -= hit;
        return hit ? delta : 0;
    }
};

// Pixels i..e-1 of a run of n take one colour. Sixteen pixels are stored
// at once, even past e, as long as they stay inside the run: the later
// stretches rewrite those, and most stretches are shorter, so a
// data-dependent branch per stretch is spared. Stretches must come in
// order.
inline void fill_stretch(pixel* out, int64_t i, int64_t e, int64_t n, pixel value) {
    if (i + 16 > n) {
        for (; i < e; ++i) out[i] = value;
        return;
    }
    const lanes v = lanes{} + value;
    auto store16 = [&](int64_t at) {
        store(out + at, v);
        store(out + at + 4, v);
        store(out + at + 8, v);
        store(out + at + 12, v);
    };
    store16(i);
    for (i += 16; i < e; i += 16) store16(i + 16 <= n ? i : n - 16);
}

// Stretches of a run whose `moving` walks give its level changes.
template <int moving>
void walk_stretches(const uint32_t* lut, pixel* out, int64_t n, int cell, level_walk (&walks)[3]) {
    int64_t i = 0;
    while (i < n) {
        int64_t e = n;
        for (int k = 0; k < moving; ++k) e = std::min(e, walks[k].next);
        fill_stretch(out, i, e, n, lut[cell]);
        i = e;
        for (int k = 0; k < moving; ++k) cell += walks[k].pass_at(i);
    }
}

// Snapping by stretches of equal cells: a run of a few hundred pixels
// crosses at most 15 cell edges per moving channel, so most pixels are
// written by plain stores of one looked-up colour. Needs every
// accumulator of the run inside the channel range, where the levels only
// move one way.
bool snap_stretches(const palette_map& map, pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3],
                    run_snapper::division_memo& memo) {
    constexpr int weights[3] = {1, 16, 256};
    const uint32_t* lut = map.entries.data() + palette_map::cells;
    level_walk walks[3];
    int moving = 0, cell = 0;
    for (int c = 0; c < 3; ++c) {
        const int64_t a = int32_t(acc[c]), d = int32_t(step[c]);
        const int64_t last = a + (n - 1) * d;
        if (a < 0 || a > 0xFFFFFF || last < 0 || last > 0xFFFFFF) return false;
        // Levels only move one way, so equal ends mean one level throughout.
        const int first_level = quant[a >> 16], last_level = quant[last >> 16];
        cell += first_level * weights[c];
        if (first_level != last_level)
            walks[moving++].start(int32_t(a), int32_t(d), first_level, last_level, weights[c], memo);
    }
    switch (moving) {
        case 0: fill(out, n, lut[cell]); break;
        case 1: walk_stretches<1>(lut, out, n, cell, walks); break;
        case 2: walk_stretches<2>(lut, out, n, cell, walks); break;
        default: walk_stretches<3>(lut, out, n, cell, walks); break;
    }
    return true;
}

}  // namespace

// Quotients by the steps of the moving channels. A strip has only a few
// distinct steps (the hue segments share theirs, an RGB field's rows all
// have the same), and a hardware division costs as much as filling a
// dozen pixels, so each step's reciprocal is kept and the quotient taken
// by a multiplication, corrected to the exact integer.
void run_snapper::division_memo::divide(uint32_t num, uint32_t den, uint32_t& quot, uint32_t& rem) {
    entry& e = entries[(den ^ den >> 3 ^ den >> 7) & 7];
    if (e.den != den) e = {den, 1.0 / den};
    // num < 2^25, so the product is within one of the true quotient.
    int64_t q = int64_t(num * e.inv);
    int64_t r = int64_t(num) - q * den;
    if (r < 0) {
        --q;
        r += den;
    } else if (r >= den) {
        ++q;
        r -= den;
    }
    quot = uint32_t(q);
    rem = uint32_t(r);
}

run_snapper::run_snapper(const palette_map& map)
    : map_(map),
      level_(vector_level_in_use()),
      lookup_minimum_(level_ == vector_level::avx2    ? 8
                      : level_ == vector_level::ssse3 ? 16
                                                      : std::numeric_limits<int>::max()) {
    std::fill_n(keys_, table_slots, -1);
}

void run_snapper::build_planes(int slot, int key, int channel, int base) {
    keys_[slot] = key;
    level_planes& planes = planes_[slot];
    const uint32_t* lut = map_.entries.data() + palette_map::cells + base;
    const int weight = 1 << 4 * channel;
    for (int level = 0; level < 16; ++level) planes.colours[level] = lut[level * weight];
    if (level_ != vector_level::ssse3) return;
    for (int level = 0; level < 16; ++level) {
        const pixel p = planes.colours[level];
        planes.blue[level] = uint8_t(p);
        planes.green[level] = uint8_t(p >> 8);
        planes.red[level] = uint8_t(p >> 16);
    }
}

void run_snapper::lookup(pixel* out, int n, int channel, int base, uint32_t a, uint32_t d, int slot) {
    const level_planes& planes = planes_of(channel, base, slot);
    if (level_ == vector_level::avx2)
        wide::lookup_levels(out, n, a, d, planes.colours);
    else
        lookup_levels(out, n, a, d, planes);
}

void run_snapper::snap(pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3]) {
    if (n >= lookup_minimum_) {
        // One moving channel inside the channel range: a lookup per pixel
        // in the table of its levels over the other two's cell.
        int moving = -1, count = 0, base = 0;
        for (int c = 0; c < 3; ++c) {
            if (step[c]) {
                moving = c;
                ++count;
            } else {
                base += quant[acc[c] >> 16 & 0xFF] << 4 * c;
            }
        }
        if (count == 1) {
            const int64_t a = int32_t(acc[moving]), last = a + int64_t(n - 1) * int32_t(step[moving]);
            if (a >= 0 && a <= 0xFFFFFF && last >= 0 && last <= 0xFFFFFF) {
                lookup(out, n, moving, base, acc[moving], step[moving]);
                return;
            }
        }
    }
    if (!snap_stretches(map_, out, n, acc, step, memo_)) snap_each(map_, out, n, acc, step);
}

}  // namespace tessel
