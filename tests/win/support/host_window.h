// A plain top-level window to parent controls in tests. It logs what it
// receives into an optional message_log and answers notifications with a
// settable result.
#pragma once
#include "message_log.h"

#include <windows.h>

#include <climits>
#include <utility>
#include <vector>

namespace testing_support {

class host_window {
public:
    explicit host_window(int width = 400, int height = 400, message_log* log = nullptr);
    ~host_window();
    host_window(const host_window&) = delete;
    host_window& operator=(const host_window&) = delete;

    HWND hwnd() const { return window_; }
    void set_log(message_log* log) { log_ = log; }
    LRESULT notify_result = 0;  // answer to WM_NOTIFY and TSM_CHILDNOTIFY
    // One more message with an answer of its own, when set.
    UINT answered_message = 0;
    LRESULT answer = 0;

    // A child window of any class, ANSI (the library's classes) or wide.
    HWND create_child(const char* class_name, DWORD style, int x, int y, int width, int height, int id) const;

private:
    static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
    HWND window_ = nullptr;
    message_log* log_ = nullptr;
};

// Client-area pixels of a window (as shown on screen) or of a DC.
struct pixel_grid {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

pixel_grid read_window_pixels(HWND window);
// What the window shows once its pending paints are done, without
// repainting the rest: a part left out of an update stays as it was.
pixel_grid read_shown_pixels(HWND window);
pixel_grid read_dc_pixels(HDC dc, int width, int height);
// What the screen shows in a rectangle of screen coordinates.
pixel_grid read_screen_pixels(const RECT& area);

// Width and height of the smallest box holding every pixel of a colour in
// the columns before column_end; 0 x 0 when there is none.
struct extent {
    int width = 0, height = 0;
    friend bool operator==(extent a, extent b) { return a.width == b.width && a.height == b.height; }
};
extent colour_extent(const pixel_grid& px, COLORREF colour, int column_end = INT_MAX);
// The first and last rows of a column showing a colour; -1 for none.
std::pair<int, int> colour_rows(const pixel_grid& px, int column, COLORREF colour);
// The first column of a row showing a colour; the width for none.
int first_column(const pixel_grid& px, int row, COLORREF colour);

}  // namespace testing_support
