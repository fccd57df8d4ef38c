#include "assets/pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ruler/core/side_ruler_tiles.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct rgba { double r, g, b, a; };

rgba hsv(double hue_deg, double s, double v) {
    const double h6 = std::fmod(hue_deg, 360.0) / 60.0;
    const int sector = int(h6);
    const double f = h6 - sector;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

// Colour of the icon at a point given in units of the icon's radius.
rgba icon_sample(double x, double y) {
    const double r = std::hypot(x, y);
    if (r > 1.0) return {0, 0, 0, 0};
    if (r > 0.90) return {0.16, 0.16, 0.20, 1};  // rim
    if (r < 0.16 && r > 0.09) return {1, 1, 1, 1};    // pick ring
    if (r <= 0.09 && r > 0.05) return {0.1, 0.1, 0.1, 1};
    const double hue = std::atan2(-y, x) * 180.0 / pi + 360.0;
    return hsv(hue, std::min(1.0, r / 0.90), 1.0);
}

}  // namespace

argb_image draw_app_icon(int size) {
    argb_image img(size, size);
    const int samples = 4;
    const double radius = size / 2.0 - 0.5;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (px + (sx + 0.5) / samples - size / 2.0) / radius;
                    const double y = (py + (sy + 0.5) / samples - size / 2.0) / radius;
                    const rgba c = icon_sample(x, y);
                    r += c.r * c.a; g += c.g * c.a; b += c.b * c.a; a += c.a;
                }
            }
            if (a == 0) continue;
            const auto channel = [&](double premultiplied) { return uint32_t(std::lround(premultiplied / a * 255.0)); };
            const uint32_t alpha = uint32_t(std::lround(a / (samples * samples) * 255.0));
            img.at(px, py) = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return img;
}

namespace {

constexpr uint32_t page_outline = 0xFF404040;
constexpr uint32_t page_fill = 0xFFFFFFFF;
constexpr uint32_t fold_fill = 0xFFD0D0D0;

// A page over the inclusive rectangle (x0, y0)-(x1, y1); fold > 0 cuts its
// top-right corner along a diagonal and draws the folded flap below it.
void draw_page(argb_image& img, int x0, int y0, int x1, int y1, int fold) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int dx = x - (x1 - fold), dy = y - y0;
            const bool in_corner = fold > 0 && dx >= 0 && dy <= fold;
            if (in_corner && dx > dy) continue;  // cut away
            const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
            const bool crease = in_corner && (dx == dy || dx == 0 || dy == fold);
            if (edge || crease) img.at(x, y) = page_outline;
            else img.at(x, y) = in_corner ? fold_fill : page_fill;
        }
    }
}

}  // namespace

argb_image draw_copy_icon() {
    argb_image img(16, 16);
    draw_page(img, 1, 0, 10, 11, 0);  // the page behind
    draw_page(img, 5, 4, 14, 15, 3);  // the copy in front
    return img;
}

mono_image draw_drag_cursor() {
    mono_image cur(32, 32);
    cur.hotspot_x = 7;
    cur.hotspot_y = 7;
    // Pixel centres at distance d from the hotspot: the outer ring (black)
    // takes 6.5 <= d < 7.5, the white ring just inside 5.5 <= d < 6.5, so the
    // ring spans columns 0..14.
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x) {
            const double d = std::hypot(x - 7, y - 7);
            if (d >= 6.5 && d < 7.5) cur.at(x, y) = mono_pixel::black;
            else if (d >= 5.5 && d < 6.5) cur.at(x, y) = mono_pixel::white;
        }
    }
    return cur;
}

namespace {

constexpr uint32_t opaque(int rgb) { return 0xFF000000u | uint32_t(rgb); }

}  // namespace

argb_image draw_ruler_tile(int zoom, bool vertical) {
    using namespace ruler;
    const tile_spec* row_of_zoom = nullptr;
    for (const auto& row : tile_table)
        if (row.zoom == zoom) row_of_zoom = &row;
    if (!row_of_zoom) throw std::invalid_argument("no ruler tile for this zoom");
    // Drawn horizontal, (along, across); a vertical tile swaps the axes.
    const int t = ruler_thickness;
    const int w = vertical ? t : row_of_zoom->length, h = vertical ? row_of_zoom->length : t;
    argb_image img(w, h, opaque(ruler_white));
    auto mark = [&](int along, int across) {
        if (vertical)
            img.at(across, along) = opaque(ruler_grey);
        else
            img.at(along, across) = opaque(ruler_grey);
    };
    for (int a = 0; a < t; ++a) mark(0, a);
    for (int a = 0; a < row_of_zoom->length; ++a) mark(a, t - 1);
    auto ticks = [&](const auto& positions, int first) {
        for (int pos : positions)
            if (pos)
                for (int a = first; a <= tick_last; ++a) mark(pos, a);
    };
    ticks(row_of_zoom->long_ticks, long_tick_first);
    ticks(row_of_zoom->short_ticks, short_tick_first);
    return img;
}

argb_image draw_corner_image(bool enlarge) {
    using namespace ruler;
    const int n = corner_size, s = corner_triangle_side;
    argb_image img(n, n, opaque(ruler_white));
    for (int y = 1; y < n - 1; ++y)
        for (int x = 1; x < n - 1; ++x) {
            // Distances from the margin towards the centre, per corner.
            const int u = std::min(x - 1, n - 2 - x), v = std::min(y - 1, n - 2 - y);
            if (u >= s || v >= s) continue;
            const bool inside = enlarge ? u + v <= s - 1 : u + v >= s - 1;
            if (inside) img.at(x, y) = opaque(ruler_grey);
        }
    return img;
}
