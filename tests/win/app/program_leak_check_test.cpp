// The soak's own measure shown able to see a leak: in the same rounds as
// the soak's, made short, one brush given up with release() each round
// raises the holders' total by exactly the number of rounds; the same
// rounds without it bring the total back exactly.
#include "program_workout.h"
#include "wait.h"

#include "handles/handles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using testing_support::handle_tally;
using testing_support::program_workout;
using testing_support::round_mix;

round_mix short_round(bool with_about) {
    round_mix m;
    m.picker_steps = 4;
    m.slider_steps = 4;
    m.typed_fields = 1;
    m.captures = 1;
    m.ruler_steps = 2;
    m.full_screen_steps = 1;
    m.capture_mode = with_about;
    m.about_repaints = with_about ? 5 : 0;
    return m;
}

TEST(program_leak_check, OneHandleLeakedEachRoundRaisesTheTotalByTheRounds) {
    program_workout w;
    ASSERT_TRUE(w.complete());
    w.round(short_round(true));  // warm-up, as the soak's
    testing_support::pump_messages();
    const handle_tally start = handle_tally::now();

    constexpr int rounds = 12;
    std::vector<HBRUSH> leaked;
    for (int r = 0; r < rounds; ++r) {
        w.round(short_round(r % 4 == 0));
        leaked.push_back(corvelle::brush_handle(CreateSolidBrush(RGB(r, 0, 0))).release());
    }
    testing_support::pump_messages();
    const handle_tally leaking = handle_tally::now();
    std::printf("start: %s\nafter %d rounds, one brush leaked in each: %s\n", start.text().c_str(), rounds,
                leaking.text().c_str());
    EXPECT_EQ(leaking.total, start.total + rounds) << start.text() << " -> " << leaking.text();
    EXPECT_EQ(leaking.gdi_objects, start.gdi_objects + rounds);
    EXPECT_EQ(w.done.about_openings, 1 + rounds / 4) << "the rounds opened the About page";

    // Freed by hand, outside any holder, and the count mended with them.
    for (HBRUSH b : leaked) {
        EXPECT_TRUE(DeleteObject(b));
        --corvelle::handle_counts::gdi_objects;
    }
    for (int r = 0; r < rounds; ++r) w.round(short_round(r % 4 == 0));
    testing_support::pump_messages();
    const handle_tally mended = handle_tally::now();
    std::printf("freed, then %d rounds without the leak: %s\n", rounds, mended.text().c_str());
    EXPECT_EQ(mended, start) << start.text() << " -> " << mended.text();
}

}  // namespace
