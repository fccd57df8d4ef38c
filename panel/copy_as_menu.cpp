/*
 * Offers a colour's text forms in a popup menu and answers the text that was picked. The caller
 * first gathers the picker's values with fields_shown_by and a position with menu_point, then
 * passes both to choose_copy_as. That function blocks until the menu closes and leaves the copying
 * to its caller.
 */
#include "panel/copy_as_menu.h"

#include "tessel/tessel.h"

#include <vector>

namespace corvelle {

shown_fields fields_shown_by(HWND picker, bool black_generation) {
    shown_fields fields;
    fields.hsb = {int(SendMessageW(picker, TSM_GETHUE, 0, 0)), int(SendMessageW(picker, TSM_GETSATURATION, 0, 0)),
                  int(SendMessageW(picker, TSM_GETBRIGHTNESS, 0, 0))};
    fields.black_generation = black_generation;
    return fields;
}

POINT menu_point(HWND button, LPARAM lparam) {
    // The casts to short keep the sign: on a monitor left of or above the primary one, screen
    // coordinates are negative.
    if (lparam != -1) return {short(LOWORD(lparam)), short(HIWORD(lparam))};
    RECT r = {};
    GetWindowRect(button, &r);
    return {r.left, r.bottom};
}

std::optional<std::wstring> choose_copy_as(HWND owner, POINT at, colorref colour, int first_format,
                                           const shown_fields& fields) {
    const std::vector<copy_as_item> items = copy_as_items(colour, first_format, fields);
    const HMENU menu = CreatePopupMenu();
    if (!menu) return std::nullopt;
    // Command ids are the items' places plus one: 0 is TrackPopupMenu's "none".
    for (size_t i = 0; i < items.size(); ++i) {
        // Separators take up a place too: with four codes and a separator before it, rgb() is
        // items[5] and has id 6.
        if (items[i].separator)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING, UINT_PTR(i + 1), items[i].shown.c_str());
        if (items[i].is_default) SetMenuDefaultItem(menu, UINT(i + 1), FALSE);
    }
    // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND to the
    // owner.
    const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
    DestroyMenu(menu);
    if (chosen == 0 || chosen > items.size()) return std::nullopt;
    return items[chosen - 1].copied;
}

}  // namespace corvelle
