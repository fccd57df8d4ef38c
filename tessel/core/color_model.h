// Colour model of the library: the integer component units, the nine
// colour modes and the conversions between COLORREF values and component
// triples. All arithmetic is in double with the exact constants below, so
// every build (native, x86_64, i686 with SSE2) gives the same bits.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace tessel {

// A colour as 0x00BBGGRR (red in the low byte), the form of every message.
using colorref = uint32_t;
// A back-buffer pixel as 0x00RRGGBB.
using pixel = uint32_t;

constexpr colorref make_colorref(int r, int g, int b) {
    return colorref(r & 0xFF) | colorref(g & 0xFF) << 8 | colorref(b & 0xFF) << 16;
}
constexpr int red_of(colorref c) { return int(c & 0xFF); }
constexpr int green_of(colorref c) { return int(c >> 8 & 0xFF); }
constexpr int blue_of(colorref c) { return int(c >> 16 & 0xFF); }
constexpr pixel to_pixel(colorref c) {
    return pixel(red_of(c)) << 16 | pixel(green_of(c)) << 8 | pixel(blue_of(c));
}
constexpr colorref from_pixel(pixel p) {
    return make_colorref(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
}

// Unit constants; multiplications by these, never divisions.
constexpr double tenth = 0.1;
constexpr double thousandth = 0.001;
constexpr double channel_fraction = 0.00392156862745098;  // nearest double to 1/255
constexpr double sixtieth = 0.016666666666666666;         // nearest double to 1/60

struct rgb_fractions { double r, g, b; };
struct hsv_value { double h, s, v; };  // hue in degrees, s and v in 0..1
struct hsl_value { double h, l, s; };  // hue in degrees, l and s in 0..1

// Each answers nothing (a domain error) when an input lies out of range:
// hue outside 0..360 degrees, any fraction outside 0..1.
std::optional<rgb_fractions> hsv_to_rgb(double h, double s, double v);
std::optional<hsv_value> rgb_to_hsv(double r, double g, double b);
std::optional<rgb_fractions> hsl_to_rgb(double h, double l, double s);  // lightness first
std::optional<hsl_value> rgb_to_hsl(double r, double g, double b);

// One component of an HSL colour on the hue circle; h may lie one turn
// outside 0..360. Also used on 16.16 fixed-point m1 and m2 by the strips.
double hue_ramp(double m1, double m2, double h);

// Each channel rounded to the nearest of 0..255; a domain error is black.
colorref to_colorref(double r, double g, double b);
colorref to_colorref(const std::optional<rgb_fractions>& c);

// The channel of a COLORREF as a fraction, channel x 0.00392156862745098.
inline double fraction_of(int channel) { return channel * channel_fraction; }

// The triple (z, x, y) of a mode: z the slider component, x the picker's
// horizontal component, y its vertical one.
struct components {
    int z = 0, x = 0, y = 0;
    friend bool operator==(const components& a, const components& b) {
        return a.z == b.z && a.x == b.x && a.y == b.y;
    }
    friend bool operator!=(const components& a, const components& b) { return !(a == b); }
};

// Largest value of z, x and y in a mode; nothing for modes above 8.
struct mode_limits { int z_max, x_max, y_max; };
std::optional<mode_limits> limits_of(int mode);

// The three families of three modes each, and the mode's family (or -1).
enum colour_family { family_rgb = 0, family_hsb = 1, family_hsl = 2 };
int family_of(int mode);

// The picker's view. compose answers 0 and decompose (0, 0, 0) for any
// mode other than 0..8 (MODE_INVERTED must be dropped by the caller).
// decompose rounds the HSB and HSL components up.
colorref compose(int mode, int z, int x, int y);
inline colorref compose(int mode, const components& c) { return compose(mode, c.z, c.x, c.y); }
components decompose(int mode, colorref c);

// The controller's three-slider view of a family: red, green, blue; hue,
// saturation, value; hue, lightness, saturation. distribute truncates.
colorref compose_sliders(int family, int s0, int s1, int s2);
std::array<int, 3> distribute(int family, colorref c);

// Whole-degree and whole-percent views of the current triple, defined in
// modes 0 to 5; the getters answer 0 in the other modes.
int hue_degrees(int mode, const components& c);
int saturation_percent(int mode, const components& c);
int brightness_percent(int mode, const components& c);

// The triple after setting one HSB component in whole units; the other two
// are re-quantised to whole degrees and percent. Modes 6 and above give
// (0, 0, 0). An argument outside 0..360 or 0..100 leaves an RGB mode's
// triple as it was; the HSB modes store what the argument gives.
components set_hue(int mode, const components& current, int degrees);
components set_saturation(int mode, const components& current, int percent);
components set_brightness(int mode, const components& current, int percent);

}  // namespace tessel
