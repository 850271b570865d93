// Templates of the framework tests; numbers far from the program's own resources.
#pragma once

#define IDD_TEST_MODAL 9101
#define IDC_TEST_FINISH 9102
#define IDD_TEST_PAGE 9103
#define IDC_TEST_PAGE_BUTTON 9104
#define IDC_TEST_PAGE_EDIT 9105
