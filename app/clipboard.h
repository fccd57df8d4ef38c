// Clipboard output of the main window (MSG_COPY_TEXT).
#pragma once

namespace corvelle {

struct main_window;

// Puts the text on the clipboard as ANSI, Unicode and OEM text, then runs
// the after-copy action. A clipboard another program holds open is waited
// for, briefly; when it stays held nothing is copied, no action follows
// and the warning sound plays. True when the text was copied.
bool copy_text_to_clipboard(main_window& w, const wchar_t* text);

// Test seam, set only by tests: told the type of each warning sound a
// copy that failed plays.
extern void (*copy_failed_sound_hook)(unsigned type);

}  // namespace corvelle
