// Children of the windowed ruler toolbar (class_prtoolbar) and of the
// full-screen toolbar (class_fsrulertoolbar). No windows.h, so the window
// code and the tests share one list.
#pragma once

namespace corvelle {

// Windowed ruler toolbar.
constexpr int IDC_PR_CAPTURE = 3003;
constexpr int IDC_PR_EYEDROPPER = 3004;
constexpr int IDC_PR_RULER = 3005;
constexpr int IDC_PR_HAND = 3006;
constexpr int IDC_PR_FULLSCREEN = 3007;
constexpr int IDC_PR_ZOOM_IN = 3008;
constexpr int IDC_PR_ZOOM_OUT = 3009;
constexpr int IDC_PR_WIDTH_LABEL = 4000;
constexpr int IDC_PR_HEIGHT_LABEL = 4001;
constexpr int IDC_PR_WIDTH = 5000;
constexpr int IDC_PR_HEIGHT = 5001;
constexpr int IDC_PR_COPY_WIDTH = 5500;
constexpr int IDC_PR_COPY_HEIGHT = 5501;
// The uId of every tool of its tooltip control.
constexpr int PR_TOOLBAR_TOOL_ID = 6000;

// Full-screen toolbar.
constexpr int IDC_FS_EYEDROPPER = 2000;
constexpr int IDC_FS_RULER = 2001;
constexpr int IDC_FS_HAND = 2002;
constexpr int IDC_FS_ZOOM_IN = 2003;
constexpr int IDC_FS_ZOOM_OUT = 2004;
constexpr int IDC_FS_WINDOWED = 2005;
constexpr int IDC_FS_WIDTH_LABEL = 2100;
constexpr int IDC_FS_HEIGHT_LABEL = 2101;
constexpr int IDC_FS_HTML_LABEL = 2102;
constexpr int IDC_FS_WIDTH = 2200;
constexpr int IDC_FS_HEIGHT = 2201;
constexpr int IDC_FS_HTML = 2202;
constexpr int IDC_FS_COPY_WIDTH = 2300;
constexpr int IDC_FS_COPY_HEIGHT = 2301;
constexpr int IDC_FS_COPY_HTML = 2302;
constexpr int IDC_FS_FIGURES = 2400;  // the figures strip
constexpr int FS_TOOLBAR_TOOL_ID = 7000;

}  // namespace corvelle
