// Every colour, decomposed and composed again in each of the nine modes.
#include "tessel/core/color_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using tessel::colorref;

int channel_error(colorref a, colorref b) {
    return std::max({std::abs(tessel::red_of(a) - tessel::red_of(b)), std::abs(tessel::green_of(a) - tessel::green_of(b)),
                     std::abs(tessel::blue_of(a) - tessel::blue_of(b))});
}

TEST(RoundTrip, EveryColourComesBackWithinOneStepInEveryMode) {
    constexpr int modes = 9;
    constexpr uint32_t colours = 1u << 24;
    // Whole-range work split over the machine's threads: the sanitizers make
    // 151 million conversions slow on one core.
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::array<int, modes>> worst(threads);
    std::vector<std::array<colorref, modes>> worst_colour(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            worst[t].fill(0);
            worst_colour[t].fill(0);
            const uint32_t first = uint32_t(uint64_t(colours) * t / threads);
            const uint32_t last = uint32_t(uint64_t(colours) * (t + 1) / threads);
            for (uint32_t c = first; c < last; ++c)
                for (int mode = 0; mode < modes; ++mode) {
                    const int e = channel_error(tessel::compose(mode, tessel::decompose(mode, c)), c);
                    if (e > worst[t][mode]) {
                        worst[t][mode] = e;
                        worst_colour[t][mode] = c;
                    }
                }
        });
    for (auto& th : pool) th.join();

    // The RGB modes are exact; the HSB and HSL modes round their components
    // up to thousandths and tenths of a degree, at most one step off.
    const int bound[modes] = {0, 0, 0, 1, 1, 1, 1, 1, 1};
    for (int mode = 0; mode < modes; ++mode) {
        int largest = 0;
        colorref at = 0;
        for (unsigned t = 0; t < threads; ++t)
            if (worst[t][mode] > largest) {
                largest = worst[t][mode];
                at = worst_colour[t][mode];
            }
        RecordProperty("largest_error_mode_" + std::to_string(mode), largest);
        std::printf("mode %d: largest per-channel error %d (first at 0x%06X)\n", mode, largest, unsigned(at));
        EXPECT_LE(largest, bound[mode]) << "mode " << mode << " colour " << std::hex << at;
    }
}

}  // namespace
