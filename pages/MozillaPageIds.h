// The Mozilla page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_MOZILLA 145
#define IDC_MOZILLA_HISTORY 918
#define IDC_MOZILLA_CACHE 922
#define IDC_MOZILLA_COOKIES 937
#define IDC_MOZILLA_PASSWORDS 955
#define IDC_MOZILLA_DOWNLOADS 974
