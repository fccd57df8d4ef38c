// The status bar's colour details: the nearest named colour and the
// WCAG 2.1 contrast of the colour against white, black and the newest
// other recent colour; and the note that follows a copy.
#pragma once
#include <string>
#include <vector>

#include "panel/core/color_record.h"

namespace corvelle {

// Each sRGB channel / 255, at most 0.04045 divided by 12.92, else
// ((c + 0.055) / 1.055)^2.4; then 0.2126 R + 0.7152 G + 0.0722 B.
double relative_luminance(colorref colour);
// (lighter + 0.05) / (darker + 0.05), 1 to 21.
double contrast_ratio(colorref one, colorref other);
// From the unrounded ratio: "AAA" from 7, "AA" from 4.5, "AA large" from
// 3, else "fails".
const wchar_t* contrast_level(double ratio);
// "3.8:1 AA large": the ratio to one decimal (half up), then its level.
std::wstring contrast_text(double ratio);

// "≈ RoyalBlue  ·  on white 3.8:1 AA large  ·  on black 5.5:1 AA  ·  with
// #FFCC00 2.5:1 fails": the name as nearest_name_text gives it, then the
// contrasts; the "with" part only when the recent list (newest first)
// holds a colour other than this one, for the newest such, its code in
// `htmlformat` (outside 0..3 as 0). The parts are joined by two spaces, a
// middle dot and two spaces.
std::wstring status_details_text(colorref colour, const std::vector<colorref>& recent, int htmlformat);

// "Copied: #0A80FF", shown for a while after a copy.
std::wstring copied_status_text(const std::wstring& copied);

}  // namespace corvelle
