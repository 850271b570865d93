// The shredder page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_SHREDDER 148
#define IDC_SHREDDER_SHRED 1029
#define IDC_SHREDDER_SHOW_PROGRESS 1030
#define IDC_SHREDDER_APPLY 929
#define IDC_SHREDDER_RESET 931
