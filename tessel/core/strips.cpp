#include "tessel/core/strips.h"

#include "tessel/core/palette.h"
#include "tessel/tessel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tessel {

namespace {

// A stretch of a strip in which every channel moves linearly: pixel i of
// the run has start + i x step in each 16.16 accumulator (red, green, blue).
struct run {
    int length;
    int32_t start[3];
    int32_t step[3];
};

// Every strip is at most six such runs; the renderer below turns them into
// pixels, so all generators share one inner loop.
struct strip_plan {
    run runs[6];
    int size = 0;
    void add(int length, const int32_t (&start)[3], const int32_t (&step)[3]) {
        if (length <= 0) return;
        runs[size++] = {length, {start[0], start[1], start[2]}, {step[0], step[1], step[2]}};
    }
};

// floor(x + 0.5) for the non-negative products here, where truncation is
// the same and needs no library call.
int32_t round_half_up(double x) { return int32_t(x + 0.5); }
int32_t to_fixed(double x) { return round_half_up(x * 16711680.0); }

// Out-of-range inputs render as the nearest valid ones, NaN as 0.
double clamp_fraction(double x) { return x >= 0.0 ? (x <= 1.0 ? x : 1.0) : 0.0; }
double wrap_hue(double h) {
    if (h >= 0.0 && h < 360.0) return h;
    h = std::fmod(h, 360.0);
    if (h < 0.0) h += 360.0;
    return h >= 0.0 && h < 360.0 ? h : 0.0;
}

// Sector and fractional part of a hue, as hsv_to_rgb takes them.
void hue_sector(double h, int& sector, double& f) {
    double whole;
    f = std::modf(h * sixtieth, &whole);
    sector = int(whole);
    if (sector > 5) {  // a hue a hair below 360 rounding up to 6 sectors
        sector = 0;
        f = 0.0;
    }
}

// The roles of red, green and blue in each sector, as hsv_to_rgb has them.
enum role { role_v, role_p, role_q, role_t };
constexpr role sector_roles[6][3] = {
    {role_v, role_t, role_p}, {role_q, role_v, role_p}, {role_p, role_v, role_t},
    {role_p, role_q, role_v}, {role_t, role_p, role_v}, {role_v, role_p, role_q},
};

// Channel shapes of the six hue segments.
enum shape { at_hi, at_lo, rising, falling };
constexpr shape hue_segments[6][3] = {
    {at_hi, rising, at_lo}, {falling, at_hi, at_lo}, {at_lo, at_hi, rising},
    {at_lo, falling, at_hi}, {rising, at_lo, at_hi}, {at_hi, at_lo, falling},
};

// The six segments of a hue strip of at least 6 pixels: their first
// pixels and lengths depend on the count only, so the rows of a field
// share them.
struct hue_layout {
    int from[6], length[6];
};

hue_layout layout_of(int count) {
    hue_layout layout;
    const double seg = count * 0.16666666666666666;
    int from = 0;
    for (int k = 1; k <= 6; ++k) {
        const int to = k < 6 ? std::min(count, int(k * seg)) : count;
        layout.from[k - 1] = from;
        layout.length[k - 1] = to - from;
        from = to;
    }
    return layout;
}

// The ramp step of a segment: (hi - lo) / n. Segments come in at most two
// lengths, so a strip divides once per length. Truncation toward zero
// makes the falling step the rising one negated.
struct segment_steps {
    int32_t span;
    int lengths[2] = {0, 0};
    int32_t ups[2] = {0, 0};
    explicit segment_steps(int32_t hi, int32_t lo) : span(hi - lo) {}
    int32_t up(int n) {
        if (n == lengths[0]) return ups[0];
        if (n == lengths[1]) return ups[1];
        lengths[1] = lengths[0];
        ups[1] = ups[0];
        lengths[0] = n;
        ups[0] = span / n;
        return ups[0];
    }
};

strip_plan plan_hue(int count, int32_t hi, int32_t lo) {
    strip_plan plan;
    if (count <= 0) return plan;
    segment_steps steps(hi, lo);
    auto segment = [&](int k, int n) {
        const int32_t up = steps.up(n);
        int32_t start[3], step[3];
        for (int c = 0; c < 3; ++c) {
            const shape s = hue_segments[k][c];
            start[c] = s == at_hi || s == falling ? hi : lo;
            step[c] = s == rising ? up : s == falling ? -up : 0;
        }
        plan.add(n, start, step);
    };
    if (count < 6) {
        for (int i = 0; i < count; ++i) segment(i * 6 / count, 1);
        return plan;
    }
    const hue_layout layout = layout_of(count);
    for (int k = 0; k < 6; ++k) segment(k, layout.length[k]);
    return plan;
}

strip_plan plan_rgb(int count, colorref from, colorref to) {
    strip_plan plan;
    if (count <= 0) return plan;
    const int32_t start[3] = {red_of(from) * 65536, green_of(from) * 65536, blue_of(from) * 65536};
    const int32_t end[3] = {red_of(to) * 65536, green_of(to) * 65536, blue_of(to) * 65536};
    int32_t step[3] = {0, 0, 0};
    if (count >= 2)
        for (int c = 0; c < 3; ++c) {
            step[c] = (end[c] - start[c]) / (count - 1);
            if (step[c] > 0) ++step[c];  // lets the last pixel reach `to` despite truncation
        }
    plan.add(count, start, step);
    return plan;
}

// The two levels of a hue strip, in fixed point.
void hsb_hue_levels(double s, double v, int32_t& hi, int32_t& lo) {
    s = clamp_fraction(s);
    v = clamp_fraction(v);
    hi = to_fixed(v);
    lo = round_half_up((1.0 - s) * hi);
}
void hsl_hue_levels(double l, double s, int32_t& hi, int32_t& lo) {
    l = clamp_fraction(l);
    s = clamp_fraction(s);
    const double m2 = l <= 0.5 ? l * (1.0 + s) : (s + l) - l * s;
    hi = to_fixed(m2);
    lo = to_fixed(2.0 * l - m2);
}

strip_plan plan_hsb_hue(int count, double s, double v) {
    int32_t hi, lo;
    hsb_hue_levels(s, v, hi, lo);
    return plan_hue(count, hi, lo);
}

strip_plan plan_hsl_hue(int count, double l, double s) {
    int32_t hi, lo;
    hsl_hue_levels(l, s, hi, lo);
    return plan_hue(count, hi, lo);
}

strip_plan plan_hsb_saturation(int count, double h, double v) {
    strip_plan plan;
    if (count <= 0) return plan;
    const int32_t value = to_fixed(clamp_fraction(v));
    int sector;
    double f;
    hue_sector(wrap_hue(h), sector, f);
    const int32_t steps[4] = {
        0,
        -(value / count),
        int32_t((1.0 - f) * value - value) / count,
        int32_t(f * value - value) / count,
    };
    const int32_t start[3] = {value, value, value};
    int32_t step[3];
    for (int c = 0; c < 3; ++c) step[c] = steps[sector_roles[sector][c]];
    plan.add(count, start, step);
    return plan;
}

strip_plan plan_hsb_value(int count, double h, double s) {
    strip_plan plan;
    if (count <= 0) return plan;
    s = clamp_fraction(s);
    int sector;
    double f;
    hue_sector(wrap_hue(h), sector, f);
    const int32_t steps[4] = {
        full_scale / count,
        int32_t((1.0 - s) * 16711680.0) / count,
        int32_t((1.0 - s * f) * 16711680.0) / count,
        int32_t((1.0 - s * (1.0 - f)) * 16711680.0) / count,
    };
    const int32_t start[3] = {0, 0, 0};
    int32_t step[3];
    for (int c = 0; c < 3; ++c) step[c] = steps[sector_roles[sector][c]];
    plan.add(count, start, step);
    return plan;
}

// The three channel targets of a hue between m1 and m2, in fixed point.
void hue_targets(double h, double m1, double m2, double (&target)[3]) {
    target[0] = hue_ramp(m1, m2, h + 120.0);
    target[1] = hue_ramp(m1, m2, h);
    target[2] = hue_ramp(m1, m2, h - 120.0);
}

strip_plan plan_hsl_lightness(int count, double h, double s) {
    strip_plan plan;
    if (count <= 0) return plan;
    h = wrap_hue(h);
    s = clamp_fraction(s);
    const int32_t m1 = to_fixed(0.5 - s * 0.5), m2 = to_fixed(s * 0.5 + 0.5);
    double target[3];
    hue_targets(h, m1, m2, target);
    // Black up to the full colour, then on to white; the second half starts
    // where the first one's accumulators ended.
    const int len1 = count / 2, len2 = count - len1;
    int32_t acc[3] = {0, 0, 0}, step[3];
    if (len1 > 0) {
        for (int c = 0; c < 3; ++c) step[c] = int32_t(target[c] - acc[c]) / len1;
        plan.add(len1, acc, step);
        for (int c = 0; c < 3; ++c) acc[c] += len1 * step[c];
    }
    for (int c = 0; c < 3; ++c) step[c] = int32_t(full_scale - acc[c]) / len2;
    plan.add(len2, acc, step);
    return plan;
}

strip_plan plan_hsl_saturation(int count, double h, double l) {
    strip_plan plan;
    if (count <= 0) return plan;
    h = wrap_hue(h);
    l = clamp_fraction(l);
    const int32_t grey = to_fixed(l);
    int32_t m1, m2;
    if (l <= 0.5) {
        m1 = 0;
        m2 = round_half_up(l * 33423360.0);
    } else {
        m1 = to_fixed(2.0 * l - 1.0);
        m2 = full_scale;
    }
    double target[3];
    hue_targets(h, m1, m2, target);
    const int32_t start[3] = {grey, grey, grey};
    int32_t step[3];
    for (int c = 0; c < 3; ++c) step[c] = int32_t(target[c] - grey) / count;
    plan.add(count, start, step);
    return plan;
}

// The pixel of three accumulators: bits 16..23 of each.
inline pixel pack(uint32_t r, uint32_t g, uint32_t b) {
    return (r & 0xFF0000u) | (g >> 8 & 0xFF00u) | (b >> 16 & 0xFFu);
}

// Four pixels at a time in the compilers' generic vectors (GCC and clang,
// SSE2 on both Windows targets): a field is refilled on every mouse move.
typedef uint32_t lanes __attribute__((vector_size(16)));

inline lanes pack(lanes r, lanes g, lanes b) { return (r & 0xFF0000u) | (g >> 8 & 0xFF00u) | (b >> 16 & 0xFFu); }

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

// n >= 4 pixels in which one channel (at bit `shift`) moves and the
// others are the fixed bits.
void emit_one(pixel* out, int n, pixel fixed, uint32_t a, uint32_t d, int shift) {
    // Bits 16..23 of the accumulator moved to the channel's place in one
    // shift and one mask; eight pixels per round.
    const int down = 16 - shift;
    const lanes base = lanes{} + fixed, mask = lanes{} + (0xFFu << shift);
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

void emit(pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3]) {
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
        emit_one(out, n, fixed, acc[moving], step[moving], 16 - 8 * moving);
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

// Quotients by the steps of the moving channels. A strip has only a few
// distinct steps (the hue segments share theirs, an RGB field's rows all
// have the same), and a hardware division costs as much as filling a
// dozen pixels, so each step's reciprocal is kept and the quotient taken
// by a multiplication, corrected to the exact integer.
struct division_memo {
    struct entry { uint32_t den = 0; double inv = 0.0; };
    entry entries[8];
    void divide(uint32_t num, uint32_t den, uint32_t& quot, uint32_t& rem) {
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
};

// One moving channel of a run seen as the pixel indexes where its cell
// level changes. The level changes when the accumulator crosses a cell
// edge (17q + 9 going up, 17q - 8 going down, in channel units); the
// edges lie 17 << 16 apart, so the quotient and remainder of the distance
// to the next edge by the step advance without dividing again.
struct level_walk {
    int level, last_level, delta, weight;
    uint32_t step, edge_quot, edge_rem;  // 17 << 16 = edge_quot x step + edge_rem
    uint32_t quot, rem;                  // distance to the next edge = quot x step + rem
    int64_t next;                        // first pixel of the next level

    static constexpr uint32_t edge = 17 << 16;
    static constexpr int64_t never = std::numeric_limits<int64_t>::max();

    // Accumulator a with cell level `first`, step d, and the level `last`
    // (not `first`) that the run ends in; all inside the channel range.
    void start(int32_t a, int32_t d, int first, int last, int w, division_memo& memo) {
        weight = w;
        level = first;
        last_level = last;
        delta = d > 0 ? 1 : -1;
        step = uint32_t(d > 0 ? d : -d);
        if (last - first != delta) memo.divide(edge, step, edge_quot, edge_rem);  // more than one edge ahead
        const uint32_t distance = uint32_t(delta > 0 ? ((17 * level + 9) << 16) - a : a - ((17 * level - 8) << 16));
        memo.divide(distance, step, quot, rem);
        place();
    }
    // Rising: the first pixel at or past the edge; falling: the first one below it.
    void place() { next = delta > 0 ? int64_t(quot) + (rem != 0) : int64_t(quot) + 1; }
    // Moves to the next level; answers the change of the cell index.
    int advance() {
        level += delta;
        if (level == last_level) {
            next = never;
        } else {
            quot += edge_quot;
            rem += edge_rem;
            if (rem >= step) {
                rem -= step;
                ++quot;
            }
            place();
        }
        return delta * weight;
    }
};

// Pixels i..e-1 of a run of n take one colour. Where eight pixels fit
// before the run's end they are stored at once, even past e: the next
// stretches rewrite those, and most stretches are short, so this spares
// a data-dependent branch per stretch.
inline void fill_stretch(pixel* out, int64_t i, int64_t e, int64_t n, pixel value) {
    if (i + 8 > n) {
        for (; i < e; ++i) out[i] = value;
        return;
    }
    const lanes v = lanes{} + value;
    store(out + i, v);
    store(out + i + 4, v);
    if (e - i > 8) {
        for (i += 8; i + 4 <= e; i += 4) store(out + i, v);
        store(out + e - 4, v);
    }
}

// Snapping by stretches of equal cells: a run of a few hundred pixels
// crosses at most 15 cell edges per moving channel, so most pixels are
// written by plain stores of one looked-up colour. Needs every
// accumulator of the run inside the channel range, where the levels only
// move one way.
bool snap_stretches(const palette_map& map, pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3],
                    division_memo& memo) {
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
    if (moving == 0) {
        fill(out, n, lut[cell]);
        return true;
    }
    int64_t i = 0;
    if (moving == 1) {
        level_walk& w = walks[0];
        while (i < n) {
            const int64_t e = std::min<int64_t>(w.next, n);
            fill_stretch(out, i, e, n, lut[cell]);
            i = e;
            while (w.next == i) cell += w.advance();
        }
        return true;
    }
    while (i < n) {
        int64_t e = n;
        for (int k = 0; k < moving; ++k) e = std::min(e, walks[k].next);
        fill_stretch(out, i, e, n, lut[cell]);
        i = e;
        for (int k = 0; k < moving; ++k)
            while (walks[k].next == i) cell += walks[k].advance();
    }
    return true;
}

void emit_snapped(const palette_map& map, pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3],
                  division_memo& memo) {
    if (!snap_stretches(map, out, n, acc, step, memo)) snap_each(map, out, n, acc, step);
}

// Writes pixels begin..end-1 of the planned strip to out[0..end-begin-1].
// Accumulators run in unsigned arithmetic: the same bits as the signed
// sums, without overflow being undefined for extreme inputs.
void render(const strip_plan& plan, pixel* out, int begin, int end, const palette_map* map, division_memo& memo) {
    int offset = 0;
    for (int k = 0; k < plan.size && offset < end; ++k) {
        const run& r = plan.runs[k];
        const int lo = std::max(begin, offset), hi = std::min(end, offset + r.length);
        if (lo < hi) {
            const uint32_t skip = uint32_t(lo - offset);
            uint32_t acc[3], step[3];
            for (int c = 0; c < 3; ++c) {
                step[c] = uint32_t(r.step[c]);
                acc[c] = uint32_t(r.start[c]) + skip * step[c];
            }
            pixel* at = out + (lo - begin);
            if (map)
                emit_snapped(*map, at, hi - lo, acc, step, memo);
            else
                emit(at, hi - lo, acc, step);
        }
        offset += r.length;
    }
}

void render_all(const strip_plan& plan, pixel* out, int count, const palette_map* map) {
    division_memo memo;
    if (count > 0) render(plan, out, 0, count, map, memo);
}

// A field row in a mode whose rows are hue strips (at least 6 pixels):
// the same pixels as plan_hue and render give, without building a plan,
// since the segments are the same for every row.
void render_hue_row(const hue_layout& layout, int32_t hi, int32_t lo, pixel* out, int begin, int end,
                    const palette_map* map, division_memo& memo) {
    segment_steps steps(hi, lo);
    const uint32_t level[2] = {uint32_t(hi) >> 16 & 0xFF, uint32_t(lo) >> 16 & 0xFF};
    for (int k = 0; k < 6; ++k) {
        const int from = layout.from[k], n = layout.length[k];
        const int first = std::max(begin, from), last = std::min(end, from + n);
        if (first >= last) continue;
        const int32_t up = steps.up(n);
        pixel fixed = 0;
        int moving = 0;
        uint32_t a = 0, d = 0;
        for (int c = 0; c < 3; ++c) {
            const shape s = hue_segments[k][c];
            if (s == at_hi || s == at_lo) {
                fixed |= level[s == at_lo] << (16 - 8 * c);
            } else {
                moving = c;
                d = uint32_t(s == rising ? up : -up);
                a = uint32_t(s == rising ? lo : hi) + uint32_t(first - from) * d;
            }
        }
        pixel* at = out + (first - begin);
        const int count = last - first;
        if (map || count < 4 || d == 0) {
            uint32_t acc[3], step[3] = {0, 0, 0};
            for (int c = 0; c < 3; ++c) acc[c] = (fixed >> (16 - 8 * c) & 0xFF) << 16;
            acc[moving] = a;
            step[moving] = d;
            if (map)
                emit_snapped(*map, at, count, acc, step, memo);
            else
                emit(at, count, acc, step);
        } else {
            emit_one(at, count, fixed, a, d, 16 - 8 * moving);
        }
    }
}

// The row strip of an HSB or HSL field mode at row fraction r.
strip_plan field_row(int mode, int z, double r, int cols) {
    switch (mode) {
        case MODE_HUE: return plan_hsb_saturation(cols, z * tenth, r);
        case MODE_SATURATION: return plan_hsb_hue(cols, z * thousandth, r);
        case MODE_BRIGHTNESS: return plan_hsb_hue(cols, r, z * thousandth);
        case MODE_HSL_HUE: return plan_hsl_saturation(cols, z * tenth, r);
        case MODE_LIGHTNESS: return plan_hsl_hue(cols, z * thousandth, r);
        default: return plan_hsl_hue(cols, r, z * thousandth);
    }
}

// Corner colours of an RGB field: bottom-left, bottom-right, top-left,
// top-right, with the slider channel at z.
void rgb_corners(int mode, int z, colorref (&corner)[4]) {
    int r = 0, g = 0, b = 0;  // which channel runs along x and which along y
    int *slider, *across, *up;
    switch (mode) {
        case MODE_RED: slider = &r; across = &b; up = &g; break;
        case MODE_GREEN: slider = &g; across = &b; up = &r; break;
        default: slider = &b; across = &r; up = &g; break;
    }
    for (int k = 0; k < 4; ++k) {
        *slider = z;
        *across = k & 1 ? 255 : 0;
        *up = k & 2 ? 255 : 0;
        corner[k] = make_colorref(r, g, b);
    }
}

void channels_fixed(colorref c, int64_t (&out)[3]) {
    out[0] = int64_t(red_of(c)) * 65536;
    out[1] = int64_t(green_of(c)) * 65536;
    out[2] = int64_t(blue_of(c)) * 65536;
}

}  // namespace

void rgb_strip(pixel* out, int count, colorref from, colorref to, const palette_map* map) {
    render_all(plan_rgb(count, from, to), out, count, map);
}
void hsb_hue_strip(pixel* out, int count, double s, double v, const palette_map* map) {
    render_all(plan_hsb_hue(count, s, v), out, count, map);
}
void hsb_saturation_strip(pixel* out, int count, double h, double v, const palette_map* map) {
    render_all(plan_hsb_saturation(count, h, v), out, count, map);
}
void hsb_value_strip(pixel* out, int count, double h, double s, const palette_map* map) {
    render_all(plan_hsb_value(count, h, s), out, count, map);
}
void hsl_hue_strip(pixel* out, int count, double l, double s, const palette_map* map) {
    render_all(plan_hsl_hue(count, l, s), out, count, map);
}
void hsl_lightness_strip(pixel* out, int count, double h, double s, const palette_map* map) {
    render_all(plan_hsl_lightness(count, h, s), out, count, map);
}
void hsl_saturation_strip(pixel* out, int count, double h, double l, const palette_map* map) {
    render_all(plan_hsl_saturation(count, h, l), out, count, map);
}

bool slider_strip(pixel* out, int count, int mode, int o0, int o1, const palette_map* map) {
    const int a = o0 & 0xFF, b = o1 & 0xFF;
    switch (mode) {
        case MODE_RED: rgb_strip(out, count, make_colorref(0, a, b), make_colorref(255, a, b), map); return true;
        case MODE_GREEN: rgb_strip(out, count, make_colorref(a, 0, b), make_colorref(a, 255, b), map); return true;
        case MODE_BLUE: rgb_strip(out, count, make_colorref(a, b, 0), make_colorref(a, b, 255), map); return true;
        case MODE_HUE: hsb_hue_strip(out, count, o0 * thousandth, o1 * thousandth, map); return true;
        case MODE_SATURATION: hsb_saturation_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        case MODE_BRIGHTNESS: hsb_value_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        case MODE_HSL_HUE: hsl_hue_strip(out, count, o0 * thousandth, o1 * thousandth, map); return true;
        case MODE_LIGHTNESS: hsl_lightness_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        case MODE_HSL_SATURATION: hsl_saturation_strip(out, count, o0 * tenth, o1 * thousandth, map); return true;
        default: return false;
    }
}

void fill_field(int mode, int z, const field_rect& field, const pixel_view& view, const palette_map* map) {
    const int family = family_of(mode);
    if (family < 0) return;
    const int64_t cols = int64_t(field.right) - field.left + 1, rows = int64_t(field.bottom) - field.top + 1;
    constexpr int64_t int_max = std::numeric_limits<int>::max();
    if (cols <= 0 || rows <= 0 || cols > int_max || rows > int_max) return;

    // The part of the field inside the view, as columns and rows counted
    // from the field's left column and bottom row.
    const int64_t x0 = std::max<int64_t>(field.left, 0), x1 = std::min<int64_t>(field.right, view.width - 1);
    const int64_t y0 = std::max<int64_t>(field.top, 0), y1 = std::min<int64_t>(field.bottom, view.height - 1);
    if (x0 > x1 || y0 > y1) return;
    const int begin = int(x0 - field.left), end = int(x1 - field.left + 1);
    const int64_t k_first = field.bottom - y1, k_last = field.bottom - y0;
    auto row_out = [&](int64_t k) { return view.row(int(field.bottom - k)) + x0; };
    division_memo memo;

    if (family == family_rgb) {
        colorref corner[4];
        rgb_corners(mode, std::clamp(z, 0, 255), corner);
        int64_t bottom_left[3], bottom_right[3], top_left[3], top_right[3];
        channels_fixed(corner[0], bottom_left);
        channels_fixed(corner[1], bottom_right);
        channels_fixed(corner[2], top_left);
        channels_fixed(corner[3], top_right);
        int64_t left_step[3], right_step[3];
        for (int c = 0; c < 3; ++c) {
            left_step[c] = rows > 1 ? (top_left[c] - bottom_left[c]) / (rows - 1) : 0;
            right_step[c] = rows > 1 ? (top_right[c] - bottom_right[c]) / (rows - 1) : 0;
        }
        for (int64_t k = k_first; k <= k_last; ++k) {
            int32_t start[3], step[3];
            for (int c = 0; c < 3; ++c) {
                const int64_t left = bottom_left[c] + k * left_step[c];
                const int64_t right = bottom_right[c] + k * right_step[c];
                start[c] = int32_t(left);
                step[c] = cols > 1 ? int32_t((right - left) / (cols - 1)) : 0;
            }
            strip_plan plan;
            plan.add(int(cols), start, step);
            render(plan, row_out(k), begin, end, map, memo);
        }
        return;
    }

    // Row fractions accumulate from the bottom, so rows below the view
    // still add theirs.
    const double row_step = 1.0 / double(rows);
    const bool hue_rows = cols >= 6 && mode != MODE_HUE && mode != MODE_HSL_HUE;
    const hue_layout layout = hue_rows ? layout_of(int(cols)) : hue_layout{};
    double r = 0.0;
    for (int64_t k = 0; k <= k_last; ++k) {
        if (k >= k_first) {
            if (hue_rows) {
                int32_t hi, lo;
                if (family == family_hsb)
                    hsb_hue_levels(mode == MODE_SATURATION ? z * thousandth : r, mode == MODE_SATURATION ? r : z * thousandth, hi, lo);
                else
                    hsl_hue_levels(mode == MODE_LIGHTNESS ? z * thousandth : r, mode == MODE_LIGHTNESS ? r : z * thousandth, hi, lo);
                render_hue_row(layout, hi, lo, row_out(k), begin, end, map, memo);
            } else {
                render(field_row(mode, z, r, int(cols)), row_out(k), begin, end, map, memo);
            }
        }
        r += row_step;
    }
}

}  // namespace tessel
