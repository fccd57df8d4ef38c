// The program soaked in one process: the main window as start-up makes
// it, then thousands of drag steps on the colour controls, values typed
// into the controls bar, hundreds of tab switches, captures, ruler drags
// and full-screen round trips, and the About page repainted hundreds of
// times. Afterwards every holder's count is back where it was after the
// warm-up round and the process's memory has barely grown. Run by
// `make soak`, not by `make test`: it takes minutes.
#include "program_workout.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using testing_support::handle_tally;
using testing_support::process_tally;
using testing_support::program_workout;
using testing_support::round_mix;
using testing_support::work_done;

constexpr int rounds = 200;
// Captures cycle through the five zooms, and a full-screen trip follows
// the last of a round: five rounds meet every cache size once.
constexpr int warm_up_rounds = 5;
constexpr int capture_mode_every = 4;
constexpr int about_every = 10;
constexpr int about_repaints = 30;
// A full-screen round trip copies the screen (5 MiB at 1280 x 1024), and
// the private bytes swing by about one such copy from one reading to the
// next. A leak of any part of a round would pass this bound many times over.
constexpr SIZE_T memory_bound = 8 * 1024 * 1024;

void record(const std::string& when, const handle_tally& h, const process_tally& p) {
    std::printf("%s: handles %s; %s\n", when.c_str(), h.text().c_str(), p.text().c_str());
    testing::Test::RecordProperty(when + "_handles", int(h.total));
    testing::Test::RecordProperty(when + "_gdi_objects", int(h.gdi_objects));
    testing::Test::RecordProperty(when + "_memory_dcs", int(h.memory_dcs));
    testing::Test::RecordProperty(when + "_window_dcs", int(h.window_dcs));
    testing::Test::RecordProperty(when + "_kernel_handles", int(h.kernel_handles));
    testing::Test::RecordProperty(when + "_user_objects", int(h.user_objects));
    testing::Test::RecordProperty(when + "_other", int(h.other));
    testing::Test::RecordProperty(when + "_private_kib", int(p.private_bytes / 1024));
    testing::Test::RecordProperty(when + "_windows", p.windows);
}

TEST(program_soak, HandlesComeBackAndMemoryStaysThroughThousandsOfSteps) {
    program_workout w;
    ASSERT_TRUE(w.complete());
    for (int r = 0; r < warm_up_rounds; ++r) {
        round_mix warm_up;
        warm_up.capture_mode = r == 0;
        warm_up.about_repaints = r == 0 ? about_repaints : 0;
        w.round(warm_up);  // every path and cache size once: first loads and caches settle
    }
    testing_support::pump_messages();
    const work_done warmed = w.done;
    const handle_tally handles_start = handle_tally::now();
    const process_tally process_start = process_tally::now();
    record("start", handles_start, process_start);
    ASSERT_GT(process_start.private_bytes, 0u);

    for (int r = 0; r < rounds; ++r) {
        round_mix mix;
        mix.capture_mode = r % capture_mode_every == 0;
        mix.about_repaints = r % about_every == 0 ? about_repaints : 0;
        w.round(mix);
    }
    testing_support::pump_messages();
    const handle_tally handles_end = handle_tally::now();
    const process_tally process_end = process_tally::now();
    record("end", handles_end, process_end);
    const work_done soaked = w.done - warmed;
    std::printf("soaked: %s\n", soaked.text().c_str());

    // The work took place, all of it.
    const round_mix mix;
    EXPECT_EQ(soaked.drag_steps, rounds * (mix.picker_steps + mix.slider_steps));
    EXPECT_EQ(soaked.tab_switches, 2 * rounds);
    EXPECT_EQ(soaked.captures, rounds * mix.captures + rounds / capture_mode_every);
    EXPECT_EQ(soaked.full_screen_trips, rounds);
    EXPECT_EQ(soaked.about_openings, rounds / about_every);
    EXPECT_EQ(soaked.about_repaints, rounds / about_every * about_repaints);

    EXPECT_EQ(handles_end, handles_start) << "start " << handles_start.text() << "\nend   " << handles_end.text();
    EXPECT_EQ(process_end.windows, process_start.windows);
    const SIZE_T grown =
        process_end.private_bytes > process_start.private_bytes ? process_end.private_bytes - process_start.private_bytes : 0;
    EXPECT_LT(grown, memory_bound) << process_start.text() << " -> " << process_end.text();
}

}  // namespace
