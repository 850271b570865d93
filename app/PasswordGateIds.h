// The password prompt. Defines only: read by windres as well.
#pragma once

#define IDD_PASSWORD 140
#define IDC_PASSWORD_EDIT 1023
