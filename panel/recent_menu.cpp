/*
 * Shows the recent colours as a popup menu whose colour rows are drawn here, a framed swatch
 * beside the code. track_recent_menu builds the rows, runs the menu until it closes and returns
 * the colour picked, or carries out a save or a clear and returns nothing. While the menu is open,
 * Windows asks the owner window to measure and draw the rows, and the owner has to pass those
 * requests to measure_recent_item and draw_recent_item. Both reach a row's colour and code through
 * a pointer into track_recent_menu's local vector, so the rows last no longer than that call.
 */
#include "panel/recent_menu.h"

#include "handles/handles.h"
#include "panel/palette_save.h"
#include "ui/dpi.h"
#include "ui/pane_messages.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvelle {

namespace {

constexpr COLORREF frame_grey = RGB(0x64, 0x64, 0x64);

// What an owner-drawn item points at while its menu is open.
struct colour_item {
    colorref colour;
    std::wstring code;
};

// Makes a new font on each call from the system's menu font setting; the returned handle owns it.
font_handle menu_font() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return font_handle(CreateFontIndirectW(&metrics.lfMenuFont));
}

int swatch_size() { return scaled(16); }
int gap() { return scaled(6); }

std::wstring code_of(colorref colour, int htmlformat) {
    color_record record;
    record.set_color(colour);
    return html_code(record, shown_html_format(htmlformat)).value_or(std::wstring());
}

const colour_item* item_of(ULONG_PTR data) { return reinterpret_cast<const colour_item*>(data); }

}  // namespace

bool measure_recent_item(MEASUREITEMSTRUCT& item) {
    // Colour rows have consecutive ids from first_recent_item; false tells the caller that the
    // item is not one of them.
    if (item.CtlType != ODT_MENU || item.itemID < first_recent_item ||
        item.itemID >= first_recent_item + recent_colors::capacity || !item.itemData)
        return false;
    const colour_item& entry = *item_of(item.itemData);
    const window_dc screen(nullptr);
    // The same font as in draw_recent_item, so the measured width fits the drawn code. Declared
    // before the selection, it is destroyed after it.
    const font_handle font = menu_font();
    const selection with_font(screen.get(), font.get());
    SIZE text = {};
    GetTextExtentPoint32W(screen.get(), entry.code.c_str(), int(entry.code.size()), &text);
    // With a swatch of 16, gaps of 6 and a code 50 wide: 6 + 16 + 6 + 50 + 6 = 84.
    // draw_recent_item lays the row out in the same order.
    item.itemWidth = UINT(gap() + swatch_size() + gap() + text.cx + gap());
    item.itemHeight = UINT(std::max<int>(swatch_size(), text.cy) + scaled(6));
    return true;
}

bool draw_recent_item(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU || item.itemID < first_recent_item ||
        item.itemID >= first_recent_item + recent_colors::capacity || !item.itemData)
        return false;
    const colour_item& entry = *item_of(item.itemData);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const HDC dc = item.hDC;
    RECT r = item.rcItem;
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const int s = swatch_size();
    // Centres the swatch: a row 22 high and a swatch of 16 leave 3 above it.
    const int top = r.top + (r.bottom - r.top - s) / 2;
    const brush_handle fill(CreateSolidBrush(COLORREF(entry.colour)));
    const pen_handle pen(CreatePen(PS_SOLID, 1, frame_grey));
    {
        const selection with_brush(dc, fill.get()), with_pen(dc, pen.get());
        Rectangle(dc, r.left + gap(), top, r.left + gap() + s, top + s);
    }
    const font_handle font = menu_font();
    const selection with_font(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT text = r;
    text.left += gap() + s + gap();
    DrawTextW(dc, entry.code.c_str(), int(entry.code.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    return true;
}

std::optional<colorref> track_recent_menu(HWND owner, HWND anchor, POINT at, const recent_list& list, int htmlformat) {
    if (!list.shown()) return std::nullopt;
    // A copy, so clearing the list below does not touch the colours this call works with.
    const std::vector<colorref> colours = list.colours->colours();
    std::vector<colour_item> items;
    items.reserve(colours.size());
    for (colorref c : colours) items.push_back({c, code_of(c, htmlformat)});
    const menu_handle menu(CreatePopupMenu());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Drawn by the owner, with the code as the item's text too, which
        // is what a screen reader says.
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_STRING;
        item.fType = MFT_OWNERDRAW;
        item.wID = first_recent_item + UINT(i);
        // The address holds because items is already filled and grows no more; it also outlives
        // menu, which is declared after it.
        item.dwItemData = reinterpret_cast<ULONG_PTR>(&items[i]);
        item.dwTypeData = const_cast<wchar_t*>(items[i].code.c_str());
        InsertMenuItemW(menu.get(), UINT(i), TRUE, &item);
    }
    if (items.empty()) AppendMenuW(menu.get(), MF_STRING | MF_GRAYED, IDM_RECENT_NONE, L"No recent colors");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    // Greyed items cannot be chosen, so an empty list reaches neither the save nor the clear
    // below.
    AppendMenuW(menu.get(), MF_STRING | (items.empty() ? MF_GRAYED : 0), IDM_RECENT_SAVE, L"Save as palette...");
    AppendMenuW(menu.get(), MF_STRING | (items.empty() ? MF_GRAYED : 0), IDM_RECENT_CLEAR, L"Clear recent colors");
    // WM_CONTEXTMENU gives (-1, -1) when the keyboard opened the menu; it then drops from the
    // anchor's lower left corner.
    if (at.x == -1 && at.y == -1) {
        RECT r = {};
        GetWindowRect(anchor, &r);
        at = {r.left, r.bottom};
    }
    // TPM_RETURNCMD makes the result the chosen item's id, 0 when the menu is dismissed, instead
    // of sending the owner a WM_COMMAND.
    const UINT chosen = UINT(TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0,
                                            owner, nullptr));
    if (chosen == IDM_RECENT_SAVE) save_palette(GetAncestor(owner, GA_ROOT), colours);
    if (chosen == IDM_RECENT_CLEAR) {
        // Emptied before the message, which SendMessageW delivers before it returns, so its
        // receiver finds the list already empty.
        list.colours->clear();
        SendMessageW(GetAncestor(owner, GA_ROOT), MSG_RECENT_CLEARED, 0, 0);
    }
    if (chosen >= first_recent_item && chosen < first_recent_item + items.size()) return items[chosen - first_recent_item].colour;
    return std::nullopt;
}

}  // namespace corvelle
