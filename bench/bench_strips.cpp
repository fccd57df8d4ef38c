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

void fill_field(benchmark::State& state) {
    const int mode = int(state.range(0));
    const tessel::palette_map* map = map_of(int(state.range(1)));
    path_of(int(state.range(2)));
    field_buffer buffer;
    const auto view = tessel::bottom_up_view(buffer.data(), side, side);
    for (auto _ : state) {
        tessel::fill_field(mode, z_of_mode[mode], {0, 0, side - 1, side - 1}, view, map);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(fill_field)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}, {2, 1, 0}})
    ->ArgNames({"mode", "map", "path"})
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);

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

void naive_fill(benchmark::State& state) {
    const int mode = int(state.range(0));
    field_buffer buffer;
    const double unit = 1.0 / (side - 1);
    for (auto _ : state) {
        for (int y = 0; y < side; ++y) {
            pixel* row = buffer.data() + (side - 1 - y) * side;
            for (int x = 0; x < side; ++x) row[x] = naive_pixel(mode, z_of_mode[mode], x * unit, y * unit);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(naive_fill)->DenseRange(0, 8)->ArgNames({"mode"})->Repetitions(repetitions)->ReportAggregatesOnly(true);

// The three side by side in every iteration, so that a busy moment of a
// shared machine slows all of them alike: the counters are the fill's time
// over the floor's, and the naive fill's time over the fill's. For
// comparison, fill_over_plain takes as floor the plain std::fill of the
// build's baseline instruction set (16-byte stores).
void fill_ratios(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    const int mode = int(state.range(0));
    const tessel::palette_map* map = map_of(int(state.range(1)));
    const tessel::vector_level level = path_of(int(state.range(2)));
    field_buffer buffer;
    const auto view = tessel::bottom_up_view(buffer.data(), side, side);
    const double unit = 1.0 / (side - 1);
    double floor_time = 0, fill_time = 0, plain_time = 0, naive_time = 0;
    pixel value = 0;
    auto store = [&] { store_only(level, buffer, value++); };
    auto fill = [&] {
        tessel::fill_field(mode, z_of_mode[mode], {0, 0, side - 1, side - 1}, view, map);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    };
    bool floor_first = true;
    for (auto _ : state) {
        // The buffer is brought back into the cache untimed (a long naive
        // fill lets the machine's other work evict it), and the two timed
        // parts take turns at going first.
        store();
        const auto t0 = clock::now();
        floor_first ? store() : fill();
        const auto t1 = clock::now();
        floor_first ? fill() : store();
        const auto t2 = clock::now();
        store_only(tessel::vector_level::portable, buffer, value++);
        const auto t2b = clock::now();
        for (int y = 0; y < side; ++y) {
            pixel* row = buffer.data() + (side - 1 - y) * side;
            for (int x = 0; x < side; ++x) row[x] = naive_pixel(mode, z_of_mode[mode], x * unit, y * unit);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
        const auto t3 = clock::now();
        floor_time += std::chrono::duration<double>(floor_first ? t1 - t0 : t2 - t1).count();
        fill_time += std::chrono::duration<double>(floor_first ? t2 - t1 : t1 - t0).count();
        plain_time += std::chrono::duration<double>(t2b - t2).count();
        naive_time += std::chrono::duration<double>(t3 - t2b).count();
        floor_first = !floor_first;
    }
    const double per_iteration_us = 1e6 / double(state.iterations());
    state.counters["floor_us"] = floor_time * per_iteration_us;
    state.counters["fill_us"] = fill_time * per_iteration_us;
    state.counters["fill_over_floor"] = fill_time / floor_time;
    state.counters["fill_over_plain"] = fill_time / plain_time;
    state.counters["naive_over_fill"] = naive_time / fill_time;
}
BENCHMARK(fill_ratios)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}, {2, 1, 0}})
    ->ArgNames({"mode", "map", "path"})
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
