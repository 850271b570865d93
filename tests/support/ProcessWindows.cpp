#include "tests/support/ProcessWindows.h"

#include "framework/Utf8.h"

namespace {

struct Collection {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM collectionParam) {
    auto& collection = *reinterpret_cast<Collection*>(collectionParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == collection.processId) collection.windows.push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> windowsOfProcess(DWORD processId) {
    Collection collection = {processId, {}};
    ::EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&collection));
    return collection.windows;
}

std::string windowClassOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return narrow(name);
}

std::string windowTextOf(HWND window) {
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return narrow(text);
}

RECT clientOnScreen(HWND window) {
    RECT rect = {};
    ::GetClientRect(window, &rect);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
