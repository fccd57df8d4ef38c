// Geometry of the capture view: the view rectangle in magnified
// coordinates (screen pixel x zoom), the magnified cache around it, and the
// mapping between view client pixels and screen pixels.
#pragma once
#include <optional>

namespace corvelle {

// Right and bottom exclusive.
struct pixel_rect {
    int left, top, right, bottom;
    bool operator==(const pixel_rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct pixel_point {
    int x, y;
    bool operator==(const pixel_point& o) const { return x == o.x && y == o.y; }
};

constexpr int view_zoom_min = 1;
constexpr int view_zoom_max = 16;
// The border in full screen, where the side rulers are always drawn.
constexpr int view_full_screen_border = 15;

int effective_border(bool full_screen, int windowed_border);

// 1, 2, 4, 8 or 16: the only factors a view shows.
bool is_view_zoom(int zoom);
// The factor of the defzoom setting, 0 to 4; 1 for a value outside, which
// only a hand-edited settings file can hold.
int zoom_of_default(int defzoom);

// v moved towards zero to a multiple of zoom (C++ remainder semantics).
int trunc_to_zoom(int v, int zoom);

// Half a view size of margin on every side, aligned to whole screen
// pixels: panning that far needs no new magnification, and a full-screen
// cache stays within four screens' worth of pixels.
pixel_rect cache_rect(const pixel_rect& view, int zoom);

// That region less what lies outside the magnified screen, which no view
// ever shows.
pixel_rect cache_on_screen(const pixel_rect& view, int zoom, int screen_width, int screen_height);

// The screen-copy area magnified into the cache, in screen pixels.
struct screen_area { int x, y, width, height; };
screen_area cache_source(const pixel_rect& cache, int zoom);

// Pushes the rectangle back inside the magnified screen. Both overhangs are
// taken before the left/top shift, so a rectangle wider than the screen
// ends with its right at the screen's edge and its left where the
// overhang puts it.
pixel_rect clamp_to_magnified_screen(pixel_rect r, int screen_width, int screen_height, int zoom);

// What the screen copy knows about its geometry.
struct view_geometry {
    int zoom = 1;
    pixel_rect view{0, 0, 0, 0};
    pixel_rect cache{0, 0, 0, 0};
    int offset_x = 0, offset_y = 0;  // the view's top-left inside the cache
    int screen_width = 0, screen_height = 0;
    // The screen copy's top-left in screen coordinates: the virtual
    // screen's, left of or above the primary monitor when one lies there.
    pixel_point origin{0, 0};
    bool has_capture = false;
};

// Stores zoom and rectangle, clamps, and moves the cache when the zoom
// changed or the view left it. True when the cache must be rebuilt.
bool set_zoom_and_view(view_geometry& g, int zoom, const pixel_rect& r);

// Puts the cache round the view as it is now, with the offsets: for a new
// capture, and for a cache that could not be made and is tried again.
void renew_cache(view_geometry& g);

// The same capture in a view of another size (the view laid out at another
// DPI): the view keeps its top-left and zoom where the screen allows, and
// the cache is put round it afresh.
void resize_view(view_geometry& g, int width, int height, int border);

// The screen pixels behind part of the picture area (client coordinates,
// right and bottom exclusive), kept on the screen copy, and the client
// point where the first one's zoom x zoom block starts: what a paint
// magnifies itself while there is no cache.
struct magnified_part {
    screen_area from;
    pixel_point at;
};
magnified_part screen_behind(const pixel_rect& part, const view_geometry& g, int border);

// A view rectangle whose top-left is (left, top), sized to the picture
// area of a width x height view with the given border.
pixel_rect view_rect_at(int left, int top, int width, int height, int border);

// A new capture from screen point (x, y): the grabbed screen's size, the
// view rectangle starting at that point, and a fresh cache.
void capture_at(view_geometry& g, int x, int y, int zoom, int width, int height, int border,
                int screen_width, int screen_height);

// A capture of the desktop (the virtual screen, in screen coordinates)
// from screen point (x, y), which becomes the copy's point (x - left,
// y - top).
void capture_at(view_geometry& g, int x, int y, int zoom, int width, int height, int border,
                const pixel_rect& desktop);

// The view rectangle in magnified coordinates counted from the primary
// monitor's top-left, where the side rulers have their 0.
pixel_rect ruler_view(const view_geometry& g);

// The screen point of a capture request: low and high word, each signed.
pixel_point capture_point(unsigned long long wparam);

// View client coordinate -> magnified and screen coordinate along one
// axis; origin is the view rectangle's left (or top). The division
// truncates.
int magnified_at(int p, int origin, int border);
int screen_at(int p, int origin, int border, int zoom);
// Magnified coordinate -> view client coordinate.
int view_at(int magnified, int origin, int border);
pixel_point screen_pixel_at(pixel_point p, const pixel_rect& view, int border, int zoom);

// b <= p < size - b on both axes: the picture, as presses see it.
bool in_picture(int px, int py, int width, int height, int border);
// b < p < size - b: the stricter test of the Alt key handling.
bool strictly_in_picture(int px, int py, int width, int height, int border);
// The square at the top-right where the top and right bands meet.
bool in_corner_square(int px, int py, int width, int border);

enum class press_area { corner_square, outside, picture };
press_area classify_press(int px, int py, int width, int height, int border, bool has_capture);

// A zoom click at client (px, py): the new zoom and the rectangle that
// keeps the clicked point centred, not yet clamped. Empty when the new zoom
// would leave 1 ... 16.
struct zoom_change {
    int zoom;
    pixel_rect view;
};
std::optional<zoom_change> zoom_about_point(const pixel_rect& view, int zoom, int border, int px,
                                            int py, bool zoom_in);

// The hand tool: the picture follows the pointer pixel for pixel.
pixel_rect hand_drag_rect(const pixel_rect& at_press, pixel_point press, pixel_point now);

}  // namespace corvelle
