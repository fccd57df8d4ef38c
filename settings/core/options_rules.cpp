/*
 * Plain arithmetic and tests on values the dialog code has already gathered.
 */
#include "settings/core/options_rules.h"

namespace corvelle {

// A 1024 x 768 screen gives (295, 249).
dialog_origin options_dialog_origin(int screen_width, int screen_height) {
    return {(screen_width - options_dialog_width) / 2, (screen_height - options_dialog_height) / 2};
}

// The strict comparisons accept x from 175 to 329 and y from 147 to 161.
bool in_home_link_area(int x, int y) { return x > 174 && x < 330 && y > 146 && y < 162; }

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
