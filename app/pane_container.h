// Joins the main tab control to the two panes of its tabs and to the
// colour controls they share: subclasses the control, creates the panes,
// forwards refreshes and parks the pane of the other tab out of sight.
#pragma once
#include <windows.h>

namespace corvelle {

// The tab control's subclass procedure (tab_set::install_panes puts it
// in place). Its MSG_CREATE_PANES creates the panes and the colour
// controls and fills the block; a pane that cannot be made is reported in
// its error box and left out, any other error is recorded for the sender.
LRESULT CALLBACK pane_container_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Brings the pane of that tab (0 ruler, 1 colour) into view.
void show_pane(HWND tab_control, int index);

}  // namespace corvelle
