// The Help, About and update-check pages. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_ABOUT 130
#define IDD_PAGE_CHECK_UPDATES 134
#define IDD_PAGE_HELP 135

#define IDB_ABOUT_PICTURE 66

#define IDC_ABOUT_NAME 550
#define IDC_ABOUT_VERSION 551
#define IDC_ABOUT_SITE 552

#define IDC_UPDATE_CHECK 1042
#define IDC_UPDATE_STATUS 1043
#define IDC_UPDATE_PROGRESS 1044
#define IDC_UPDATE_CANCEL 1045
