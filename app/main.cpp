// Start-up until the application shell arrives: the program folder, the settings and a plain
// main window whose closing saves them.
#include "framework/Utf8.h"
#include "options/OptionSet.h"
#include "options/SettingsFile.h"

#include <windows.h>

namespace {

const wchar_t kTitle[] = L"Quillonvastrene Portable";
const wchar_t kClassName[] = L"QuillonvastrenePortable";

OptionSet g_options;

std::string executableFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.erase(folder.find_last_of(L'\\'));
    return narrow(folder);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        saveSettings(g_options);
        ::DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    g_options.programFolder = executableFolder();
    ::SetCurrentDirectoryW(widen(g_options.programFolder).c_str());
    loadSettings(g_options);

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassW(&windowClass);

    const OptionSet::General& g = g_options.general;
    HWND window = ::CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, static_cast<int>(g.windowLeft),
                                    static_cast<int>(g.windowTop), static_cast<int>(g.windowWidth),
                                    static_cast<int>(g.windowHeight), nullptr, nullptr, instance, nullptr);
    ::ShowWindow(window, show);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
