/*
 * Feeds wanted top-left points to toolbar_drag_place and view widths to toolbar_default_place, and
 * compares the returned points with worked positions.
 */
#include "ruler/core/toolbar_place.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

// The toolbar (84 x 270, margin 15) in views covering monitors of several
// sizes: its default place and where grip drags past every edge stop.
TEST(FloatingToolbar, StaysWithinTheMarginOfTheMonitorsView) {
    struct row {
        const char* name;
        int view_w, view_h, want_x, want_y, x, y;
    };
    // The far limit is view less margin less toolbar: 1280 - 15 - 84 = 1181 across, 1024 - 15 -
    // 270 = 739 down. In the last row it is 200 - 15 - 270 = -85, less than the near margin of 15,
    // and the far limit wins.
    const row rows[] = {
        {"inside", 1280, 1024, 300, 200, 300, 200},
        {"past the top-left corner", 1280, 1024, -200, -50, 15, 15},
        {"past the bottom-right corner", 1280, 1024, 5000, 5000, 1280 - 15 - 84, 1024 - 15 - 270},
        {"at the far limits", 1280, 1024, 1181, 739, 1181, 739},
        {"one past the far limits", 1280, 1024, 1182, 740, 1181, 739},
        {"a smaller monitor", 1024, 768, 2000, 700, 1024 - 15 - 84, 768 - 15 - 270},
        {"a larger monitor", 1600, 900, 1550, -10, 1600 - 15 - 84, 15},
        {"a view too low for it", 400, 200, 50, 50, 50, 200 - 15 - 270},
    };
    for (const row& r : rows) {
        const floating_toolbar_frame f = {r.view_w, r.view_h, 84, 270, 15};
        const desktop_point p = toolbar_drag_place(f, r.want_x, r.want_y);
        EXPECT_EQ(p.x, r.x) << r.name;
        EXPECT_EQ(p.y, r.y) << r.name;
    }
    // The default is the top-right corner, a margin in from both edges: x is 925 at width 1024.
    for (const int w : {1280, 1024, 1600}) {
        const desktop_point d = toolbar_default_place({w, 900, 84, 270, 15});
        EXPECT_EQ(d.x, w - 15 - 84) << w;
        EXPECT_EQ(d.y, 15) << w;
    }
}

}  // namespace
}  // namespace corvelle
