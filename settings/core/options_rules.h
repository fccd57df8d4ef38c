// The options dialog's rules that need no window system: where it opens,
// the home page link's area, which radio of a group is chosen, and the
// theme test's verdict.
#pragma once
#include "ui/core/desktop_rect.h"

namespace corvelle {

// The dialog's own size in pixels, whatever its template says.
constexpr int options_dialog_width = 434;
constexpr int options_dialog_height = 270;

// A width x height dialog centred on the whole monitor of the window it
// belongs to, taskbar or not (divisions truncate toward zero).
desktop_point options_dialog_place(const monitor_areas& monitor, int width, int height);
// Where the dialog opens at its own size at the DPI.
desktop_point options_dialog_origin(const monitor_areas& monitor, int dpi = 96);

// The link's area in dialog client coordinates, bounds excluded.
bool in_home_link_area(int x, int y, int dpi = 96);

// The index of the first checked button of a group, or current when none
// is checked, so a value the dialog cannot show survives "OK".
int chosen_index(const bool* checked, int count, int current);

// What the theme test learnt about the system.
struct theme_facts {
    unsigned major_version, minor_version;
    bool uxtheme_loaded, app_themed, theme_active;  // both exports found and non-zero
    bool comctl_version_known;
    unsigned comctl_major_version;
};
// Themed only on Windows XP (5.1) with visual styles on and common
// controls 6 or later.
bool dialog_is_themed(const theme_facts& facts);

}  // namespace corvelle
