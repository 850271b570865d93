// The Vivaldi page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_VIVALDI 183
#define IDC_VIVALDI_HISTORY 1170
#define IDC_VIVALDI_CACHE 1171
#define IDC_VIVALDI_COOKIES 1172
#define IDC_VIVALDI_PASSWORDS 1173
#define IDC_VIVALDI_DOWNLOADS 1174
