// Messages between the main window, its pane container on the main tab
// control, and the two panes. The numbers mean this only for these windows.
#pragma once
#include <windows.h>

namespace corvelle {

// To the tab control, once: wParam its previous procedure, lParam the tab-state block.
constexpr UINT MSG_CREATE_PANES = 25700;
// To the tab control: refresh both panes (the options were confirmed).
constexpr UINT MSG_SETTINGS_CHANGED = 25701;
// To each pane, once the colour controls are attached.
constexpr UINT MSG_PANE_INIT = 25710;
// To the ruler pane and to the colour pane: their tab was shown or the settings changed.
constexpr UINT MSG_RULER_REFRESH = 25712;
constexpr UINT MSG_PICKER_REFRESH = 25720;

// From the copy buttons to the main window: lParam is a zero-terminated
// wide text that stays unchanged until the message is handled.
constexpr UINT MSG_COPY_TEXT = 25820;
// From either pane to the main window: the user took the colour in lParam
// (a COLORREF): copied it, picked it (at the eyedropper's release) or chose
// it from the recent colours. It goes to the front of the recent colours.
constexpr UINT MSG_COLOR_TAKEN = 25821;
// From either pane to the main window: the current colour of the pane's tab
// is now lParam (a COLORREF): a drag, a typed value, a pick, the tab shown.
constexpr UINT MSG_COLOR_SHOWN = 25822;

// From a pane to the main window: the user cleared the recent colours, so
// the status bar's details no longer compare with the newest of them.
constexpr UINT MSG_RECENT_CLEARED = 25823;
// Sent by the capture view to the main window: its ruler figures (lParam a
// const ruler_figures*, read during the call) changed.
constexpr UINT MSG_RULER_FIGURES = 25826;

// From the ruler pane to the main window: a capture mode that no held
// button drove (the capture hotkey, Space on the capture button) took its
// capture. The program shows on the ruler tab, as after a button's capture.
constexpr UINT MSG_KEY_CAPTURE_TAKEN = 25829;

// From the message loop on Tab (wParam 0) or Shift+Tab (1) to the focus's
// ancestors in turn, lParam the focus: a window that orders its controls
// otherwise than the dialog manager answers the window the focus goes to;
// 0 leaves it to the dialog manager.
constexpr UINT MSG_NEXT_TAB_STOP = 25870;

}  // namespace corvelle
