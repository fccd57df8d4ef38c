// The Copy-as popup menu of a colour copy button: the colour in every form
// (panel/core/color_forms.h), opened by a right click or the context-menu
// key, answering the text the chosen item copies.
#pragma once
#include "panel/core/color_forms.h"

#include <windows.h>

#include <optional>
#include <string>

namespace corvelle {

// What the value fields show for the colour the picker field holds: its
// TSM_GETHUE, TSM_GETSATURATION and TSM_GETBRIGHTNESS answers.
shown_fields fields_shown_by(HWND picker, bool black_generation);

// Where a WM_CONTEXTMENU for `button` opens its menu: at the pointer for a
// click, at the button's lower left corner for a key (lParam -1).
POINT menu_point(HWND button, LPARAM lparam);

// Shows the menu at `at` (screen), owned by `owner`, and waits for the
// choice: the copied text of the chosen item, nothing when dismissed.
std::optional<std::wstring> choose_copy_as(HWND owner, POINT at, colorref colour, int first_format,
                                           const shown_fields& fields);

}  // namespace corvelle
