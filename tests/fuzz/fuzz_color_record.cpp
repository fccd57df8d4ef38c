// The colour record's setters in any order with any values (a saved
// colour can be any number): no fault, and the hexadecimal form is always
// the six digits of the colour's three bytes.
#include "panel/core/color_record.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    corvelle::color_record r;
    r.black_generation = in.ConsumeBool();
    while (in.remaining_bytes()) {
        const double d = in.ConsumeBool() ? in.ConsumeFloatingPointInRange(-10.0, 110.0) : in.ConsumeFloatingPoint<double>();
        const int v = in.ConsumeBool() ? in.ConsumeIntegralInRange(-300, 300) : in.ConsumeIntegral<int>();
        switch (in.ConsumeIntegralInRange(0, 8)) {
            case 0: r.set_color(in.ConsumeIntegral<std::uint32_t>()); break;
            case 1: r.set_red(v); break;
            case 2: r.set_green(v); break;
            case 3: r.set_blue(v); break;
            case 4: r.set_cyan(d); break;
            case 5: r.set_magenta(d); break;
            case 6: r.set_yellow(d); break;
            case 7: r.set_black(d); break;
            default: {
                std::wstring t;
                for (int i = in.ConsumeIntegralInRange(0, 8); i > 0 && in.remaining_bytes(); --i)
                    t += wchar_t(in.ConsumeIntegral<std::uint16_t>());
                r.set_html(t);
            }
        }
        wchar_t expected[8];
        std::swprintf(expected, 8, L"%02x%02x%02x", corvelle::red_of(r.color), corvelle::green_of(r.color),
                      corvelle::blue_of(r.color));
        if (r.hex != expected) std::abort();
        for (int format = 0; format < 4; ++format) corvelle::html_code(r, format);
    }
    return 0;
}
