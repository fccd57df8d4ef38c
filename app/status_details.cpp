#include "app/status_details.h"

#include "app/main_window.h"
#include "app/messages.h"
#include "handles/handles.h"
#include "panel/core/color_details.h"
#include "ruler/core/ruler_figures.h"

#include <string>

namespace corvelle {

namespace {

constexpr UINT copy_note_ms = 3000;

std::wstring details_wanted(const main_window& w) {
    if (!w.settings.statusdetails) return {};
    return status_details_text(colorref(w.shown_colour), w.settings.recent.colours(), w.settings.htmlformat());
}

// The ruler's figures belong to its tab (and to full screen, which it
// starts).
std::wstring figures_wanted(const main_window& w) {
    if (!w.settings.statusruler || !w.tabs.state || w.tabs.state->current != ruler_tab) return {};
    return ruler_figures_text(w.figures);
}

// Written only when it differs: a drag posts a colour at every step.
void write_status(main_window& w, const std::wstring& text) {
    if (text == w.status_text) return;
    w.status_text = text;
    SetWindowTextW(w.status_bar.window, text.c_str());
}

void rewrite_details(main_window& w) {
    if (w.copy_note_shown) return;  // the note keeps its few seconds
    write_status(w, joined_status_text(figures_wanted(w), details_wanted(w)));
}

}  // namespace

void show_colour_in_status(main_window& w, COLORREF colour) {
    w.shown_colour = colour;
    rewrite_details(w);
}

void show_figures_in_status(main_window& w, const ruler_figures& figures) {
    w.figures = figures;
    // Kept while off, so that turning them on shows the figures of now.
    if (w.settings.statusruler) rewrite_details(w);
}

void refresh_status_details(main_window& w) {
    if (!w.settings.statusdetails) stop_copy_note(w);
    rewrite_details(w);
}

void note_copy_in_status(main_window& w, const wchar_t* copied) {
    if (!w.settings.statusdetails || !copied || !w.window) return;
    // A second copy restarts the same timer.
    if (!SetTimer(w.window, IDT_COPY_NOTE, copy_note_ms, nullptr)) return;
    w.copy_note_shown = true;
    write_status(w, copied_status_text(copied));
}

void end_copy_note(main_window& w) {
    stop_copy_note(w);
    rewrite_details(w);
}

void stop_copy_note(main_window& w) {
    if (!w.copy_note_shown) return;
    KillTimer(w.window, IDT_COPY_NOTE);
    w.copy_note_shown = false;
}

void track_status_menu(main_window& w) {
    const menu_handle menu(CreatePopupMenu());
    AppendMenuW(menu.get(), MF_STRING | (w.settings.statusdetails ? MF_CHECKED : MF_UNCHECKED), IDM_STATUS_DETAILS,
                L"Show color details");
    AppendMenuW(menu.get(), MF_STRING | (w.settings.statusruler ? MF_CHECKED : MF_UNCHECKED), IDM_STATUS_RULER,
                L"Show pointer and ruler figures");
    POINT at = {};
    GetCursorPos(&at);
    const UINT chosen = UINT(TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0,
                                            w.window, nullptr));
    if (chosen == IDM_STATUS_DETAILS) w.settings.statusdetails = !w.settings.statusdetails;
    else if (chosen == IDM_STATUS_RULER) w.settings.statusruler = !w.settings.statusruler;
    else return;
    refresh_status_details(w);
}

}  // namespace corvelle
