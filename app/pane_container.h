// Joins the main tab control to the two panes of its tabs and to the
// colour controls they share: subclasses the control, creates the panes,
// forwards refreshes and parks the pane of the other tab out of sight.
#pragma once
#include <windows.h>

namespace corvelle {

struct tab_state;

// Subclasses the tab control and creates the panes and the colour
// controls, filling the block. A pane that cannot be made is reported in
// its error box and left out; any other error is raised here.
void install_pane_container(HWND tab_control, tab_state& block);

// Brings the pane of that tab (0 ruler, 1 colour) into view.
void show_pane(HWND tab_control, int index);

}  // namespace corvelle
