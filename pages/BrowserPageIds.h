// Buttons that every browser page template carries. Defines only: read by windres as well.
#pragma once

#define IDC_BROWSER_APPLY 928
#define IDC_BROWSER_RESET 930
#define IDC_BROWSER_CLEAR 884
#define IDC_BROWSER_CLEAR_ALL_NOW 962 // hidden and disabled; no handler uses it
