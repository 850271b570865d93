// The Netscape page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_NETSCAPE 146
#define IDC_NETSCAPE_HISTORY 919
#define IDC_NETSCAPE_CACHE 923
#define IDC_NETSCAPE_COOKIES 938
#define IDC_NETSCAPE_PASSWORDS 956
#define IDC_NETSCAPE_DOWNLOADS 975
