// Joins the main tab control to the two panes of its tabs and to the
// colour controls they share: subclasses the control, creates the panes,
// forwards refreshes and parks the pane of the other tab out of sight.
#pragma once
#include "ui/window_object.h"

#include <windows.h>

#include <memory>

namespace corvelle {

// The object the tab control gets on the window frame (tab_set::install_panes
// puts it in place). Its MSG_CREATE_PANES creates the panes and the colour
// controls and fills the block; a pane that cannot be made is reported in
// its error box and left out, any other error is recorded for the sender.
std::unique_ptr<window_object> make_pane_container();

// Brings the pane of that tab (0 ruler, 1 colour) into view.
void show_pane(HWND tab_control, int index);

}  // namespace corvelle
