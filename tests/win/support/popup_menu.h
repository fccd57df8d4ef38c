// A popup menu of the program under test, as a user meets it: the menu
// window that opened and a choice made with the keys. (Its items are the
// other process's: the window shows them, the test cannot read them.)
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// The visible popup menu window, once one is open; nullptr after a while.
HWND wait_for_popup_menu();
// A right click at the middle of the window through the X display, again
// when no menu opens (a click while the program is busy with its start
// can be taken for the activation only); the menu, or nullptr.
HWND right_click_menu(HWND window);
// Whether no popup menu is open any longer, within a while.
bool popup_menu_closed();

// Chooses the item of that position among the menu's items that are no
// separators (0 the first), with Down keys and Enter through the input queue.
void choose_item(int item);

}  // namespace testing_support
