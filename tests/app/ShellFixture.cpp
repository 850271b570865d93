#include "tests/app/ShellFixture.h"

#include "framework/Utf8.h"

#include <commctrl.h>

namespace {

struct ChildSearch {
    int controlId;
    HWND found;
};

BOOL CALLBACK findPage(HWND child, LPARAM searchParam) {
    auto& search = *reinterpret_cast<ChildSearch*>(searchParam);
    if (::GetDlgItem(child, search.controlId)) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::wstring builtProgramPath() {
    return widen(QV_BUILT_PROGRAM);
}

void selectNothing(OptionSet& options) {
    options.browser = BrowserWords{};
    options.windows = OptionSet::Windows{};
    options.apps = OptionSet::Apps{};
    options.ie.compatCacheIndexDat = options.ie.privacIEIndexDat = 0;
}

void settle(HWND window) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &ignored);
}

HWND pageWith(HWND mainWindow, int controlId) {
    ChildSearch search = {controlId, nullptr};
    ::EnumChildWindows(mainWindow, findPage, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND treeOf(HWND mainWindow) {
    HWND panel = nullptr;
    HWND tree = nullptr;
    while (!tree && (panel = ::FindWindowExW(mainWindow, panel, L"QuillonvastrenePortable", nullptr)))
        tree = ::FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr);
    return tree;
}
