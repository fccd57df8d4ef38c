/* Resource identifiers of corvelle.exe, shared by the resource script and
   the code (plain macros so the resource compiler reads them too). */
#pragma once

#define IDI_APP            1011   /* application icon group */
#define IDI_COPY           1012   /* copy button: two overlapping pages, 16 x 16 */
#define IDA_MAIN           50000  /* accelerator table */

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
