// The desktop's top-level windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TopLevelWindow {
    HWND handle = nullptr;
    std::string title;
    std::string className;
    DWORD pid = 0;
    bool visible = false;
};

// Every top-level window, in the system's enumeration order (front to back).
std::vector<TopLevelWindow> listTopLevelWindows();
// FindWindow: a null class name or title matches any.
HWND findTopLevelWindow(const char* className, const char* title);
