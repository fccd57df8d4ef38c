#include "app/core/clipboard_wait.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using corvelle::clipboard_retry_pause;
using corvelle::clipboard_wait_bound_ms;

TEST(ClipboardRetryPause, GrowsFromShortPausesAndStopsAtTheBound) {
    struct row { unsigned failed, elapsed, pause; };
    const row rows[] = {
        {1, 0, 5},   {2, 5, 10},  {3, 15, 20}, {4, 35, 40}, {5, 75, 40}, {50, 300, 40},
        {0, 0, 5},                                  // called before any failure: the shortest
        {9, clipboard_wait_bound_ms - 7, 7},        // cut to what is left of the bound
        {9, clipboard_wait_bound_ms - 1, 1},
        {1, clipboard_wait_bound_ms, 0},            // the bound reached: give up
        {1, clipboard_wait_bound_ms + 300, 0},
        {1, 0xFFFFFFFFu, 0},
    };
    for (const row& r : rows)
        EXPECT_EQ(clipboard_retry_pause(r.failed, r.elapsed), r.pause) << r.failed << " after " << r.elapsed;
}

// The copy's loop against a clock: each attempt at opening takes `cost`.
struct wait_run {
    std::vector<unsigned> attempt_starts;
    unsigned gave_up_at = 0;
};

wait_run run_against_clock(unsigned cost) {
    wait_run run;
    unsigned now = 0;
    for (unsigned failed = 0;;) {
        run.attempt_starts.push_back(now);
        now += cost;
        const unsigned pause = clipboard_retry_pause(++failed, now);
        if (pause == 0) break;
        now += pause;
    }
    run.gave_up_at = now;
    return run;
}

TEST(ClipboardRetryPause, TheWaitUsesTheWholeBoundAndNoMore) {
    for (unsigned cost : {0u, 1u, 7u, 45u, 499u, 600u}) {
        const wait_run run = run_against_clock(cost);
        ASSERT_FALSE(run.attempt_starts.empty());
        for (unsigned start : run.attempt_starts) EXPECT_LE(start, clipboard_wait_bound_ms) << cost;
        EXPECT_GE(run.gave_up_at, clipboard_wait_bound_ms) << cost;
        EXPECT_LE(run.gave_up_at, clipboard_wait_bound_ms + cost) << cost;
    }
    // With quick attempts the last one comes at the bound itself, and a
    // hold that ends has many chances to be seen.
    const wait_run quick = run_against_clock(0);
    EXPECT_EQ(quick.attempt_starts.back(), clipboard_wait_bound_ms);
    EXPECT_GE(quick.attempt_starts.size(), 10u);
}

}  // namespace
