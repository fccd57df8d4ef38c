// The picker's 256 x 256 field in every mode, with and without a palette
// map, beside the memory floor (a loop that only stores the same buffer)
// and a naive fill that converts every pixel on its own.
#include "tessel/core/palette.h"
#include "tessel/core/vector_level.h"
#include "tessel/core/strips.h"
#include "tessel/tessel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <immintrin.h>
#include <memory>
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

// Path argument: the vector level the fill may use (0 portable, 1 SSSE3,
// 2 AVX2), capped by what the processor has.
tessel::vector_level path_of(int arg) {
    tessel::set_vector_limit(tessel::vector_level(arg));
    return tessel::vector_level_in_use();
}

// The field's pixels, page-aligned as a DIB section's are: 32-byte stores
// into a buffer that is only 16-byte aligned take a third longer.
class field_buffer {
public:
    pixel* data() const { return memory_.get(); }
    size_t size() const { return side * side; }

private:
    std::unique_ptr<pixel, decltype(&std::free)> memory_{
        static_cast<pixel*>(std::aligned_alloc(4096, side * side * sizeof(pixel))), &std::free};
};

// The memory floor: the buffer stored with the widest stores the path has.
// 32-byte stores fill it faster than 16-byte ones here, so the AVX2 fill
// is held to the lower floor.
__attribute__((target("avx2"))) void store_32(pixel* out, size_t n, pixel value) {
    const __m256i v = _mm256_set1_epi32(int(value));
    for (size_t i = 0; i < n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
}
void store_only(tessel::vector_level level, field_buffer& buffer, pixel value) {
    if (level == tessel::vector_level::avx2)
        store_32(buffer.data(), buffer.size(), value);
    else
        std::fill_n(buffer.data(), buffer.size(), value);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

void store_floor(benchmark::State& state) {
    const tessel::vector_level level = path_of(int(state.range(0)));
    field_buffer buffer;
    pixel value = 0;
    for (auto _ : state) store_only(level, buffer, value++);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(store_floor)->Arg(0)->Arg(2)->ArgNames({"path"})->Repetitions(repetitions)->ReportAggregatesOnly(true);

// Every mode, without and with a map, on every path.
void every_field(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}, {2, 1, 0}})
        ->ArgNames({"mode", "map", "path"})
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

// The median of a sample (reordered).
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

void fill_once(int mode, const tessel::palette_map* map, const tessel::pixel_view& view) {
    tessel::fill_field(mode, z_of_mode[mode], {0, 0, side - 1, side - 1}, view, map);
    benchmark::DoNotOptimize(view.top);
    benchmark::ClobberMemory();
}

void fill_field(benchmark::State& state) {
    const int mode = int(state.range(0));
    const tessel::palette_map* map = map_of(int(state.range(1)));
    path_of(int(state.range(2)));
    field_buffer buffer;
    const auto view = tessel::bottom_up_view(buffer.data(), side, side);
    for (auto _ : state) fill_once(mode, map, view);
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

// The whole field the naive way, bottom row first.
void naive_fill_once(int mode, field_buffer& buffer) {
    const double unit = 1.0 / (side - 1);
    for (int y = 0; y < side; ++y) {
        pixel* row = buffer.data() + (side - 1 - y) * side;
        for (int x = 0; x < side; ++x) row[x] = naive_pixel(mode, z_of_mode[mode], x * unit, y * unit);
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

void naive_fill(benchmark::State& state) {
    const int mode = int(state.range(0));
    field_buffer buffer;
    for (auto _ : state) naive_fill_once(mode, buffer);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(naive_fill)->DenseRange(0, 8)->ArgNames({"mode"})->Repetitions(repetitions)->ReportAggregatesOnly(true);

// The fill side by side with the floor in every iteration, so that a busy
// moment of a shared machine slows both alike. Each iteration times a
// batch of floors and then a batch of fills of the same buffer, and the
// counters are medians of the iterations' own ratios. A single store of
// the buffer timed on its own comes out slow by half on these machines,
// hence the batches. For comparison, fill_over_plain takes as floor the
// plain std::fill of the build's baseline instruction set (16-byte
// stores).
void fill_ratios(benchmark::State& state) {
    const int mode = int(state.range(0));
    const tessel::palette_map* map = map_of(int(state.range(1)));
    const tessel::vector_level level = path_of(int(state.range(2)));
    field_buffer buffer;
    const auto view = tessel::bottom_up_view(buffer.data(), side, side);
    std::vector<double> floors, fills, over_floor, over_plain;
    pixel value = 0;
    for (auto _ : state) {
        store_only(level, buffer, value++);  // back into the cache, untimed
        const double floor = batch_seconds([&] { store_only(level, buffer, value++); });
        const double fill = batch_seconds([&] { fill_once(mode, map, view); });
        const double plain = batch_seconds([&] { store_only(tessel::vector_level::portable, buffer, value++); });
        floors.push_back(floor);
        fills.push_back(fill);
        over_floor.push_back(fill / floor);
        over_plain.push_back(fill / plain);
    }
    state.counters["floor_us"] = median(floors) * 1e6;
    state.counters["fill_us"] = median(fills) * 1e6;
    state.counters["fill_over_floor"] = median(over_floor);
    state.counters["fill_over_plain"] = median(over_plain);
}
BENCHMARK(fill_ratios)->Apply(every_field);

// The naive fill's time over the fill's, each iteration timing one naive
// fill and then a batch of fills. Run in the same iterations as the floor,
// the naive fill's long run slowed the floor and fills after it by up to a
// half, so it has a benchmark of its own; any slowing of the fills by it
// here only lowers the ratio.
void naive_ratio(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    const int mode = int(state.range(0));
    const tessel::palette_map* map = map_of(int(state.range(1)));
    path_of(int(state.range(2)));
    field_buffer buffer;
    const auto view = tessel::bottom_up_view(buffer.data(), side, side);
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto t0 = clock::now();
        naive_fill_once(mode, buffer);
        const double naive = std::chrono::duration<double>(clock::now() - t0).count();
        ratios.push_back(naive / batch_seconds([&] { fill_once(mode, map, view); }));
    }
    state.counters["naive_over_fill"] = median(ratios);
}
BENCHMARK(naive_ratio)->Apply(every_field);

}  // namespace
