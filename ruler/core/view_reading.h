// What a screen reader hears of the capture view and the picked-colour
// swatch: the zoom, the screen pixel under the pointer and its colour.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace corvelle {

constexpr const wchar_t* capture_view_name = L"Magnified screen";
constexpr const wchar_t* picked_swatch_name = L"Picked color";

// "#1E90FF" of a COLORREF (0x00BBGGRR); the top byte is ignored.
std::wstring colour_code(std::uint32_t colour);

// The screen pixel under the pointer and the colour the view shows there.
struct pointed_pixel {
    int x, y;
    std::uint32_t colour;
};

// "Zoom 4x, pixel 120, 45, #1E90FF", or "Zoom 4x" alone while the pointer
// is off the picture.
std::wstring capture_view_value(int zoom, const std::optional<pointed_pixel>& pointed);

}  // namespace corvelle
