/*
 * Builds four linked colour controls on one pane and passes colour, mode and picker changes to
 * them by synchronous messages. Colour and mode go to the controller, picker values straight to
 * the picker field. Each change made here raises a counter in the shared set while it runs, which
 * is how a notification handler tells it from a user's move. The set also keeps the colour as
 * given, since the controller's answer may differ from it.
 */
#include "ui/dpi.h"
#include "panel/color_controls.h"

#include "tessel/tessel.h"

#include <memory>

namespace corvelle {

namespace {

window_record make_control(const wchar_t* class_name, HINSTANCE instance, HWND pane, int id, DWORD style, int x, int y,
                           int width, int height) {
    window_record r = window_record::make(nullptr, class_name, instance);
    r.title = L"";
    r.ex_style = WS_EX_TRANSPARENT;
    r.style = style;
    r.parent = pane;
    // For a child window the menu slot carries the control id, widened to pointer size before the
    // cast.
    r.menu_or_id = reinterpret_cast<HMENU>(INT_PTR(id));
    r.create_at(scaled(x), scaled(y), scaled_length(x, width), scaled_length(y, height));
    // Before the first paint: the controls draw their own insets and
    // markers at the DPI the layout is scaled to.
    SendMessageW(r.window, TSM_SETDPI, WPARAM(layout_dpi()), 0);
    return r;
}

}  // namespace

color_controls* create_color_controls(HINSTANCE instance, HWND pane) {
    // Owned here until the release below, so an exception from a later control still frees the
    // set; afterwards the caller owns it.
    auto set = std::make_unique<color_controls>();
    set->slider = make_control(L"" TESSEL_CLASS_SLIDER, instance, pane, IDC_SLIDER, 0x50007280, 268, 0, 74, 266);
    set->controller = make_control(L"" TESSEL_CLASS_CONTROLLER, instance, pane, IDC_CONTROLLER, 0x50000008, 435, 3, 10, 10);
    set->well = make_control(L"" TESSEL_CLASS_WELL, instance, pane, IDC_WELL, 0x50000008, 347, 3, 100, 62);
    set->picker = make_control(L"" TESSEL_CLASS_PICKER, instance, pane, IDC_PICKER_FIELD, 0x50000008, 4, 4, 258, 258);
    const HWND controller = set->controller.window;
    SendMessageW(controller, TSM_SETLINK, 0, 0);  // picker field, slider and well
    SendMessageW(controller, TSM_SETMODE, 0, 0);
    // Attaching needs live windows, so it follows all four creations; wparam picks the role: 0
    // well, 1 picker field, 2 slider.
    SendMessageW(controller, TSM_ATTACH, 0, reinterpret_cast<LPARAM>(set->well.window));
    SendMessageW(controller, TSM_ATTACH, 1, reinterpret_cast<LPARAM>(set->picker.window));
    SendMessageW(controller, TSM_ATTACH, 2, reinterpret_cast<LPARAM>(set->slider.window));
    return set.release();
}

namespace {

COLORREF controller_answer(const color_controls& set) {
    return COLORREF(SendMessageW(set.controller.window, TSM_GETCOLOR, 0, 0));
}

// Marks a set of the program's for as long as the controls may notify.
class program_set {
public:
    // A count rather than a flag, because sets nest: a mode change goes 0, 1, 2 inside
    // give_colour, then back to 1 and 0.
    explicit program_set(color_controls& set) : set_(set) { ++set_.program_sets; }
    ~program_set() { --set_.program_sets; }
    program_set(const program_set&) = delete;
    program_set& operator=(const program_set&) = delete;

private:
    color_controls& set_;
};

}  // namespace

COLORREF current_colour(color_controls& set) { return set.kept.current(controller_answer(set)); }

bool moved_by_user(const color_controls& set) { return set.program_sets == 0; }

void set_picker_value(color_controls& set, UINT message, int value) {
    const program_set own(set);
    SendMessageW(set.picker.window, message, 0, value);
}

void give_colour(color_controls& set, COLORREF colour) {
    const program_set own(set);
    set.kept.giving(colour);
    SendMessageW(set.controller.window, TSM_SETCOLOR, 0, LPARAM(colour));
    // Asked only after the set, so the answer recorded is what the controls made of this colour.
    set.kept.given(controller_answer(set));
}

void set_mode_keeping_colour(color_controls& set, int mode) {
    const program_set own(set);
    // Read before the mode message, while the controls still show the old colour.
    const COLORREF colour = current_colour(set);
    // The controls pass through other colours while they change mode.
    set.kept.giving(colour);
    SendMessageW(set.controller.window, TSM_SETMODE, 0, mode);
    give_colour(set, colour);
}

}  // namespace corvelle
