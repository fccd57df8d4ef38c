/* The options dialog's template and control identifiers, shared by the
   resource script and the code (plain macros so the resource compiler
   reads them too). */
#pragma once

#define IDD_OPTIONS           25000
#define IDC_OPTIONS_TABS      3500
#define IDC_GROUP_GENERAL     5001
#define IDC_GROUP_HTML        5002
#define IDC_GROUP_COPY        5003
#define IDC_ABOUT_PICTURE     5004
#define IDC_AUTOSTART         6001
#define IDC_TRAYALWAYS        6002
#define IDC_TRAYMINIMIZE      6003
#define IDC_SIDERULERS        6004
/* The Extras page, made at run time. */
#define IDC_RECENTCOLOURS     6005
#define IDC_STATUSDETAILS     6006
/* The Extras page's capture hotkey: label, hotkey control, in-use note. */
#define IDC_CAPTUREHOTKEY_LABEL  6020
#define IDC_CAPTUREHOTKEY        6021
#define IDC_CAPTUREHOTKEY_IN_USE 6022
#define IDC_STATUSRULER       6010
/* Copy buttons' action: copyaction 0, 1, 2. */
#define IDC_COPY              7002
#define IDC_COPY_HIDE         7003
#define IDC_COPY_CLOSE        7004
/* HTML formats: htmlformat 0 to 3. */
#define IDC_FORMAT_HASH_UPPER 7005
#define IDC_FORMAT_UPPER      7006
#define IDC_FORMAT_HASH_LOWER 7007
#define IDC_FORMAT_LOWER      7008
/* About page texts. */
#define IDC_VERSION_LABEL     5100
#define IDC_WWW_LABEL         5102
#define IDC_VERSION           5104
#define IDC_HOME_LINK         5106
#define IDC_ZOOM_LABEL        5555
#define IDC_ZOOM              5556
