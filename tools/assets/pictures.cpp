#include "assets/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/pixel_font.h"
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

namespace {

// Pixel art rows: '#' black, 'o' white, anything else transparent.
mono_image mono_from_rows(const std::vector<const char*>& rows, int size) {
    mono_image cur(size, size);
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; rows[y][x]; ++x) {
            if (rows[y][x] == '#') cur.at(x, y) = mono_pixel::black;
            else if (rows[y][x] == 'o') cur.at(x, y) = mono_pixel::white;
        }
    return cur;
}

}  // namespace

mono_image draw_hand_cursor() {
    // Fingers together and upright, thumb out to the right; the index
    // finger's left edge runs down column 0, so the hotspot (0, 1) is on it.
    mono_image cur = mono_from_rows(
        {
            ".###.###",
            "#ooo#ooo#",
            "#ooo#ooo####",
            "#ooo#ooo#ooo#",
            "#ooo#ooo#ooo####",
            "#ooo#ooo#ooo#ooo#",
            "#ooo#ooo#ooo#ooo#",
            "#ooo#ooo#ooo#ooo#",
            "#ooo#ooo#ooo#ooo#....###",
            "#ooo#ooo#ooo#ooo#...#ooo#",
            "#ooo#ooo#ooo#ooo#..#oooo#",
            "#ooooooooooooooo#.#oooo#",
            "#ooooooooooooooo##oooo#",
            "#oooooooooooooooooooo#",
            "#ooooooooooooooooooo#",
            "#oooooooooooooooooo#",
            "#ooooooooooooooooo#",
            "#ooooooooooooooooo#",
            "#ooooooooooooooooo#",
            ".#ooooooooooooooo#",
            "..#ooooooooooooo#",
            "...#ooooooooooo#",
            "....###########",
        },
        32);
    cur.hotspot_x = 0;
    cur.hotspot_y = 1;
    return cur;
}

namespace {

// The magnifying glass, lens centre (10.5, 10.5): a black ring 7.5 to 10
// pixels out round white glass, a handle down the diagonal to the bottom
// right and a short black spike up the diagonal, ending on the hotspot
// (0, 0) so the pointed-at pixel is marked.
constexpr double lens_centre = 10.5;
constexpr double glass_radius = 7.5;
constexpr double lens_radius = 10;

bool in_handle(int x, int y) { return x >= 0 && y >= 0 && std::abs(x - y) <= 4 && x + y >= 21 && x + y <= 54; }
bool in_tip(int x, int y) { return x >= 0 && y >= 0 && std::abs(x - y) <= 1 && x + y <= 7; }
bool in_lens(int x, int y) { return std::hypot(x - lens_centre, y - lens_centre) < lens_radius; }

}  // namespace

mono_image draw_zoom_cursor(bool zoom_in) {
    mono_image cur(32, 32);
    auto covered = [](int x, int y) { return in_handle(x, y) || in_lens(x, y); };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x - lens_centre, y - lens_centre);
            if (d < glass_radius) cur.at(x, y) = mono_pixel::white;
            else if (d < lens_radius) cur.at(x, y) = mono_pixel::black;
            else if (in_tip(x, y)) cur.at(x, y) = mono_pixel::black;
            else if (in_handle(x, y)) {
                // Outlined where the shape ends, so the white never meets the screen.
                const bool edge = !covered(x - 1, y) || !covered(x + 1, y) || !covered(x, y - 1) || !covered(x, y + 1);
                cur.at(x, y) = edge ? mono_pixel::black : mono_pixel::white;
            }
        }
    // The sign, two pixels thick across the glass's centre.
    for (int a = 6; a <= 15; ++a)
        for (int b = 10; b <= 11; ++b) {
            cur.at(a, b) = mono_pixel::black;
            if (zoom_in) cur.at(b, a) = mono_pixel::black;
        }
    return cur;
}

namespace {

constexpr uint32_t tutor_background = opaque(0xF4F6FA);
constexpr uint32_t tutor_text = opaque(0x202020);
constexpr uint32_t tutor_accent = opaque(0x0078D7);
constexpr uint32_t tutor_selection = opaque(0xDCEBF9);
constexpr uint32_t screen_border = opaque(0xADADAD);

void fill_rect(argb_image& img, int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = std::max(y0, 0); y <= std::min(y1, img.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, img.width - 1); ++x) img.at(x, y) = colour;
}

void frame_rect(argb_image& img, int x0, int y0, int x1, int y1, uint32_t colour) {
    fill_rect(img, x0, y0, x1, y0, colour);
    fill_rect(img, x0, y1, x1, y1, colour);
    fill_rect(img, x0, y0, x0, y1, colour);
    fill_rect(img, x1, y0, x1, y1, colour);
}

// The rows of a mouse pointer, tip at the top-left.
const std::vector<const char*> pointer_rows = {
    "#",
    "##",
    "#o#",
    "#oo#",
    "#ooo#",
    "#oooo#",
    "#ooooo#",
    "#oooooo#",
    "#ooooooo#",
    "#oooooooo#",
    "#ooooo#####",
    "#oo#oo#",
    "#o#.#oo#",
    "##..#oo#",
    "#....#oo#",
    ".....#oo#",
    "......##",
};

void draw_pointer(argb_image& img, int tip_x, int tip_y) {
    const mono_image p = mono_from_rows(pointer_rows, 20);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.at(x, y) == mono_pixel::black) img.at(tip_x + x, tip_y + y) = opaque(0x000000);
            else if (p.at(x, y) == mono_pixel::white) img.at(tip_x + x, tip_y + y) = opaque(0xFFFFFF);
        }
}

// A two-pixel line from (x0, y0) to (x1, y1) with a filled arrowhead at
// its end.
void draw_arrow(argb_image& img, double x0, double y0, double x1, double y1, uint32_t colour) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    const double head = 9, half_width = 5;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Coordinates along the arrow from its start and across it.
            const double along = (x - x0) * ux + (y - y0) * uy;
            const double across = std::abs(-(x - x0) * uy + (y - y0) * ux);
            const bool shaft = along >= 0 && along <= len - head && across <= 1.0;
            const bool tip = along > len - head && along <= len && across <= half_width * (len - along) / head;
            if (shaft || tip) img.at(x, y) = colour;
        }
}

void draw_centred_text(argb_image& img, int y, const std::string& text, uint32_t colour, int scale = 1) {
    draw_text(img, (img.width - text_width(text, scale)) / 2, y, text, colour, scale);
}

}  // namespace

// The capture button's own icon, laid over the picture by its coverage.
void draw_icon(argb_image& img, const argb_image& icon, int x0, int y0) {
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const uint32_t src = icon.at(x, y), dst = img.at(x0 + x, y0 + y), a = src >> 24;
            auto mix = [&](int shift) { return ((src >> shift & 0xFF) * a + (dst >> shift & 0xFF) * (255 - a) + 127) / 255; };
            img.at(x0 + x, y0 + y) = 0xFF000000u | mix(16) << 16 | mix(8) << 8 | mix(0);
        }
}

argb_image draw_tutor_picture() {
    argb_image img(256, 256, tutor_background);
    draw_centred_text(img, 6, "Getting started", tutor_text, 2);

    // No button here, nothing to click: the toolbar's target icon itself,
    // and an arrow to the right edge, beside which the real one stands.
    draw_icon(img, draw_target_icon(), tutor_icon_x, tutor_icon_y);
    const int arrow_y = tutor_icon_y + 24;
    draw_arrow(img, tutor_icon_x + 52, arrow_y, 252, arrow_y, tutor_accent);
    const char* const words[] = {"Press the target", "button to the right", "and drag over", "the screen."};
    for (int i = 0; i < 4; ++i) draw_text(img, 12, tutor_icon_y + 6 + 10 * i, words[i], tutor_text);

    // A piece of screen with the area dragged over it, corner to corner.
    const int sx0 = 24, sy0 = 84, sx1 = 231, sy1 = 179;
    fill_rect(img, sx0, sy0, sx1, sy1, opaque(0xFFFFFF));
    frame_rect(img, sx0, sy0, sx1, sy1, screen_border);
    const int ax0 = 64, ay0 = 100, ax1 = 192, ay1 = 162;
    fill_rect(img, ax0, ay0, ax1, ay1, tutor_selection);
    for (int x = ax0; x <= ax1; ++x)
        if ((x - ax0) % 6 < 4) img.at(x, ay0) = img.at(x, ay1) = tutor_accent;
    for (int y = ay0; y <= ay1; ++y)
        if ((y - ay0) % 6 < 4) img.at(ax0, y) = img.at(ax1, y) = tutor_accent;
    draw_arrow(img, ax0 + 10, ay0 + 8, ax1 - 12, ay1 - 8, tutor_accent);
    draw_pointer(img, ax1, ay1);

    draw_text(img, 40, 194, "1. Press the target button.", tutor_text);
    draw_text(img, 40, 210, "2. Drag over the screen.", tutor_text);
    draw_text(img, 40, 226, "3. Release the mouse button.", tutor_text);
    return img;
}

namespace {

constexpr uint32_t icon_ink = 0xFF202020;
constexpr uint32_t icon_white = 0xFFFFFFFF;
constexpr uint32_t icon_glass = 0xFFD6EAFA;
constexpr uint32_t icon_red = 0xFFD02020;
constexpr uint32_t icon_blue = 0xFF2F6FD0;

// One layer of a supersampled icon: the first layer whose shape holds a
// sample point gives its colour, so layers are listed top first.
struct icon_layer {
    std::function<bool(double, double)> holds;
    uint32_t colour;
};

double segment_distance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

auto capsule(double ax, double ay, double bx, double by, double radius) {
    return [=](double x, double y) { return segment_distance(x, y, ax, ay, bx, by) <= radius; };
}
auto disc(double cx, double cy, double radius) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; };
}
// Inside the triangle a, b, c (either winding).
auto triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        auto side = [](double px, double py, double qx, double qy, double x, double y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        const double d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
        return !(negative && positive);
    };
}

// Coordinates are in pixels, (0, 0) the top-left corner of the picture.
argb_image render_layers(int size, const std::vector<icon_layer>& layers) {
    argb_image img(size, size);
    constexpr int samples = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = px + (sx + 0.5) / samples, y = py + (sy + 0.5) / samples;
                    for (const icon_layer& layer : layers)
                        if (layer.holds(x, y)) {
                            r += layer.colour >> 16 & 0xFF;
                            g += layer.colour >> 8 & 0xFF;
                            b += layer.colour & 0xFF;
                            a += 1;
                            break;
                        }
                }
            if (a == 0) continue;
            const auto channel = [&](double sum) { return uint32_t(std::lround(sum / a)); };
            const uint32_t alpha = uint32_t(std::lround(a / (samples * samples) * 255.0));
            img.at(px, py) = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    return img;
}

// A shape outlined: the fill, then the same shape grown by the outline.
template <typename Grown>
void outlined(std::vector<icon_layer>& layers, Grown shape, double radius, double outline, uint32_t fill) {
    layers.push_back({shape(radius), fill});
    layers.push_back({shape(radius + outline), icon_ink});
}

}  // namespace

argb_image draw_target_icon() {
    // Centre (24, 24): a red dot, a ring and cross hairs that stop short of
    // the centre so the pointed-at spot stays visible.
    const double c = 24;
    std::vector<icon_layer> layers;
    layers.push_back({disc(c, c, 3), icon_red});
    layers.push_back({disc(c, c, 4.5), icon_white});
    auto hair = [&](double ax, double ay, double bx, double by) {
        return [=](double r) { return capsule(ax, ay, bx, by, r); };
    };
    const double inner = 8.5, outer = 21.5;
    const struct { double ax, ay, bx, by; } hairs[] = {
        {c, c - outer, c, c - inner}, {c, c + inner, c, c + outer}, {c - outer, c, c - inner, c}, {c + inner, c, c + outer, c}};
    for (const auto& h : hairs) layers.push_back({hair(h.ax, h.ay, h.bx, h.by)(1.2), icon_ink});
    // The ring: white edged with ink on both sides, so it shows on any face.
    layers.push_back({[=](double x, double y) {
                          const double d = std::hypot(x - c, y - c);
                          return d >= 14.5 && d <= 16.5;
                      },
                      icon_red});
    layers.push_back({[=](double x, double y) {
                          const double d = std::hypot(x - c, y - c);
                          return d >= 13.5 && d <= 17.5;
                      },
                      icon_ink});
    for (const auto& h : hairs) layers.push_back({hair(h.ax, h.ay, h.bx, h.by)(2.4), icon_white});
    return render_layers(48, layers);
}

argb_image draw_pipette_icon() {
    // Lying on the diagonal: the tip at the bottom left, the rubber bulb
    // at the top right, a collar between bulb and glass.
    std::vector<icon_layer> layers;
    layers.push_back({capsule(15.5, 8.5, 19.5, 4.5, 2.6), icon_blue});     // bulb
    layers.push_back({capsule(12.5, 8.0, 16.0, 11.5, 1.3), icon_ink});     // collar
    layers.push_back({capsule(4.0, 20.0, 13.0, 11.0, 1.5), icon_glass});   // glass
    layers.push_back({capsule(4.0, 20.0, 13.0, 11.0, 2.6), icon_ink});
    layers.push_back({capsule(15.5, 8.5, 19.5, 4.5, 3.8), icon_ink});
    layers.push_back({capsule(12.0, 7.5, 16.5, 12.0, 2.3), icon_ink});
    layers.push_back({capsule(2.2, 21.8, 4.0, 20.0, 1.0), icon_ink});      // the point
    return render_layers(24, layers);
}

argb_image draw_dashed_rect_icon() {
    // Two-pixel dashes, three on and two off, round (2, 4)-(21, 19), with
    // the corners always drawn so the rectangle reads as one.
    argb_image img(24, 24);
    const int x0 = 2, y0 = 4, x1 = 21, y1 = 19;
    auto dash = [](int along) { return along % 5 < 3; };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const bool horizontal = y <= y0 + 1 || y >= y1 - 1, vertical = x <= x0 + 1 || x >= x1 - 1;
            if (!horizontal && !vertical) continue;
            const bool corner = horizontal && vertical;
            if (corner || (horizontal && dash(x - x0)) || (vertical && dash(y - y0))) img.at(x, y) = icon_ink;
        }
    return img;
}

argb_image draw_hand_icon() {
    // An open hand, fingers upright, thumb out to the left: '#' ink,
    // 'o' fill.
    static const char* const rows[] = {
        "..........##............",
        "......##.#oo#.##........",
        ".....#oo##oo##oo#.......",
        ".....#oo##oo##oo#.##....",
        ".....#oo##oo##oo##oo#...",
        ".....#oo##oo##oo##oo#...",
        ".....#oo##oo##oo##oo#...",
        ".....#oo##oo##oo##oo#...",
        ".....#oo##oo##oo##oo#...",
        ".##..#oo##oo##oo##oo#...",
        "#oo#.#oo##oo##oo##oo#...",
        "#ooo##ooooooooooooooo#..",
        ".#ooo#oooooooooooooooo#.",
        "..#oo#oooooooooooooooo#.",
        "..#ooooooooooooooooooo#.",
        "...#oooooooooooooooooo#.",
        "...#ooooooooooooooooo#..",
        "....#oooooooooooooooo#..",
        ".....#oooooooooooooo#...",
        "......#ooooooooooooo#...",
        ".......#ooooooooooo#....",
        "........#oooooooooo#....",
        "........############....",
        "........................",
    };
    argb_image img(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24 && rows[y][x]; ++x) {
            if (rows[y][x] == '#') img.at(x, y) = icon_ink;
            else if (rows[y][x] == 'o') img.at(x, y) = 0xFFF6DEC4;
        }
    return img;
}

argb_image draw_corner_arrows_icon(bool outwards) {
    // Drawn for the top-left corner and mirrored into the other three: an
    // arrowhead with its right angle in the corner (outwards) or pointing
    // at the centre, and a shaft along the diagonal.
    std::vector<icon_layer> layers;
    for (int corner = 0; corner < 4; ++corner) {
        const bool flip_x = corner & 1, flip_y = corner & 2;
        auto mirrored = [=](auto shape) {
            return [=](double x, double y) { return shape(flip_x ? 24 - x : x, flip_y ? 24 - y : y); };
        };
        // Edges on pixel boundaries keep the heads crisp; the shafts stop
        // short of the centre so the four arrows stay apart.
        if (outwards) {
            layers.push_back({mirrored(triangle(2, 2, 9, 2, 2, 9)), icon_blue});
            layers.push_back({mirrored(capsule(4, 4, 8.5, 8.5, 1.2)), icon_blue});
        } else {
            layers.push_back({mirrored(triangle(10, 10, 10, 4, 4, 10)), icon_blue});
            layers.push_back({mirrored(capsule(2.5, 2.5, 6.5, 6.5, 1.2)), icon_blue});
        }
    }
    // The ink: every shape grown by a pixel, behind all the fills.
    const size_t fills = layers.size();
    for (size_t i = 0; i < fills; ++i) {
        auto inner = layers[i].holds;
        layers.push_back({[=](double x, double y) {
                              return inner(x, y) || inner(x - 1, y) || inner(x + 1, y) || inner(x, y - 1) ||
                                     inner(x, y + 1) || inner(x - 0.7, y - 0.7) || inner(x + 0.7, y + 0.7) ||
                                     inner(x - 0.7, y + 0.7) || inner(x + 0.7, y - 0.7);
                          },
                          icon_ink});
    }
    return render_layers(24, layers);
}

argb_image draw_zoom_icon(bool zoom_in) {
    // The lens at the top left, centre (9.5, 9.5), the handle down to the
    // bottom right, the sign across the glass.
    const double c = 9.5;
    std::vector<icon_layer> layers;
    layers.push_back({capsule(6, c, 13, c, 1.1), icon_ink});
    if (zoom_in) layers.push_back({capsule(c, 6, c, 13, 1.1), icon_ink});
    layers.push_back({disc(c, c, 6.0), icon_glass});
    layers.push_back({disc(c, c, 8.2), icon_ink});
    layers.push_back({capsule(15.5, 15.5, 21.0, 21.0, 2.3), icon_ink});
    return render_layers(24, layers);
}
