/* Resource identifiers of corvelle.exe, shared by the resource script and
   the code (plain macros so the resource compiler reads them too). */
#pragma once

#define IDI_APP            1011   /* application icon group */
#define IDA_MAIN           50000  /* accelerator table */

/* Accelerator commands of the main window. */
#define IDM_HELP_CONTENTS  50002  /* Ctrl+F1 */
#define IDM_NEXT_TAB       50003  /* Ctrl+Tab */
#define IDM_PREVIOUS_TAB   50004  /* Ctrl+Shift+Tab */
