// A top-level window covering the virtual screen (every monitor) with a
// picture whose every pixel is known, for tests that capture the screen.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace testing_support {

// Every screen pixel's colour differs from its neighbours' in each channel;
// x and y are screen coordinates, negative left of or above the primary.
inline COLORREF pattern(int x, int y) { return RGB(x * 7 % 256, y * 13 % 256, (x + 3 * y) % 256); }

class pattern_window {
public:
    pattern_window();
    ~pattern_window();
    pattern_window(const pattern_window&) = delete;
    pattern_window& operator=(const pattern_window&) = delete;

    HWND hwnd() const { return window_; }
    // Waits until the screen shows the pattern at points that the given
    // rectangle (a test's own window, say) does not cover.
    bool wait_until_shown(const RECT& except = {}) const;
    // How often the window has been activated: another program that hides
    // its windows can hand the activation over to it.
    int activations() const { return activations_; }

private:
    static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
    HWND window_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int activations_ = 0;
    // The picture, drawn once: a paint copies only the part uncovered.
    HBITMAP picture_ = nullptr;
    HDC picture_dc_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
};

// One pixel of the screen as it shows now.
COLORREF screen_pixel(int x, int y);

// The bytes of a 24-bit Windows bitmap file of 40 x 30 pixels, all of one
// colour (a tutorial picture for the capture view).
std::string one_colour_bitmap_file(COLORREF c);

}  // namespace testing_support
