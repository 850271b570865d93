#include "engine/platform/TopLevelWindows.h"

#include "framework/Utf8.h"

namespace {

std::string windowTitle(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) return std::string();
    std::wstring title(length + 1, L'\0');
    const int copied = ::GetWindowTextW(window, &title[0], length + 1);
    title.resize(copied > 0 ? copied : 0);
    return narrow(title);
}

std::string windowClassName(HWND window) {
    wchar_t name[256] = {}; // class names are limited to 256 characters
    const int length = ::GetClassNameW(window, name, 256);
    return narrow(std::wstring(name, length > 0 ? length : 0));
}

BOOL CALLBACK collectWindow(HWND window, LPARAM context) {
    TopLevelWindow entry;
    entry.handle = window;
    entry.title = windowTitle(window);
    entry.className = windowClassName(window);
    ::GetWindowThreadProcessId(window, &entry.pid);
    entry.visible = ::IsWindowVisible(window) != FALSE;
    reinterpret_cast<std::vector<TopLevelWindow>*>(context)->push_back(entry);
    return TRUE;
}

} // namespace

std::vector<TopLevelWindow> listTopLevelWindows() {
    std::vector<TopLevelWindow> windows;
    ::EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND findTopLevelWindow(const char* className, const char* title) {
    const std::wstring wideClass = className ? widen(className) : std::wstring();
    const std::wstring wideTitle = title ? widen(title) : std::wstring();
    return ::FindWindowW(className ? wideClass.c_str() : nullptr, title ? wideTitle.c_str() : nullptr);
}
