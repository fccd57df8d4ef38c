// The colour the panes keep: given exactly, answered back changed by the
// controls in the hue, saturation and brightness modes, let go when a
// control is moved. The controls are played by the library's own
// arithmetic (decompose, compose), as the picker field holds a colour.
#include "tessel/core/color_model.h"
#include "tessel/tessel.h"
#include "panel/core/kept_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using corvelle::colorref;
using corvelle::kept_colour;

// The picker field of a linked set in one mode: what TSM_SETCOLOR leaves
// and what TSM_GETCOLOR answers.
struct picker_model {
    int mode;
    tessel::components c{};
    void set(colorref colour) { c = tessel::decompose(mode, colour); }
    colorref answer() const { return tessel::compose(mode, c); }
};

// The pane's give: the notifications inside the send see the kept colour.
colorref give(kept_colour& kept, picker_model& picker, colorref colour) {
    kept.giving(colour);
    picker.set(colour);
    const colorref during = kept.current(picker.answer());
    kept.given(picker.answer());
    return during;
}

TEST(KeptColour, Rules) {
    kept_colour kept;
    EXPECT_EQ(kept.current(0x123456), 0x123456u) << "nothing given: the controls' colour";
    kept.giving(0xC8C900);
    EXPECT_EQ(kept.current(0x000000), 0xC8C900u) << "while the controls take it, whatever they answer";
    kept.given(0xC9C900);
    EXPECT_EQ(kept.current(0xC9C900), 0xC8C900u) << "their answer for it stands for it";
    EXPECT_EQ(kept.current(0xC9C900), 0xC8C900u) << "as often as asked";
    EXPECT_EQ(kept.current(0xCAC900), 0xCAC900u) << "a moved control";
    EXPECT_FALSE(kept.holds());
    EXPECT_EQ(kept.current(0xC9C900), 0xC9C900u) << "let go: the old answer is a colour like any other";
    kept.given(0x111111);
    EXPECT_EQ(kept.current(0x111111), 0x111111u) << "given without giving keeps nothing";

    kept.giving(0x075BCD15);
    EXPECT_EQ(kept.current(0), 0x5BCD15u) << "the three bytes of a saved number with a top byte";

    kept.giving(0xC8C900);
    kept.notified();
    EXPECT_EQ(kept.current(0xC9C900), 0xC8C900u) << "reports while it is given are the giving's own";
    kept.given(0xC9C900);
    kept.notified();
    EXPECT_EQ(kept.current(0xC9C900), 0xC9C900u) << "a report afterwards: a control moved, to the same colour";
}

// Every colour in each of the three modes that move colours: the panes
// show and save the colour given, both during the send and after it, and
// a step of the slider lets it go for the colour the controls show then.
TEST(KeptColour, EveryColourGivenInTheHsbModesIsKept) {
    constexpr uint32_t colours = 1u << 24;
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::atomic<uint32_t> moved{0}, wrong{0}, first_wrong{0xFFFFFFFF};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            uint32_t moved_here = 0;
            for (uint32_t c = uint32_t(uint64_t(colours) * t / threads); c < uint32_t(uint64_t(colours) * (t + 1) / threads); ++c)
                for (int mode : {MODE_HUE, MODE_SATURATION, MODE_BRIGHTNESS}) {
                    picker_model picker{mode};
                    kept_colour kept;
                    const colorref during = give(kept, picker, c);
                    const colorref shown = picker.answer();
                    if (shown != c) ++moved_here;
                    bool ok = during == c && kept.current(shown) == c;
                    // One step of the slider (z) away from where the colour put
                    // it; a step that shows the same colour keeps it.
                    picker.c.z = picker.c.z > 0 ? picker.c.z - 1 : picker.c.z + 1;
                    const colorref stepped = picker.answer();
                    ok = ok && kept.current(stepped) == (stepped == shown ? c : stepped);
                    if (!ok) {
                        ++wrong;
                        uint32_t none = 0xFFFFFFFF;
                        first_wrong.compare_exchange_strong(none, c);
                    }
                }
            moved += moved_here;
        });
    for (std::thread& th : pool) th.join();
    EXPECT_EQ(wrong.load(), 0u) << "first at colour " << std::hex << first_wrong.load();
    // The class the rule is for is there: the controls move colours.
    EXPECT_GT(moved.load(), 0u);
    std::printf("colours the controls move, over the three modes: %u\n", moved.load());
}

}  // namespace
