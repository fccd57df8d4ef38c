// Capture mode: while the toolbar's "Capture Screen Area" button is held,
// a topmost overlay holds the frozen screen, a grey frame follows the
// pointer round the area to capture, and a lens in a top corner shows that
// area at the capture view's magnification.
#pragma once
#include <windows.h>

#include "ruler/core/capture_area.h"
#include "ruler/core/capture_keys.h"
#include "ruler/desktop.h"
#include "ruler/memory_picture.h"

#include <optional>
#include <vector>

namespace corvelle {

constexpr const wchar_t* capture_overlay_class = L"mon";

// The virtual screen as it was when capture mode began, every monitor of
// it. Its picture and the overlay's client area start at the virtual
// screen's top-left: overlay coordinates are screen coordinates less it.
class frozen_screen {
public:
    frozen_screen() = default;
    ~frozen_screen() { picture_.release(); }
    frozen_screen(const frozen_screen&) = delete;
    frozen_screen& operator=(const frozen_screen&) = delete;

    void refresh_size();
    // Copies the live screen. Called before the overlay shows: a desktop
    // that does not keep the pixels under a window that has not painted
    // would otherwise hand back the overlay's blank surface.
    void grab();
    // Copies the frozen picture 1:1 into the same rectangle of dc.
    void restore(HDC dc, const pixel_rect& r) const;
    HDC dc() const { return picture_.dc; }
    const desktop& layout() const { return desktop_; }
    int width() const { return desktop_.bounds.right - desktop_.bounds.left; }
    int height() const { return desktop_.bounds.bottom - desktop_.bounds.top; }
    // The monitor the screen point p is on (or nearest to), in overlay coordinates.
    pixel_rect monitor_at(pixel_point p) const;
    pixel_point to_overlay(pixel_point p) const { return {p.x - desktop_.bounds.left, p.y - desktop_.bounds.top}; }
    pixel_rect to_screen(const pixel_rect& r) const;
    // Every monitor, in overlay coordinates.
    std::vector<pixel_rect> overlay_monitors() const;

private:
    desktop desktop_{};
    memory_picture picture_;
};

// The not-xor frame round the area: drawing the same rectangle twice
// leaves the picture as it was.
class area_frame {
public:
    // monitors in overlay coordinates: at their outer edges the frame
    // comes inside the area.
    void init(int e, std::vector<pixel_rect> monitors);
    // The pointer and its monitor in overlay coordinates.
    void move_to(pixel_point pointer, const pixel_rect& monitor);
    // Erases the last frame, draws the current one and keeps it as shown.
    void redraw(HDC dc);
    // Draws the frame the overlay should show again, without changing it.
    void repaint(HDC dc) const;
    void forget() { last_drawn_ = nothing_drawn; }
    const pixel_rect& current() const { return current_; }
    const pixel_rect& shown() const { return shown_; }

private:
    static constexpr pixel_rect nothing_drawn{-1000, -1000, -1000, -1000};
    void draw(HDC dc, const pixel_rect& r) const;

    int area_width_ = 0, area_height_ = 0;
    std::vector<pixel_rect> monitors_;
    pixel_rect last_drawn_ = nothing_drawn;
    pixel_rect current_{0, 0, 0, 0};
    pixel_rect shown_{0, 0, 0, 0};
};

// The magnifier lens in the top-left or top-right corner, drawn from the
// frozen picture.
class lens_placer {
public:
    explicit lens_placer(const frozen_screen& screen) : screen_(screen) {}
    void init(int border);  // the side rulers' border of the view
    // Moves the lens out of the area's way within the area's monitor if
    // need be, then draws it; both in overlay coordinates.
    void place_and_draw(HDC dc, const pixel_rect& area, const pixel_rect& monitor);
    // Draws the shown lens again, without changing it.
    void repaint(HDC dc) const;
    lens_side side() const { return side_; }

private:
    void draw(HDC dc, const pixel_rect& lens) const;

    const frozen_screen& screen_;
    int border_ = 0;
    pixel_rect source_{0, 0, 0, 0};
    lens_side side_ = lens_side::right;  // kept from one capture to the next
    std::optional<pixel_rect> shown_;    // on the monitor of the last move
};

// Hides a top-level window and leaves the activation where it is.
// ShowWindow would hand it to the next window, which may be another
// program's: that program comes forward and repaints as active under the
// frozen picture, and under Wine its raise can land above the overlay.
void hide_without_activating(HWND window);

class capture_mode {
public:
    // owner receives MSG_CAPTURE_RELEASED when the release reaches the overlay.
    capture_mode(HINSTANCE instance, HWND owner);
    ~capture_mode();
    capture_mode(const capture_mode&) = delete;
    capture_mode& operator=(const capture_mode&) = delete;

    // by_key: no held button drives this capture mode (the capture hotkey,
    // Space on the capture button); Enter, Space, a left or a right click
    // on the overlay then end it too.
    void start(int zoom, int border, bool by_key = false);
    void track();
    // An arrow key: the pointer moves by a screen pixel (Shift: 10), kept
    // on the virtual screen, and the frame and the lens follow.
    void nudge(arrow_key key, bool shift);
    pixel_rect end();
    bool active() const;
    HWND overlay() const;

    // For the overlay window: its paint, and what it posts to the owner
    // (the release reached it, or Escape or a lost mouse ends capture mode
    // without a picture).
    void paint(HDC dc, const RECT& r) const;
    void release_on_overlay() const;
    void cancel_from_overlay() const;
    bool by_key() const { return by_key_; }

private:
    void follow_pointer();
    void follow_pointer_to(pixel_point pointer);

    HWND overlay_ = nullptr;
    HWND owner_ = nullptr;
    int e_ = 0;
    frozen_screen screen_;
    area_frame frame_;
    lens_placer lens_{screen_};
    int zoom_ = 1;
    bool active_ = false;
    bool by_key_ = false;
};

}  // namespace corvelle
