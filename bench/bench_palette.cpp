// Building a palette map beside a bare loop of the same number of
// squared-distance computations (4096 probes x palette size).
#include "tessel/core/palette.h"
#include "tessel/tessel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// The machines these run on are shared: the median of a few repetitions
// keeps one busy moment from deciding a ratio.
constexpr int repetitions = 5;

std::vector<tessel::colorref> palette_of(int id) {
    return id == TESSEL_PALETTE_NAMED ? tessel::named_colour_values() : tessel::palette_table(id);
}

void build_map(benchmark::State& state) {
    const auto entries = palette_of(int(state.range(0)));
    auto map = std::make_unique<tessel::palette_map>();
    for (auto _ : state) {
        tessel::build_map(*map, entries);
        benchmark::DoNotOptimize(map->entries.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096 * int64_t(entries.size()));
}
BENCHMARK(build_map)->Arg(TESSEL_PALETTE_1002)->Arg(TESSEL_PALETTE_NAMED)->ArgName("id")->Repetitions(repetitions)->ReportAggregatesOnly(true);

// 4096 probes by every entry: the squared distances and nothing else.
int bare_loop(const std::vector<int>& red, const std::vector<int>& green, const std::vector<int>& blue) {
    const std::size_t n = red.size();
    int total = 0;
    for (int cell = 0; cell < 4096; ++cell) {
        const int pr = 16 * (cell & 15) + 7, pg = 16 * (cell >> 4 & 15) + 7, pb = 16 * (cell >> 8) + 7;
        int sum = 0;
        for (std::size_t e = 0; e < n; ++e) {
            const int dr = pr - red[e], dg = pg - green[e], db = pb - blue[e];
            sum += dr * dr + dg * dg + db * db;
        }
        benchmark::DoNotOptimize(sum);
        total += sum;
    }
    return total;
}

struct channels {
    std::vector<int> red, green, blue;
    explicit channels(const std::vector<tessel::colorref>& entries) {
        for (auto c : entries) {
            red.push_back(tessel::red_of(c));
            green.push_back(tessel::green_of(c));
            blue.push_back(tessel::blue_of(c));
        }
    }
};

void bare_distances(benchmark::State& state) {
    const auto entries = palette_of(int(state.range(0)));
    const channels ch(entries);
    for (auto _ : state) benchmark::DoNotOptimize(bare_loop(ch.red, ch.green, ch.blue));
    state.SetItemsProcessed(state.iterations() * 4096 * int64_t(entries.size()));
}
BENCHMARK(bare_distances)->Arg(TESSEL_PALETTE_1002)->Arg(TESSEL_PALETTE_NAMED)->ArgName("id")->Repetitions(repetitions)->ReportAggregatesOnly(true);

// Both in every iteration, so that a busy moment slows both alike: the
// counter is build_map's time over the bare loop's.
void build_ratio(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    const auto entries = palette_of(int(state.range(0)));
    const channels ch(entries);
    auto map = std::make_unique<tessel::palette_map>();
    double build_time = 0, bare_time = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        tessel::build_map(*map, entries);
        benchmark::DoNotOptimize(map->entries.data());
        benchmark::ClobberMemory();
        const auto t1 = clock::now();
        benchmark::DoNotOptimize(bare_loop(ch.red, ch.green, ch.blue));
        const auto t2 = clock::now();
        build_time += std::chrono::duration<double>(t1 - t0).count();
        bare_time += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["build_over_bare"] = build_time / bare_time;
}
BENCHMARK(build_ratio)->Arg(TESSEL_PALETTE_1002)->Arg(TESSEL_PALETTE_NAMED)->ArgName("id")->Repetitions(repetitions)->ReportAggregatesOnly(true);

}  // namespace
