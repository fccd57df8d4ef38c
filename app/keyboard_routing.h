// Keys the program's message loops route before the dialog manager sees
// them: Tab through windows that order their controls themselves, and F1,
// which opens the help everywhere (plain F1 only: Ctrl+F1 is the
// accelerator table's).
#pragma once
#include <windows.h>

namespace corvelle {

// Tab or Shift+Tab that a window on the focus's way up orders: the focus
// moved there, and true. False leaves the key to the dialog manager.
bool route_tab(const MSG& msg);

// F1 for any window of the program: full screen ends first, so that the
// help is not hidden under it, then the main window opens the help as its
// Help menu does. True when the key was F1.
bool route_help_key(HWND main, const MSG& msg);

// While it lives, F1 in a modal loop of this thread (the options dialog)
// opens the help too.
class help_key_filter {
public:
    explicit help_key_filter(HWND main);
    ~help_key_filter();
    help_key_filter(const help_key_filter&) = delete;
    help_key_filter& operator=(const help_key_filter&) = delete;

private:
    HHOOK hook = nullptr;
    HWND previous_main = nullptr;
};

}  // namespace corvelle
