// The Brave page. Defines only: read by windres as well.
#pragma once

#define IDD_PAGE_BRAVE 182
#define IDC_BRAVE_HISTORY 1165
#define IDC_BRAVE_CACHE 1166
#define IDC_BRAVE_COOKIES 1167
#define IDC_BRAVE_PASSWORDS 1168
#define IDC_BRAVE_DOWNLOADS 1169
