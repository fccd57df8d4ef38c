// Clipboard output of the main window (MSG_COPY_TEXT).
#pragma once

namespace corvelle {

struct main_window;

// Puts the text on the clipboard as ANSI, Unicode and OEM text, then runs
// the after-copy action. While another program holds the clipboard open
// nothing is copied and no action follows.
void copy_text_to_clipboard(main_window& w, const wchar_t* text);

}  // namespace corvelle
