// The browser hint page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_BROWSER_HINT 103
#define IDC_HINT_APPLY 605
#define IDC_HINT_RESET 606
