// The Preview window. Defines only: read by windres as well.
#pragma once

#define IDD_PREVIEW 116
#define IDC_PREVIEW_STATUS 1301
#define IDC_PREVIEW_TREE 1302
#define IDC_PREVIEW_TOTAL 1303
#define IDC_PREVIEW_COPY 1304
#define IDC_PREVIEW_SAVE 1305
#define IDC_PREVIEW_LAST_CLEAN 1306
