// The shredding progress window. Defines only: read by windres as well.
#pragma once

#define IDD_PROGRESS 115
#define IDC_PROGRESS_STATUS 1199
#define IDC_PROGRESS_UNUSED1 1200
#define IDC_PROGRESS_UNUSED2 1201
#define IDC_PROGRESS_UNUSED3 1202
#define IDC_PROGRESS_BAR 1198
#define IDC_PROGRESS_CANCEL 15
