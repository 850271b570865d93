// Resource and control ids of the main window, its toolbar and its tray menu. Read by windres as
// well as the compiler: defines only.
#pragma once

#define IDR_TRAY_MENU 2

#define IDI_PROGRAM 200
#define IDI_TRAY 68      // Windows XP and later
#define IDI_TRAY_OLD 203 // older systems

#define IDB_TOOL_TOOLS 20
#define IDB_TOOL_HELP 24
#define IDB_TOOL_CLEAR_ALL 67
#define IDB_TOOL_CHECK 78
#define IDB_TOOL_SAVE 26
#define IDB_TOOL_EXIT 25
#define IDB_TOOL_SPACER 31

#define IDB_TRAY_OPEN 70
#define IDB_TRAY_CLEAR 71
#define IDB_TRAY_ABOUT 72
#define IDB_TRAY_HELP 73
#define IDB_TRAY_EXIT 75
#define IDB_TRAY_UPDATE 76

// The toolbar and row images drawn for a larger screen resolution: the 96-dpi image's id plus
// the step of the resolution.
#define IDB_STEP_120_DPI 1000
#define IDB_STEP_144_DPI 2000
#define IDB_STEP_192_DPI 3000

#define IDC_TRAY_ICON 150
#define IDC_TOOLBAR 152
#define IDC_SPLITTER 153
#define IDC_TREE 154

#define IDM_CLEAR_HISTORY 64
#define IDM_BROWSER_CLOSE_WATCH 79
#define IDM_CHECK_UPDATE 80
#define IDM_SKYPE_QUIT_WATCH 83
#define IDM_ABOUT 300
#define IDM_HELP 301
#define IDM_EXIT 303
#define IDM_OPEN_MAIN_WINDOW 306
#define IDM_TOOL_OPTIONS 2000
#define IDM_TOOL_HELP 2001
#define IDM_TOOL_SPACER 2002
#define IDM_TOOL_CLEAR_ALL 2003
#define IDM_TOOL_QUICK_SELECT 2005
#define IDM_TOOL_SAVE 2007
#define IDM_TOOL_EXIT 2008
#define IDM_EXIT_AFTER_CLEAN 2066
#define IDM_PREVIEW 2010
