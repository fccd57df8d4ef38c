#include "app/core/tray_rules.h"

namespace corvelle {

tray_state tray_in_effect(const tray_choice& c, bool trayicon) {
    return {c.trayalways && !c.refused, c.trayminimize && !c.refused, trayicon};
}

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

shell_restart_response respond_to_shell_restart(const tray_state& s, bool minimized) {
    shell_restart_response r;
    r.drop_old_icon = s.trayicon;
    r.add_icon = s.trayalways || (s.trayminimize && minimized);
    r.hide_if_icon = s.trayminimize && minimized;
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
