/* Resource identifiers of corvelle.exe, shared by the resource script and
   the code (plain macros so the resource compiler reads them too). */
#pragma once

#define IDI_APP            1011   /* application icon group */
#define IDI_COPY           1012   /* copy button: two overlapping pages, 16 x 16 */
/* Ruler toolbar buttons: the capture button's at 48 x 48, the others at 24 x 24. */
#define IDI_TOOL_CAPTURE    1108  /* target cross */
#define IDI_TOOL_EYEDROPPER 1109  /* pipette */
#define IDI_TOOL_RULER      1110  /* dashed rectangle */
#define IDI_TOOL_HAND       1111  /* open hand */
#define IDI_TOOL_FULLSCREEN 1112  /* four corner arrows outwards */
#define IDI_TOOL_ZOOM_IN    1113  /* glass with a plus */
#define IDI_TOOL_ZOOM_OUT   1114  /* glass with a minus */
#define IDI_TOOL_WINDOWED   1115  /* four corner arrows inwards */
/* Side ruler tiles, horizontal (length x 15) and vertical (15 x length), by zoom. */
#define IDB_RULER_H1       30800
#define IDB_RULER_H2       30801
#define IDB_RULER_H4       30802
#define IDB_RULER_H8       30803
#define IDB_RULER_H16      30804
#define IDB_RULER_V1       30805
#define IDB_RULER_V2       30806
#define IDB_RULER_V4       30807
#define IDB_RULER_V8       30808
#define IDB_RULER_V16      30809
#define IDB_CORNER_ENLARGE 30810  /* 14 x 14, arrowheads outwards */
#define IDB_CORNER_RESTORE 30811  /* 14 x 14, arrowheads inwards */
#define IDA_MAIN           50000  /* accelerator table */
#define IDB_ABOUT          20000  /* About page picture, 382 x 171, pure green transparent */
/* Capture view cursors, 32 x 32 monochrome. */
#define IDC_CURSOR_HAND     20500  /* panning, hotspot (0, 1) */
#define IDC_CURSOR_ZOOM_IN  20501  /* glass with a plus, hotspot (0, 0) */
#define IDC_CURSOR_ZOOM_OUT 20502  /* glass with a minus, hotspot (0, 0) */

/* Menu commands of the main window, its menu bar and the tray menu. They
   act only when they come from a menu (notification code 0). */
#define IDM_EXIT           3500
#define IDM_OPTIONS        3501
#define IDM_VIEW_RULER     3502
#define IDM_VIEW_PICKER    3503
#define IDM_HELP           3504
#define IDM_HOMEPAGE       3505
#define IDM_ABOUT          3506

/* Accelerator commands of the main window (notification code 1). */
#define IDA_CTRL_F1        50002  /* Ctrl+F1 */
#define IDA_NEXT_TAB       50003  /* Ctrl+Tab */
#define IDA_PREV_TAB       50004  /* Ctrl+Shift+Tab */
