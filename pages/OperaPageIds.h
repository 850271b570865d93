// The Opera page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_OPERA 144
#define IDC_OPERA_HISTORY 920
#define IDC_OPERA_CACHE 924
#define IDC_OPERA_COOKIES 939
#define IDC_OPERA_PASSWORDS 959
#define IDC_OPERA_DOWNLOADS 976
#define IDC_OPERA_SPEED_DIAL 961
