// What the Copy-as menu of #0A80FF (red 10, green 128, blue 255) copies,
// item by item, with the HTML format 0 first. Items 7 and 8 are the texts
// the value fields show, which the caller reads from them.
#pragma once
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> copy_as_example(const std::string& hsb, const std::string& cmyk) {
    return {"#0A80FF", "0A80FF", "#0a80ff", "0a80ff", "rgb(10, 128, 255)", "hsl(211, 100%, 52%)", hsb, cmyk,
            "10, 128, 255", "0x0A80FF", "0.039, 0.502, 1.000", "CIELAB(54.8, 19.0, -70.8)", "RoyalBlue"};
}

}  // namespace testing_support
