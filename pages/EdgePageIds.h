// The Microsoft Edge page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_EDGE 181
#define IDC_EDGE_HISTORY 1160
#define IDC_EDGE_CACHE 1161
#define IDC_EDGE_COOKIES 1162
#define IDC_EDGE_PASSWORDS 1163
#define IDC_EDGE_DOWNLOADS 1164
