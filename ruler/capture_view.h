// The capture view (class_ruler): a still copy of the screen magnified 1
// to 16 times, framed by the side rulers, on which the user picks colours,
// measures rectangles, pans and zooms. Until the first capture it shows
// the tutorial picture "tutor.dat" from beside the program.
#pragma once
#include <windows.h>

#include "ruler/core/view_geometry.h"
#include "ruler/screen_copy.h"

namespace corvelle {

struct color_controls;

constexpr const wchar_t* capture_view_class = L"class_ruler";

// The view's creation record, owned by the ruler pane and shared with it
// for the view's whole life: both sides read and write it.
struct ruler_view_params {
    int width = 256;  // the screen's size in full screen
    int height = 256;
    int border = 15;  // the side rulers' thickness in windowed mode, 15 or 0
    bool full_screen = false;
    int* current_action = nullptr;  // the tool, a ruler_tool value
    int* copy_action = nullptr;     // handed on to the full-screen toolbar
    int zoom = 1;                   // the next capture's zoom; zoom clicks write it
    HWND main_window = nullptr;
    color_controls* const* controls = nullptr;  // the pane's, once attached
    // The statusruler setting, once the pane is initialised: the full-screen
    // toolbar shows the figures strip with it on.
    const bool* status_ruler = nullptr;
};

// Registers class_ruler if needed and makes the view, shown, as a child of
// parent at (5, 5) with the record's size. Its bitmaps and cursors come
// from the module instance. Raises winexception when no window is made.
HWND create_capture_view(HINSTANCE instance, HWND parent, ruler_view_params* params);

// The view's capture, taken from it (it then shows none), and given to
// another view: the pane made again at another DPI keeps what was captured.
kept_capture take_capture(HWND view);
void give_capture(HWND view, kept_capture kept);

// Where the view stands in the ruler pane while windowed, scaled to the
// screen's DPI; its picture stays in the screen's own pixels.
RECT windowed_view_place();

}  // namespace corvelle
