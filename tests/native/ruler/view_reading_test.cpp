// What a screen reader hears of the capture view and the swatch: the
// colour's code byte by byte (red first from the COLORREF's low byte) and
// the zoom with the pointed pixel, or the zoom alone off the picture.
#include "ruler/core/view_reading.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

TEST(view_reading, ColourCodesPutRedFirstAndIgnoreTheTopByte) {
    struct row {
        std::uint32_t colour;
        const wchar_t* code;
    };
    const row rows[] = {
        {0x00000000, L"#000000"}, {0x00FFFFFF, L"#FFFFFF"}, {0x00FF901E, L"#1E90FF"},
        {0x000000FF, L"#FF0000"}, {0x0000FF00, L"#00FF00"}, {0x01A0B0C0, L"#C0B0A0"},
    };
    for (const row& r : rows) EXPECT_EQ(colour_code(r.colour), r.code) << r.colour;
}

TEST(view_reading, TheViewTellsTheZoomAndThePointedPixelWhenThereIsOne) {
    EXPECT_EQ(capture_view_value(4, pointed_pixel{120, 45, 0x00FF901E}), L"Zoom 4x, pixel 120, 45, #1E90FF");
    EXPECT_EQ(capture_view_value(1, pointed_pixel{-1280, -3, 0}), L"Zoom 1x, pixel -1280, -3, #000000");
    EXPECT_EQ(capture_view_value(16, std::nullopt), L"Zoom 16x");
}

}  // namespace
}  // namespace corvelle
