// The controls' geometry at the DPI their host lays them out at: the DPIs
// accepted, the rounding (the program's own layout rule is the reference),
// and the host's slider and picker field meeting at every DPI it runs at.
#include "tessel/core/dpi_scaling.h"
#include "tessel/core/picker_geometry.h"
#include "tessel/core/strip_layout.h"
#include "tessel/tessel.h"
#include "ui/core/dpi_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(AcceptedDpi, ZeroMeans96AndTheRangeIsInclusive) {
    struct row { uintptr_t requested; std::optional<int> accepted; };
    const row rows[] = {
        {0, 96}, {96, 96}, {TESSEL_DPI_MIN, TESSEL_DPI_MIN}, {TESSEL_DPI_MAX, TESSEL_DPI_MAX}, {144, 144},
        {TESSEL_DPI_MIN - 1, std::nullopt}, {TESSEL_DPI_MAX + 1, std::nullopt}, {UINTPTR_MAX, std::nullopt},
        {uintptr_t(1) << 31, std::nullopt},
    };
    for (const row& r : rows) EXPECT_EQ(tessel::accepted_dpi(r.requested), r.accepted) << r.requested;
}

TEST(ScaleToDpi, RoundsAsTheProgramsLayoutDoes) {
    for (int dpi = TESSEL_DPI_MIN; dpi <= TESSEL_DPI_MAX; ++dpi)
        for (int pixels = -300; pixels <= 300; ++pixels)
            ASSERT_EQ(tessel::scale_to_dpi(pixels, dpi), corvelle::scale_for_dpi(pixels, dpi)) << pixels << " at " << dpi;
}

TEST(HostLayout, SliderAndFieldShareTheirLinesAtEveryDpi) {
    using corvelle::scale_for_dpi;
    for (int dpi : {96, 120, 144, 168, 192}) {
        SCOPED_TRACE(dpi);
        // Where the colour pane puts the two: each place and end scaled.
        auto length = [dpi](int start, int size) { return scale_for_dpi(start + size, dpi) - scale_for_dpi(start, dpi); };
        const int slider_y = scale_for_dpi(0, dpi), field_y = scale_for_dpi(4, dpi);
        const tessel::strip_layout slider =
            tessel::slider_layout(length(268, 74), length(0, 266), 0x7200, tessel::marker_size_of(0x7200), dpi);
        const tessel::picker_layout picker = tessel::picker_layout_for(length(4, 258), length(4, 258), 0, dpi);
        // The frames' lines lie one pixel inside their rectangles.
        EXPECT_EQ(slider_y + slider.frame.top + 1, field_y + picker.frame.top + 1);
        EXPECT_EQ(slider_y + slider.frame.bottom - 1, field_y + picker.frame.bottom - 1);
        // So the strip runs along the field's rows.
        EXPECT_EQ(slider_y + slider.strip.top, field_y + picker.field.top);
        EXPECT_EQ(slider_y + slider.strip.bottom, field_y + picker.field.bottom);
        // Markers and ring grow with the layout; the markers keep a + 1
        // pixels beside the frame and the strip stays inside it.
        EXPECT_EQ(slider.marker_size, scale_for_dpi(6, dpi));
        EXPECT_EQ(slider.frame.left, slider.marker_size + 1);
        EXPECT_EQ(length(268, 74) - 1 - slider.frame.right, slider.marker_size + 1);
        EXPECT_EQ(slider.length, slider.strip.bottom - slider.strip.top + 1);
        EXPECT_EQ(tessel::ring_radius(dpi), scale_for_dpi(5, dpi));
        // A marker at either end reaches no further than two pixels past
        // the control's edges.
        EXPECT_GE(slider.start() - (slider.marker_size - 1), -2);
        EXPECT_LE(slider.end() + (slider.marker_size - 1), length(0, 266) + 1);
        // What a moved ring repaints holds the whole circle and a pixel more.
        const tessel::point c = {100, 80};
        const tessel::field_rect b = tessel::ring_bounds(c, dpi);
        const int r = tessel::ring_radius(dpi);
        EXPECT_EQ(b.left, c.x - r - 1);
        EXPECT_EQ(b.right, c.x + r + 1);
        EXPECT_EQ(b.top, c.y - r - 1);
        EXPECT_EQ(b.bottom, c.y + r + 1);
    }
}

}  // namespace
