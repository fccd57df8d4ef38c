/*
 * Finds the view object behind a window handle, to set its step hook or copy its state.
 */
#include "ruler/capture_view_object.h"

#include <utility>

namespace corvelle {

void set_auto_scroll_step_hook(HWND view, std::function<void()> hook) {
    if (capture_view* v = window_object::of<capture_view>(view)) v->step_hook = std::move(hook);
}

capture_view_state capture_view_state_of(HWND view) {
    const capture_view* v = window_object::of<capture_view>(view);
    // No view gives the defaults: zoom 1, no paints.
    return v ? v->state() : capture_view_state{};
}

}  // namespace corvelle
