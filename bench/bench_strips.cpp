// The picker's 256 x 256 field in every mode, with and without a palette
// map, beside a naive fill that converts (and snaps) every pixel on its
// own.
#include "tessel/core/palette.h"
#include "tessel/core/strips.h"
#include "tessel/tessel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The machines these run on are shared: the median of a few repetitions
// keeps one busy moment from deciding a ratio.
constexpr int repetitions = 5;

using tessel::pixel;

constexpr int side = 256;
constexpr int z_of_mode[9] = {128, 128, 128, 2100, 700, 800, 2100, 500, 700};

const tessel::palette_map* system_map() {
    static const auto map = [] {
        auto m = std::make_unique<tessel::palette_map>();
        tessel::build_map(*m, tessel::system_palette());
        return m;
    }();
    return map.get();
}

// Map argument: 0 no map, 1 palette 1002.
const tessel::palette_map* map_of(int arg) { return arg ? system_map() : nullptr; }

// Every mode, without and with a map.
void every_field(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})
        ->ArgNames({"mode", "map"})
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

double median(std::vector<double>& xs) {
    std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
    return xs[xs.size() / 2];
}

// Seconds per run of `work`, timed over a batch of runs.
template <class Work>
double batch_seconds(const Work& work) {
    constexpr int batch = 4;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / batch;
}

void fill_once(int mode, const tessel::palette_map* map, std::vector<pixel>& buffer) {
    tessel::fill_field(mode, z_of_mode[mode], {0, 0, side - 1, side - 1},
                       tessel::bottom_up_view(buffer.data(), side, side), map);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

void fill_field(benchmark::State& state) {
    const int mode = int(state.range(0));
    const tessel::palette_map* map = map_of(int(state.range(1)));
    std::vector<pixel> buffer(side * side);
    for (auto _ : state) fill_once(mode, map, buffer);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(fill_field)->Apply(every_field);

// Every pixel converted on its own from its components, as a field fill
// without the fixed-point strips would do it.
pixel naive_pixel(int mode, int z, double across, double up) {
    using namespace tessel;
    std::optional<rgb_fractions> c;
    const double zf = z * thousandth, zh = z * tenth, xh = across * 360.0;
    switch (mode) {
        case MODE_RED: c = rgb_fractions{z * channel_fraction, up, across}; break;
        case MODE_GREEN: c = rgb_fractions{up, z * channel_fraction, across}; break;
        case MODE_BLUE: c = rgb_fractions{across, up, z * channel_fraction}; break;
        case MODE_HUE: c = hsv_to_rgb(zh, across, up); break;
        case MODE_SATURATION: c = hsv_to_rgb(xh, zf, up); break;
        case MODE_BRIGHTNESS: c = hsv_to_rgb(xh, up, zf); break;
        case MODE_HSL_HUE: c = hsl_to_rgb(zh, up, across); break;
        case MODE_LIGHTNESS: c = hsl_to_rgb(xh, zf, up); break;
        default: c = hsl_to_rgb(xh, up, zf); break;
    }
    return to_pixel(to_colorref(c));
}

// The whole field the naive way, bottom row first, each pixel snapped
// when there is a map.
void naive_fill_once(int mode, const tessel::palette_map* map, std::vector<pixel>& buffer) {
    const double unit = 1.0 / (side - 1);
    for (int y = 0; y < side; ++y) {
        pixel* row = buffer.data() + (side - 1 - y) * side;
        for (int x = 0; x < side; ++x) {
            const pixel p = naive_pixel(mode, z_of_mode[mode], x * unit, y * unit);
            row[x] = map ? tessel::snap_pixel(*map, p) : p;
        }
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

// The naive fill's time over the fill's, each iteration timing one naive
// fill and then a batch of fills; the counter is the median of the
// iterations' own ratios, so a busy moment slows both alike.
void naive_ratio(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    const int mode = int(state.range(0));
    const tessel::palette_map* map = map_of(int(state.range(1)));
    std::vector<pixel> buffer(side * side);
    std::vector<double> ratios, naive_times, fill_times;
    for (auto _ : state) {
        const auto t0 = clock::now();
        naive_fill_once(mode, map, buffer);
        const double naive = std::chrono::duration<double>(clock::now() - t0).count();
        const double fill = batch_seconds([&] { fill_once(mode, map, buffer); });
        naive_times.push_back(naive);
        fill_times.push_back(fill);
        ratios.push_back(naive / fill);
    }
    state.counters["naive_us"] = median(naive_times) * 1e6;
    state.counters["fill_us"] = median(fill_times) * 1e6;
    state.counters["naive_over_fill"] = median(ratios);
}
BENCHMARK(naive_ratio)->Apply(every_field);

}  // namespace
