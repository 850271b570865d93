// The top-level windows of one process, as a test looks for them from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Every top-level window of the process, shown or not, in Z order.
std::vector<HWND> windowsOfProcess(DWORD processId);
std::string windowClassOf(HWND window);
std::string windowTextOf(HWND window);
// The window's client area in screen coordinates.
RECT clientOnScreen(HWND window);
