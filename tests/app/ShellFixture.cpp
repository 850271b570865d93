#include "tests/app/ShellFixture.h"

#include "framework/Utf8.h"

#include <commctrl.h>

#include <cstring>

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

bool openClipboard() {
    // Another program may hold it open for a moment.
    return waitUntil([] { return ::OpenClipboard(nullptr) != FALSE; });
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

std::string textOfWindow(HWND window) {
    wchar_t text[512] = {};
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 120000,
                          &ignored);
    return narrow(text);
}

std::string clipboardText() {
    if (!openClipboard()) return {};
    std::string text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = narrow(wide);
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

bool putClipboardText(const std::string& text) {
    const std::wstring wide = widen(text);
    HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!data) return false;
    memcpy(::GlobalLock(data), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(data);
    if (!openClipboard()) {
        ::GlobalFree(data);
        return false;
    }
    ::EmptyClipboard();
    const bool put = ::SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    ::CloseClipboard();
    if (!put) ::GlobalFree(data);
    return put;
}

namespace {

// Wine runs a Unix program named by its Unix path as it is.
bool runXdotool(const std::string& arguments) {
    std::wstring commandLine = L"/usr/bin/xdotool " + widen(arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info))
        return false;
    ::CloseHandle(info.hThread);
    ::WaitForSingleObject(info.hProcess, 60000);
    ::CloseHandle(info.hProcess);
    return true;
}

} // namespace

bool typeKeys(const std::string& keys) {
    // Wine may still count a modifier as held whose release went to a window that closed.
    return runXdotool("keyup Control_L Shift_L Alt_L key --clearmodifiers " + keys);
}

bool pressAndSlideOff(POINT point) {
    const std::string at = std::to_string(point.x) + " " + std::to_string(point.y);
    return runXdotool("mousemove --sync " + at + " mousedown 1 mousemove_relative --sync 0 -80 mouseup 1");
}

HWND focusOfThreadOf(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool focusWindowTitled(const std::string& title) {
    return runXdotool("search --name \"^" + title + "$\" windowfocus --sync");
}

// Under Wine a hot key arrives only through a program window that has the X focus, and a key typed
// while Wine is still taking the focus in goes nowhere: focus and type again, at most three times,
// until the key's effect is seen.
bool pressHotKey(const std::string& windowTitle, const std::string& keys, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!focusWindowTitled(windowTitle) || !typeKeys(keys)) return false;
        for (int waited = 0; waited < 15000; waited += 100) {
            if (done()) return true;
            ::Sleep(100);
        }
    }
    return done();
}

HWND collectedPreview(DWORD processId) {
    HWND window = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        window = ProgramUnderTest::findWindow(processId, "Preview");
        return window && ::IsWindowEnabled(::GetDlgItem(window, 1304));
    }));
    return window;
}

std::string copiedFrom(HWND preview) {
    putClipboardText("");
    ::SendMessageW(preview, WM_COMMAND, MAKEWPARAM(1304, BN_CLICKED), 0);
    return clipboardText();
}
