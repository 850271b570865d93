// fake_app: a stand-in for another program, for tests that look for, close, hide or show other
// programs' windows. Tests copy it under the executable name they need (iexplore.exe, skype.exe,
// GoogleDesktop.exe ...) and start the copy; tests/fakeapp/FakeApps.h does that for them.
//
// It shows one top-level window and ends when that window is destroyed. Command line:
//   --title TEXT      the window's title (default "Fake application")
//   --class NAME      register the window under this class name (default "QvFakeApp"), as the
//                     browsers known by their window class need
//   --hidden          create the window without showing it
//   --ignore-close    answer WM_CLOSE without closing
//   --hang-on-close   stop answering altogether at WM_CLOSE, as a hung program does
//   --edit            fill the window with an edit control (id 100) that has the keyboard focus
//   --lock FILE       hold FILE (created when missing) open without sharing until the program
//                     ends, as a browser holds the lock file of the profile it runs
//   --linger-ms N     go on running N milliseconds after the window is gone, as a browser that
//                     still writes its files on the way out
//   --log FILE        append one UTF-8 line "<event> <title>" per event to FILE, the event being
//                     shown, hidden, minimized, close (WM_CLOSE received) or ping
// A posted WM_APP + 1 writes "ping": once a test sees it, everything posted to the window before
// it has been handled.
#include "framework/Utf8.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

const UINT kMsgPing = WM_APP + 1;

struct Settings {
    std::wstring title = L"Fake application";
    std::wstring className = L"QvFakeApp";
    bool hidden = false;
    bool ignoreClose = false;
    bool hangOnClose = false;
    bool edit = false;
    std::wstring logPath;
    std::wstring lockPath;
    DWORD lingerMs = 0;
};

Settings settings;

void logEvent(const char* event) {
    if (settings.logPath.empty()) return;
    // Opened per line and shared, so that several copies can write to one log.
    const HANDLE file =
        ::CreateFileW(settings.logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string line = std::string(event) + " " + narrow(settings.title) + "\n";
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::CloseHandle(file);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SHOWWINDOW:
        logEvent(wParam ? "shown" : "hidden");
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) logEvent("minimized");
        break;
    case WM_CLOSE:
        logEvent("close");
        if (settings.hangOnClose) ::Sleep(INFINITE);
        if (settings.ignoreClose) return 0;
        break;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    case kMsgPing:
        logEvent("ping");
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void readCommandLine() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments) return;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = arguments[i];
        const bool hasValue = i + 1 < count;
        if (argument == L"--title" && hasValue)
            settings.title = arguments[++i];
        else if (argument == L"--class" && hasValue)
            settings.className = arguments[++i];
        else if (argument == L"--log" && hasValue)
            settings.logPath = arguments[++i];
        else if (argument == L"--lock" && hasValue)
            settings.lockPath = arguments[++i];
        else if (argument == L"--linger-ms" && hasValue)
            settings.lingerMs = static_cast<DWORD>(std::wcstoul(arguments[++i], nullptr, 10));
        else if (argument == L"--hidden")
            settings.hidden = true;
        else if (argument == L"--ignore-close")
            settings.ignoreClose = true;
        else if (argument == L"--hang-on-close")
            settings.hangOnClose = true;
        else if (argument == L"--edit")
            settings.edit = true;
    }
    ::LocalFree(arguments);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    readCommandLine();
    // Taken before the window exists: whoever sees the window can rely on the lock. The system
    // closes the handle when the program ends.
    if (!settings.lockPath.empty() &&
        ::CreateFileW(settings.lockPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                      nullptr) == INVALID_HANDLE_VALUE)
        return 1;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = settings.className.c_str();
    if (!::RegisterClassW(&windowClass)) return 1;
    const HWND window =
        ::CreateWindowExW(0, settings.className.c_str(), settings.title.c_str(), WS_OVERLAPPEDWINDOW,
                          CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    if (!settings.hidden) ::ShowWindow(window, SW_SHOWNORMAL);
    if (settings.edit) {
        RECT client = {};
        ::GetClientRect(window, &client);
        const HWND edit =
            ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, client.right,
                              client.bottom, window, reinterpret_cast<HMENU>(100), instance, nullptr);
        ::SetForegroundWindow(window);
        ::SetFocus(edit);
    }
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ::Sleep(settings.lingerMs);
    return 0;
}
