/*
 * Paints a rounded card on a green ground, back to front in one image. The card goes first, since
 * the icon's soft edge is blended with the pixels already there; text, hue strip and ruler ticks
 * follow. Positions are fixed for this 382 by 171 canvas and at() does no bounds check, so a part
 * that is moved must still fit.
 */
#include "assets/pictures.h"
#include "assets/pixel_font.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int width = 382, height = 171;
constexpr uint32_t transparent_green = 0xFF00FF00;
constexpr uint32_t card_top = 0xFCFDFE, card_bottom = 0xE9EEF6;
constexpr uint32_t card_border = 0xFFB4C0D2;
constexpr uint32_t title_ink = 0xFF1F2D44;
constexpr uint32_t subtitle_ink = 0xFF55627A;
constexpr uint32_t tick_ink = 0xFF7A869A;
constexpr int card_left = 3, card_top_y = 3, card_right = 378, card_bottom_y = 167, card_radius = 9;

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto channel = [&](int shift) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // Needs t within 0 to 1, or a channel could leave 0 to 255 and spill into its neighbour.
        // Halfway down the card, blue 254 and 246 give 250.
        return uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Inside the card's rounded rectangle (pixel centres).
bool in_card(int x, int y, int inset) {
    const int l = card_left + inset, t = card_top_y + inset, r = card_right - inset, b = card_bottom_y - inset;
    if (x < l || x > r || y < t || y > b) return false;
    const int rad = card_radius - inset;
    // Near a corner this is the arc's centre; along a straight side it follows the pixel. The
    // inset shortens the radius too, so border and fill share the centre (12, 12) at the top left.
    const int cx = std::clamp(x, l + rad, r - rad), cy = std::clamp(y, t + rad, b - rad);
    return std::hypot(x - cx, y - cy) <= rad + 0.25;
}

uint32_t card_colour(int y) { return mix(card_top, card_bottom, double(y - card_top_y) / (card_bottom_y - card_top_y)); }

// Fully saturated hue at a slightly lowered value, so pure green (the
// transparent colour) never appears in the strip.
uint32_t hue_colour(double hue) {
    // Hue 120 gives h = 2 and f = 0, so green is 0.96 * 255, rounded to 245.
    const double v = 0.96, h = std::fmod(hue, 360.0) / 60.0, f = h - std::floor(h);
    const double p = 0, q = v * (1 - f), t = v * f;
    double r = v, g = t, b = p;
    switch (int(h)) {
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        case 5: r = v; g = p; b = q; break;
        default: break;
    }
    auto byte = [](double c) { return uint32_t(std::lround(c * 255)); };
    return 0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

argb_image draw_about_picture() {
    argb_image img(width, height, transparent_green);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (in_card(x, y, 1)) img.at(x, y) = card_colour(y);
            else if (in_card(x, y, 0)) img.at(x, y) = card_border;

    // The application's wheel, its soft edge blended onto the card.
    const argb_image icon = draw_app_icon(88);
    const int ix = 18, iy = 18;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const uint32_t c = icon.at(x, y);
            const double alpha = (c >> 24) / 255.0;
            uint32_t& d = img.at(ix + x, iy + y);
            // Alpha 0 leaves the card's pixel as it was and alpha 1 replaces it.
            d = mix(d, c | 0xFF000000u, alpha);
        }

    draw_text(img, 116, 20, "Corvelle", title_ink, 4);
    draw_text(img, 118, 54, "Colour picker and pixel ruler", subtitle_ink);

    // A hue strip over a ruler, the program's two tabs in one line.
    const int strip_left = 18, strip_right = 363, strip_top = 126, strip_bottom = 137;
    for (int x = strip_left; x <= strip_right; ++x) {
        // Dividing by the 346 columns, not 345, ends just short of 360 degrees, so the first red
        // is not repeated.
        const uint32_t c = hue_colour(360.0 * (x - strip_left) / (strip_right - strip_left + 1));
        for (int y = strip_top; y <= strip_bottom; ++y) img.at(x, y) = c;
    }
    for (int x = strip_left; x <= strip_right; x += 5) {
        const int offset = x - strip_left;
        // Multiples of 50 are tested first because they are multiples of 25 too: offset 50 gives 9
        // rows, 75 gives 6 and 80 gives 3.
        const int length = offset % 50 == 0 ? 9 : offset % 25 == 0 ? 6 : 3;
        for (int y = strip_bottom + 2; y < strip_bottom + 2 + length; ++y) img.at(x, y) = tick_ink;
    }
    return img;
}
