// The main window's "&Options..." and "&About..." commands: the options
// dialog on a copy of the settings, and what "OK" applies.
#pragma once

namespace corvelle {

struct main_window;

// Page 0 "Options", 1 "About". Does nothing while the dialog is open.
void run_options_dialog(main_window& w, int page);

// The main window is told to close: true when an open dialog has been
// ended as "Cancel" would, the close then following once it has returned.
bool defer_close_to_options_dialog(main_window& w);

}  // namespace corvelle
