/*
 * Turns a size type and the tray flags into a list of actions that the caller must carry out.
 */
#include "app/core/tray_rules.h"

namespace corvelle {

size_response respond_to_size(int size_type, const tray_state& s) {
    size_response r;
    if (size_type == int(size_kind::minimized)) {
        r.set_minimized = true;
        r.minimized_value = true;
        // An icon that is already there is not added twice, but hide_if_icon is still set, so the
        // window can be hidden behind it.
        r.add_icon = s.trayminimize && !s.trayicon;
        r.hide_if_icon = s.trayminimize;
    } else if (size_type == int(size_kind::restored)) {
        r.set_minimized = true;
        r.minimized_value = false;
        r.remove_icon = !s.trayalways && s.trayminimize;
    }
    return r;
}

after_copy after_copy_action(int copyaction) {
    switch (copyaction) {
        case 1: return after_copy::minimize;
        case 2: return after_copy::close;
        default: return after_copy::nothing;
    }
}

}  // namespace corvelle
