// Drives every strip generator and the field fill with arbitrary sizes,
// modes and inputs. Each call writes into a heap buffer of exactly the
// size it was given, so AddressSanitizer reports any write past it; the
// checks below catch writes inside the buffer that land outside the field,
// pixels left unwritten, and snapped output that differs from snapping
// the plain output.
#include "tessel/core/palette.h"
#include "tessel/core/strips.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using tessel::pixel;

constexpr pixel untouched = 0xFF000000;  // rendered pixels never set the top byte

// Gives map 1 to 4, or null for 0 and anything past the list, which means no snapping. The maps
// are built once, on the first call, and the static list owns them, so callers must not delete the
// pointer.
const tessel::palette_map* pick_map(int which) {
    static const auto maps = [] {
        std::vector<std::unique_ptr<tessel::palette_map>> list;
        for (const auto& entries : {tessel::web_palette(), tessel::system_palette(), tessel::named_colour_values()}) {
            list.push_back(std::make_unique<tessel::palette_map>());
            tessel::build_map(*list.back(), entries);
        }
        // The grid map comes last, so it is number 4, after the three built from palettes.
        list.push_back(std::make_unique<tessel::palette_map>());
        tessel::build_grid_map(*list.back());
        return list;
    }();
    return which > 0 && which <= int(maps.size()) ? maps[which - 1].get() : nullptr;
}

// Mostly values a control would pass, sometimes anything a double holds.
double any_double(FuzzedDataProvider& in) {
    // Case 0 gives finite doubles of any size, case 1 any bit pattern, NaN and the infinities
    // included. The last two stay in the ranges 0 to 360 and 0 to 1.
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: return in.ConsumeFloatingPoint<double>();
        case 1: {
            uint64_t bits = in.ConsumeIntegral<uint64_t>();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case 2: return in.ConsumeFloatingPointInRange<double>(0.0, 360.0);
        default: return in.ConsumeProbability<double>();
    }
}

int any_coordinate(FuzzedDataProvider& in) {
    // About one draw in sixteen spans the whole int range, so that differences of two edges can
    // exceed an int. The usual range lies before, inside and past a view of at most 300 pixels.
    if (in.ConsumeIntegralInRange(0, 15) == 0) return in.ConsumeIntegral<int>();
    return in.ConsumeIntegralInRange(-600, 900);
}

void check(bool ok) {
    // abort, unlike assert, still works in a build with NDEBUG, and libFuzzer reports it as a
    // crash with the input that caused it.
    if (!ok) std::abort();
}

// Draws one strip twice, plain and with the map, and compares the two pixel by pixel. All inputs
// are consumed before the first draw, so both calls get the same arguments.
void fuzz_strip(FuzzedDataProvider& in, int which) {
    const int count = in.ConsumeIntegralInRange(-4, 4000);
    const tessel::palette_map* map = pick_map(in.ConsumeIntegralInRange(0, 4));
    const uint32_t from = in.ConsumeIntegral<uint32_t>(), to = in.ConsumeIntegral<uint32_t>();
    const int o0 = in.ConsumeIntegral<int>(), o1 = in.ConsumeIntegral<int>(), mode = in.ConsumeIntegralInRange(-1, 10);
    const double a = any_double(in), b = any_double(in);
    auto draw = [&](pixel* out, const tessel::palette_map* m) {
        switch (which) {
            case 0: tessel::rgb_strip(out, count, from, to, m); return true;
            case 1: tessel::hsb_hue_strip(out, count, a, b, m); return true;
            case 2: tessel::hsb_saturation_strip(out, count, a, b, m); return true;
            case 3: tessel::hsb_value_strip(out, count, a, b, m); return true;
            case 4: tessel::hsl_hue_strip(out, count, a, b, m); return true;
            case 5: tessel::hsl_lightness_strip(out, count, a, b, m); return true;
            case 6: tessel::hsl_saturation_strip(out, count, a, b, m); return true;
            // The generators above must draw for any input, hence their fixed true. slider_strip
            // reports whether it drew, and after a false the buffer must be untouched.
            default: return tessel::slider_strip(out, count, mode, o0, o1, m);
        }
    };
    // A count of zero or less leaves arrays without elements, so even one pixel written is an
    // overrun for AddressSanitizer to report.
    const std::size_t size = count > 0 ? std::size_t(count) : 0;
    std::unique_ptr<pixel[]> plain(new pixel[size]), snapped(new pixel[size]);
    std::fill_n(plain.get(), size, untouched);
    std::fill_n(snapped.get(), size, untouched);
    const bool drawn = draw(plain.get(), nullptr);
    draw(snapped.get(), map);
    for (std::size_t i = 0; i < size; ++i) {
        check(drawn ? plain[i] != untouched : plain[i] == untouched);
        // The plain result decides for both: when nothing was drawn, or there is no map, the
        // second buffer must equal the first.
        check(snapped[i] == (map && drawn ? tessel::snap_pixel(*map, plain[i]) : plain[i]));
    }
}

// Fills the same field twice, plain and with the map, then works out for each pixel of the view
// whether it belongs to the field and what it must hold.
void fuzz_field(FuzzedDataProvider& in) {
    const int width = in.ConsumeIntegralInRange(0, 300), height = in.ConsumeIntegralInRange(0, 300);
    const int mode = in.ConsumeIntegralInRange(-2, 12);
    const int z = in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(0, 3600);
    const bool bottom_up = in.ConsumeBool();
    const tessel::palette_map* map = pick_map(in.ConsumeIntegralInRange(0, 4));
    tessel::field_rect field;
    field.left = any_coordinate(in);
    field.top = any_coordinate(in);
    field.right = any_coordinate(in);
    // Rows below the view still cost a little each, so the bottom edge
    // stays within a few thousand pixels.
    field.bottom = in.ConsumeIntegralInRange(-600, 5000);

    const std::size_t size = std::size_t(width) * height;
    std::unique_ptr<pixel[]> plain(new pixel[size]), snapped(new pixel[size]);
    std::fill_n(plain.get(), size, untouched);
    std::fill_n(snapped.get(), size, untouched);
    auto view_of = [&](pixel* p) {
        return bottom_up ? tessel::bottom_up_view(p, width, height) : tessel::top_down_view(p, width, height);
    };
    tessel::fill_field(mode, z, field, view_of(plain.get()), nullptr);
    tessel::fill_field(mode, z, field, view_of(snapped.get()), map);

    // Nothing may be drawn for a mode outside 0 to 8 or a field too large. Both edges belong to
    // the field, so a difference of INT_MAX would mean a width one more than an int holds. The
    // subtraction is done in 64 bits because it can itself overflow an int.
    const bool drawn = mode >= 0 && mode <= 8 && int64_t(field.right) - field.left < INT_MAX &&
                       int64_t(field.bottom) - field.top < INT_MAX;
    // Reading back through the same kind of view lets the checks use screen coordinates for both
    // row orders.
    const tessel::pixel_view view = view_of(plain.get());
    const tessel::pixel_view snapped_view = view_of(snapped.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const pixel p = view.row(y)[x], s = snapped_view.row(y)[x];
            // Left 10 and right 12 cover three columns; left 12 and right 10 cover none, so a
            // reversed field must leave the buffer untouched.
            const bool inside = drawn && x >= field.left && x <= field.right && y >= field.top && y <= field.bottom;
            check(inside ? p != untouched : p == untouched);
            check(s == (inside && map ? tessel::snap_pixel(*map, p) : p));
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // 0 to 6 pick a strip generator, 7 the slider strip and 8 the field fill.
    const int which = in.ConsumeIntegralInRange(0, 8);
    if (which == 8)
        fuzz_field(in);
    else
        fuzz_strip(in, which);
    return 0;
}
