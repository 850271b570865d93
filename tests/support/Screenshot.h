// Screenshots for a person to look at: a window's screen area as a .bmp in the folder named by
// QV_SCREENSHOT_DIR (a Windows path); nothing is written when the variable is unset.
#pragma once

#include <windows.h>

#include <string>

// False only when a file should have been written and was not.
bool saveScreenshot(HWND window, const std::string& name);
