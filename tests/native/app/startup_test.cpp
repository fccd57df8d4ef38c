/*
 * Checks the start-up decisions: whether a text asks for a minimised start, how large the main
 * window is and where it opens. Metrics and screen size are passed in, so the expected numbers can
 * be worked out by hand.
 */
#include "app/core/startup.h"

#include <gtest/gtest.h>

namespace {

TEST(StartsMinimised, OnlyTheExactWord) {
    EXPECT_TRUE(corvelle::starts_minimised(L"min"));
    for (const wchar_t* other : {L"", L"MIN", L"Min", L"min x", L" min", L"min ", L"mini", L"/min"})
        EXPECT_FALSE(corvelle::starts_minimised(other)) << other;
    EXPECT_FALSE(corvelle::starts_minimised(nullptr));
}

TEST(MainWindowSize, AddsFramesCaptionAndMenuToTheClientArea) {
    const corvelle::system_metrics_for_size m{1, 2, 18, 19, 1, 2};
    const auto s = corvelle::main_window_size(m);
    // The metrics 1 and 2 count once on each side: 582 wide and 361 high, the window size used in
    // the next test.
    EXPECT_EQ(s.width, 576 + 2 * 3);
    EXPECT_EQ(s.height, 318 + 18 + 19 + 2 * 3);
}

TEST(StartPosition, ZeroZeroIsCentredAndStoredOtherPairsAreKept) {
    const corvelle::size window{582, 361};
    const auto centred = corvelle::choose_start_position(0, 0, 1280, 1024, window);
    EXPECT_EQ(centred.x, (1280 - 582) / 2);
    EXPECT_EQ(centred.y, (1024 - 361) / 2);
    EXPECT_TRUE(centred.write_back);

    // Truncation toward zero when the window is wider than the screen.
    const auto tiny = corvelle::choose_start_position(0, 0, 581, 360, window);
    // 581 - 582 is -1, and -1 / 2 is 0 in C++; rounding down would give -1.
    EXPECT_EQ(tiny.x, 0);
    EXPECT_EQ(tiny.y, 0);

    struct row { int x, y; };
    // One zero alone, or a place off the screen, is still a stored position.
    for (const row r : {row{-1, 100}, row{0, 5}, row{5, 0}, row{-1, -1}, row{5000, -3000}}) {
        const auto kept = corvelle::choose_start_position(r.x, r.y, 1280, 1024, window);
        EXPECT_EQ(kept.x, r.x);
        EXPECT_EQ(kept.y, r.y);
        EXPECT_FALSE(kept.write_back);
    }
}

}  // namespace
