// The main window's tab control with its tab-state block: which tab is
// selected and what the panes of the two tabs are handed.
#pragma once
#include "panel/recent_menu.h"
#include "ui/window_object.h"
#include "ui/window_record.h"

#include <memory>

namespace corvelle {

struct ruler_pane_window;
struct picker_pane_window;
struct color_controls;
struct settings_record;

// Tab indices.
constexpr int ruler_tab = 0;
constexpr int picker_tab = 1;

struct tab_state {
    int control_id;
    int count;
    int current;
    // Filled in by the pane container once the panes exist.
    ruler_pane_window* ruler = nullptr;
    picker_pane_window* picker = nullptr;
    color_controls* controls = nullptr;
    bool* siderulers;
    int* currentaction;
    // Into settings_record::pane_settings: htmlformat, currentcolor,
    // copyaction and defzoom follow hsbrgb there.
    int* hsbrgb;
    int* copyaction;
    int default_zoom;
    recent_list recent;
    bool* statusruler = nullptr;
};

struct tab_set {
    window_record control;
    std::unique_ptr<tab_state> state;

    // Makes the block and the control (x 5, y 7) inside a main client area
    // of that size. Raises winexception when the control cannot be made;
    // the block exists either way.
    void create(HWND main_window, HINSTANCE instance, settings_record& settings, int client_width,
                int client_height);
    // Puts the control on the window frame with the container object and
    // has it make the panes (MSG_CREATE_PANES). An error the container
    // raised while making them is rethrown here.
    void install_panes(std::unique_ptr<window_object> container);
    void insert_tab(const wchar_t* text);
    // False, changing nothing, when the index is past the tabs; false too
    // for an index that names no pane (after selecting it).
    bool select_tab(int index);
};

}  // namespace corvelle
