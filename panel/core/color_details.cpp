/*
 * Composes the status bar's line about a colour: its nearest name, then its contrast with white,
 * black and another recent colour. Channels are made linear, weighted into a luminance and
 * compared as a ratio, which is then written out with its level.
 */
#include "panel/core/color_details.h"

#include <algorithm>
#include <cmath>

#include "panel/core/color_forms.h"

namespace corvelle {

namespace {

const std::wstring part_separator = L"  \u00B7  ";

// Channel 10 (0.0392) takes the straight part, channel 11 (0.0431) the power curve.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(colorref colour) {
    return 0.2126 * linear(red_of(colour)) + 0.7152 * linear(green_of(colour)) + 0.0722 * linear(blue_of(colour));
}

// Taking the larger luminance as the numerator makes the order of the colours irrelevant; white
// and black give 1.05 / 0.05 = 21.
double contrast_ratio(colorref one, colorref other) {
    const double a = relative_luminance(one), b = relative_luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

const wchar_t* contrast_level(double ratio) {
    if (ratio >= 7) return L"AAA";
    if (ratio >= 4.5) return L"AA";
    if (ratio >= 3) return L"AA large";
    return L"fails";
}

// The level comes from the unrounded ratio, so 4.46 reads "4.5:1 AA large".
std::wstring contrast_text(double ratio) {
    const long tenths = long(std::floor(ratio * 10 + 0.5));
    return std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10) + L":1 " + contrast_level(ratio);
}

std::wstring status_details_text(colorref colour, const std::vector<colorref>& recent, int htmlformat) {
    // The high byte is dropped here and in the search below, so it cannot make equal colours look
    // different.
    colour &= 0xFFFFFF;
    std::wstring text = nearest_name_text(nearest_named_colour(colour));
    text += part_separator + L"on white " + contrast_text(contrast_ratio(colour, 0xFFFFFF));
    text += part_separator + L"on black " + contrast_text(contrast_ratio(colour, 0));
    const auto other = std::find_if(recent.begin(), recent.end(), [&](colorref c) { return (c & 0xFFFFFF) != colour; });
    if (other != recent.end()) {
        color_record record;
        record.set_color(*other & 0xFFFFFF);
        text += part_separator + L"with " + *html_code(record, shown_html_format(htmlformat)) + L" " +
                contrast_text(contrast_ratio(colour, *other & 0xFFFFFF));
    }
    return text;
}

std::wstring copied_status_text(const std::wstring& copied) { return L"Copied: " + copied; }

}  // namespace corvelle
