// The order of the settings the panes and the controls bar share. They
// are one array (settings_record::pane_settings), so that a pane handed
// the address of its first entry reaches the others from there.
#pragma once

namespace corvelle {

enum pane_setting { hsbrgb_index = 0, htmlformat_index, currentcolor_index, copyaction_index, defzoom_index, pane_setting_count };

}  // namespace corvelle
