#include "settings/core/options_rules.h"

#include "ui/core/dpi_scale.h"

namespace corvelle {

desktop_point options_dialog_place(const monitor_areas& monitor, int width, int height) {
    return centred_in(monitor.bounds, width, height);
}

desktop_point options_dialog_origin(const monitor_areas& monitor, int dpi) {
    return options_dialog_place(monitor, scale_for_dpi(options_dialog_width, dpi),
                                scale_for_dpi(options_dialog_height, dpi));
}

bool in_home_link_area(int x, int y, int dpi) {
    const auto at = [dpi](int v) { return scale_for_dpi(v, dpi); };
    return x > at(174) && x < at(330) && y > at(146) && y < at(162);
}

int chosen_index(const bool* checked, int count, int current) {
    for (int i = 0; i < count; ++i)
        if (checked[i]) return i;
    return current;
}

bool dialog_is_themed(const theme_facts& f) {
    return f.major_version == 5 && f.minor_version == 1 && f.uxtheme_loaded && f.app_themed && f.theme_active &&
           f.comctl_version_known && f.comctl_major_version >= 6;
}

}  // namespace corvelle
