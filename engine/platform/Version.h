// The Windows version the program runs on.
#pragma once

#include <windows.h>

struct WindowsVersion {
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
    DWORD platform = 0; // VER_PLATFORM_WIN32_NT, VER_PLATFORM_WIN32_WINDOWS (9x)
};

WindowsVersion windowsVersion();
// True for a 32-bit process on 64-bit Windows.
bool isWow64();
