// The Safari page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_SAFARI 143
#define IDC_SAFARI_HISTORY 968
#define IDC_SAFARI_CACHE 969
#define IDC_SAFARI_COOKIES 970
#define IDC_SAFARI_PASSWORDS 971
#define IDC_SAFARI_DOWNLOADS 972
