// Messages of the capture view (class_ruler), the ruler pane, and the
// windowed and full-screen ruler toolbars. The numbers mean this only for these windows.
#pragma once
#include <windows.h>

namespace corvelle {

// To the view.
constexpr UINT MSG_LEAVE_FULLSCREEN = 21608;
constexpr UINT MSG_APPLY_BORDER = 25700;  // the pane changed ruler_view_params::border
// wParam: low word screen x, high word screen y (each signed); lParam: zoom.
constexpr UINT MSG_CAPTURE_AT = 25701;
constexpr UINT MSG_SET_FULLSCREEN = 25705;  // lParam != 0: enter, 0: leave
// From the view's own auto-scroll worker: one scroll step is due.
constexpr UINT MSG_AUTO_SCROLL_STEP = 25706;

// From the view to its parent, the ruler pane.
constexpr UINT MSG_COLOR_PICKED = 25702;    // posted; lParam a COLORREF
constexpr UINT MSG_SELECTION_SIZE = 25703;  // posted; wParam width, lParam height
constexpr UINT MSG_CAPTURED = 25704;        // sent after each capture

// From the ruler toolbar to the ruler pane. MSG_CAPTURE_BEGIN shares its
// number with MSG_COPY_TEXT, which goes to the main window.
constexpr UINT MSG_CAPTURE_BEGIN = 25820;     // "Capture Screen Area" pressed
// MSG_CAPTURE_BEGIN's wParam: 0 when the pressed button drives capture
// mode; capture_begin_by_key when no button is held (the capture hotkey,
// Space on the button), so that Enter, Space or a click captures.
constexpr WPARAM capture_begin_by_key = 1;
constexpr UINT MSG_CAPTURE_TRACK = 25830;     // the pointer moved while it is held
constexpr UINT MSG_CAPTURE_END = 25840;       // released: capture there; answers 1 when it did
// Capture mode ends without a new picture: Escape on the overlay, or the
// button or the overlay lost the mouse.
constexpr UINT MSG_CAPTURE_CANCEL = 25846;
// Posted by the overlay to the pane: the release reached the overlay, so
// the button lost the mouse on the way (activation changes can take it).
constexpr UINT MSG_CAPTURE_RELEASED = 25845;
constexpr UINT MSG_ENTER_FULLSCREEN = 25850;  // "Fullscreen" clicked

// From the ruler pane to the ruler toolbar: wParam width, lParam height.
constexpr UINT MSG_SHOW_SIZE = 25801;

// From the view to the full-screen toolbar.
constexpr UINT MSG_FS_SHOW_SIZE = 21606;  // the size is in the toolbar's record
constexpr UINT MSG_FS_SET_COLOR = 21609;  // lParam a COLORREF
// Sent: the figures strip's text, lParam a zero-terminated wide text.
constexpr UINT MSG_FS_SHOW_FIGURES = 21612;

}  // namespace corvelle
