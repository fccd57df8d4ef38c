// The status bar's colour details (the setting statusdetails) and the
// note that follows a copy while they are on.
#pragma once
#include <windows.h>

namespace corvelle {

struct main_window;
struct ruler_figures;

// MSG_COLOR_SHOWN: the colour of the tab in view is now this one.
void show_colour_in_status(main_window& w, COLORREF colour);
// MSG_RULER_FIGURES: the capture view's figures are now these; with the
// setting statusruler on, the ruler tab shows them before the details.
void show_figures_in_status(main_window& w, const ruler_figures& figures);
// The setting was changed (the status bar's menu or the options): the
// bar shows the details or nothing at once.
void refresh_status_details(main_window& w);
// A copy of this text succeeded: "Copied: ..." for about three seconds,
// with the details on.
void note_copy_in_status(main_window& w, const wchar_t* copied);
// WM_TIMER of the copy note: the details again.
void end_copy_note(main_window& w);
// NM_RCLICK on the status bar: the menu with "Show color details" and
// "Show pointer and ruler figures".
void track_status_menu(main_window& w);
// At destroy: the note's timer goes with the window.
void stop_copy_note(main_window& w);

}  // namespace corvelle
