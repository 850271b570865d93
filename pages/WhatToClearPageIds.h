// The What-to-clear page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_WHAT_TO_CLEAR 136
#define IDC_WHAT_CLEAR_ALL 1000
#define IDC_WHAT_QUICK_SELECT 1002
#define IDC_WHAT_ASK_CLOSE_BROWSER 1031
#define IDC_WHAT_CONFIRM_AFTER_CLEAR 1032
#define IDC_WHAT_CLEAR_ON_BROWSER_CLOSE 1040
#define IDC_WHAT_APPLY 928
#define IDC_WHAT_RESET 930
