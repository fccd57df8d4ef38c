#include "app/capture_hotkey.h"

#include "app/main_window.h"
#include "ruler/ruler_messages.h"
#include "ruler/ruler_pane.h"
#include "settings/core/capture_hotkey.h"

namespace corvelle {

namespace {

bool register_value(HWND window, int value) {
    const hotkey_registration r = registration_of_hotkey(value);
    return r.virtual_key && RegisterHotKey(window, capture_hotkey_id, r.modifiers, r.virtual_key);
}

}  // namespace

bool claim_capture_hotkey(main_window& w, int value) {
    const hotkey_registration wanted = registration_of_hotkey(value);
    const int held = w.capture_hotkey_held;
    if (held && wanted.virtual_key && registration_of_hotkey(held).modifiers == wanted.modifiers &&
        registration_of_hotkey(held).virtual_key == wanted.virtual_key) {
        w.capture_hotkey_held = value;
        return true;
    }
    // One id: the old key goes first, and comes back if the new one is taken.
    release_capture_hotkey(w);
    if (!wanted.virtual_key) return true;
    if (register_value(w.window, value)) {
        w.capture_hotkey_held = value;
        return true;
    }
    if (held && register_value(w.window, held)) w.capture_hotkey_held = held;
    return false;
}

void release_capture_hotkey(main_window& w) {
    if (!w.capture_hotkey_held) return;
    UnregisterHotKey(w.window, capture_hotkey_id);
    w.capture_hotkey_held = 0;
}

bool capture_hotkey_in_use(const main_window& w) {
    return registration_of_hotkey(w.settings.capturehotkey).virtual_key && w.capture_hotkey_held == 0;
}

void on_capture_hotkey(main_window& w) {
    if (w.dialogopen || !w.tabs.state || !w.tabs.state->ruler) return;
    const ruler_pane_window& ruler = *w.tabs.state->ruler;
    // In full screen the view is a top-level window of its own.
    if (const HWND view = ruler.params.view; view && GetParent(view) != ruler.window)
        SendMessageW(view, MSG_SET_FULLSCREEN, 0, 0);
    SendMessageW(ruler.window, MSG_CAPTURE_BEGIN, capture_begin_by_key, 0);
}

}  // namespace corvelle
