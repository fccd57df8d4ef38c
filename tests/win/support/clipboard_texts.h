// Texts on the clipboards a copy reaches: the Windows clipboard, and the X
// display's, which the other programs of the desktop read and set (xclip).
#pragma once
#include <string>

namespace testing_support {

// What a paste in another program of the display would get.
std::string x_clipboard();

// The Windows clipboard's text as this program reads it, line breaks
// without CR; "<held>" while another program holds the clipboard open.
std::string windows_clipboard_text();

// Puts an ASCII text on the Windows clipboard from this program; true
// once the X display's clipboard reads it too.
bool put_on_windows_clipboard(const std::string& text);

// Puts an ASCII text on the X display's clipboard, as another program
// would, and returns once the Windows clipboard holds it too.
bool put_on_x_clipboard(const std::string& text);

}  // namespace testing_support
