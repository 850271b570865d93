#include "engine/platform/TopLevelWindows.h"

#include "framework/Utf8.h"

namespace {

// Not GetWindowTextLength: it sends a message even to other programs' windows and so waits
// forever on a program that has stopped answering. GetWindowText reads their title directly.
std::string windowTitle(HWND window) {
    std::wstring title(256, L'\0');
    for (;;) {
        const int copied = ::GetWindowTextW(window, &title[0], static_cast<int>(title.size()));
        if (copied <= 0) return std::string();
        // A full buffer may mean a cut title: read again with more room, up to a bound.
        if (static_cast<size_t>(copied) + 1 < title.size() || title.size() >= 65536)
            return narrow(title.substr(0, copied));
        title.resize(title.size() * 2);
    }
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
