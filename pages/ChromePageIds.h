// The Chrome page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_CHROME 163
#define IDC_CHROME_HISTORY 1033
#define IDC_CHROME_CACHE 1035
#define IDC_CHROME_COOKIES 1037
#define IDC_CHROME_PASSWORDS 1038
#define IDC_CHROME_DOWNLOADS 1039
