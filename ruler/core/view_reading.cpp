/*
 * Builds the spoken text from the zoom and, when there is one, the pointed pixel with its colour
 * in hex.
 */
#include "ruler/core/view_reading.h"

namespace corvelle {

std::wstring colour_code(std::uint32_t colour) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring code = L"#";
    // Red is the lowest byte, so these shifts write red, green, blue: 0x00FF901E becomes #1E90FF.
    for (int shift : {0, 8, 16}) {
        const unsigned channel = colour >> shift & 0xFF;
        code += digits[channel >> 4];
        code += digits[channel & 0xF];
    }
    return code;
}

std::wstring capture_view_value(int zoom, const std::optional<pointed_pixel>& pointed) {
    std::wstring text = L"Zoom " + std::to_wstring(zoom) + L"x";
    if (pointed)
        text += L", pixel " + std::to_wstring(pointed->x) + L", " + std::to_wstring(pointed->y) + L", " +
                colour_code(pointed->colour);
    return text;
}

}  // namespace corvelle
