// Public interface of tessel.dll: window class names, messages, notification
// codes, colour modes and layout style flags. Shared by the library, the
// program and the tests. A message number's meaning depends on the class
// that receives it; the class is named beside each group.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Window classes (ANSI names, matched case-insensitively at creation).
#define TESSEL_CLASS_WELL       "tessel_well"
#define TESSEL_CLASS_SLIDER     "tessel_slider"
#define TESSEL_CLASS_PICKER     "tessel_picker"
#define TESSEL_CLASS_GRADIENT   "tessel_gradient"
#define TESSEL_CLASS_CONTROLLER "tessel_controller"

#if defined(_WIN32) && !defined(RC_INVOKED)
#ifdef TESSEL_BUILDING
#define TESSEL_API __declspec(dllexport)
#else
#define TESSEL_API
#endif

// The one export besides DllMain: returns 1, does nothing else. Hosts find
// it by name with GetProcAddress.
TESSEL_API int __stdcall tessel_initialize(void);
#endif

// Messages common to every class.
#define TSM_SETNOTIFYTARGET   1026 /* lParam: HWND receiving TSM_CHILDNOTIFY */
#define TSM_CLEARNOTIFYTARGET 1027
#define TSM_SETPALETTEMAP     1029 /* lParam: const palette_map* or 0 */
// The DPI the host lays the control out at (wParam; lParam ignored). The
// slider scales its marker size and the insets of its frame from the ends,
// the picker its frame inset and ring, each from the 96-DPI pixels by
// DPI / 96 rounded to the nearest pixel (halves away from zero); the well,
// the gradient and the controller keep the value and draw as before. A
// control that is never told draws at 96 DPI. wParam 0 means 96.
// Answers the DPI now in use; 0, changing nothing, for a DPI outside
// TESSEL_DPI_MIN..TESSEL_DPI_MAX. The controller does not pass it on: the
// host tells each control, before its first paint.
#define TSM_SETDPI            1055
#define TESSEL_DPI_MIN        48
#define TESSEL_DPI_MAX        480

// Controller.
#define TSM_LOADPALETTE       1028 /* lParam low word: palette id, 0 = none */
#define TSM_GETLINK           1034
#define TSM_SETLINK           1035 /* lParam: 0 picker+slider+well, 1 three sliders+well */
#define TSM_CHILDNOTIFY       1054 /* wParam: control id, lParam: NMHDR* */
#define TSM_ATTACH            1056 /* wParam: slot index, lParam: control HWND */

// Slider, picker and controller.
#define TSM_GETMODE           1030
#define TSM_SETMODE           1031

// Slider.
#define TSM_GETOTHER          1032 /* wParam: index 0 or 1 */
#define TSM_SETOTHER          1033 /* wParam: index, lParam: value */
#define TSM_GETSTYLEFLAGS     1034
#define TSM_SETSTYLEFLAGS     1035
#define TSM_GETVALUE          1048
#define TSM_SETVALUE          1049
#define TSM_GETMIN            1050
#define TSM_SETMIN            1051
#define TSM_GETMAX            1052
#define TSM_SETMAX            1053

// Picker.
#define TSM_GETZ              1032
#define TSM_SETZ              1033
#define TSM_GETHUE            1038
#define TSM_SETHUE            1039
#define TSM_GETSATURATION     1040
#define TSM_SETSATURATION     1041
#define TSM_GETBRIGHTNESS     1042
#define TSM_SETBRIGHTNESS     1043
#define TSM_GETX              1044
#define TSM_SETX              1045
#define TSM_GETY              1046
#define TSM_SETY              1047

// Picker, well and controller.
#define TSM_GETCOLOR          1036
#define TSM_SETCOLOR          1037

// Notification codes: a value in the low 28 bits, a flag in the top four.
#define TSN_CHANGING          0x10000000u /* while the user drags */
#define TSN_CHANGED           0x20000000u /* the change is final */
#define TSN_FLAGS             0xF0000000u
#define TSN_WELLDBLCLK        515         /* well double-click, to the parent */

// Colour modes: the low seven bits pick the arrangement.
#define MODE_RED              0
#define MODE_GREEN            1
#define MODE_BLUE             2
#define MODE_HUE              3
#define MODE_SATURATION       4
#define MODE_BRIGHTNESS       5
#define MODE_HSL_HUE          6
#define MODE_LIGHTNESS        7
#define MODE_HSL_SATURATION   8
#define MODE_PLAIN            9           /* slider only: no colour */
#define MODE_INVERTED         0x80

// Layout style flags (window style bits 8..15) of the slider and gradient.
#define TSS_HORIZONTAL        0x8000
#define TSS_REVERSE           0x4000
#define TSS_MARKS_BEFORE      0x2000
#define TSS_MARKS_AFTER       0x1000
#define TSS_MARKSIZE          0x0F00

// Palette resources of the library (TSM_LOADPALETTE ids).
#define TESSEL_PALETTE_WEB        1001
#define TESSEL_PALETTE_1002       1002
#define TESSEL_PALETTE_1003       1003
#define TESSEL_PALETTE_NAMED      0xFFFF

// Cursor resource shown while dragging in the picker.
#define TESSEL_CURSOR_DRAG        102

#ifdef __cplusplus
}
#endif
