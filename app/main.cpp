// Start-up: the program's own folder, one running copy, the libraries, the main window and the
// message loop.
#include "app/Application.h"
#include "app/CommandLineRun.h"
#include "app/MainWindow.h"
#include "app/PasswordGate.h"
#include "cleaners/CleanTaskList.h"
#include "engine/run/Cleaner.h"
#include "engine/effects/SystemEffects.h"
#include "framework/Handle.h"
#include "framework/Utf8.h"
#include "help/Product.h"
#include "options/OptionSet.h"
#include "options/SettingsFile.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <winsock2.h>
#include <shellapi.h>

#include <vector>

namespace {

std::string executableFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.erase(folder.find_last_of(L'\\'));
    return narrow(folder);
}

// The running copy's window, found by its class as well as its title: a box of the running copy
// carries the title too, and showing that instead would leave the window hidden.
HWND runningCopyWindow() {
    return ::FindWindowW(kWindowClassName, widen(kApplicationTitle).c_str());
}

void handOverToRunningCopy(const std::string& folder) {
    HWND found = runningCopyWindow();
    if (!found) return;
    OptionSet options;
    options.programFolder = folder;
    loadSettings(options);
    if (options.settings.passwordProtect && !::IsWindowVisible(found)) {
        if (PasswordGate(nullptr, options)) ::ShowWindow(found, SW_SHOWNORMAL);
    } else {
        ::ShowWindow(found, ::IsIconic(found) ? SW_RESTORE : SW_SHOWNORMAL);
    }
    ::SetForegroundWindow(found);
}

void initialiseLibraries() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES |
                                                          ICC_PROGRESS_CLASS | ICC_TREEVIEW_CLASSES |
                                                          ICC_HOTKEY_CLASS | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&controls);
    ::OleInitialize(nullptr);
    ::LoadLibraryW(L"Riched20.dll");
    WSADATA sockets;
    ::WSAStartup(MAKEWORD(1, 1), &sockets);
}

int runProgram(HINSTANCE instance, const std::string& folder) {
    static OptionSet options;
    static Cleaner cleaner(options);
    // What each clean removed stays at hand for the Preview window's "Last clean".
    cleaner.systemEffects().setRecording(true);
    initialiseLibraries();
    CMainWindow window(options, cleaner);
    options.programFolder = folder;

    WNDCLASSEXW windowClass = {};
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
    windowClass.lpszClassName = kWindowClassName;
    Window::RegisterWindowClass(windowClass);
    setHelpFilePath(folder + "\\vorn.chm");

    if (!window.CreateEx(0, kWindowClassName, kApplicationTitle, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr))
        return 1;
    window.Initialise();

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.PreTranslateMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}

// The words after the program's name; none for a start from a shortcut or Explorer.
std::vector<std::string> commandLineWords() {
    std::vector<std::string> words;
    int count = 0;
    wchar_t** list = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!list) return words;
    for (int i = 1; i < count; ++i)
        words.push_back(narrow(list[i]));
    ::LocalFree(list);
    return words;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    installCleanTasks(cleanTaskList());
    const std::string folder = executableFolder();
    // A run from a script or the Task Scheduler: no window, and no word with the running copy.
    // Its report file is taken relative to the folder it was started in.
    const std::vector<std::string> words = commandLineWords();
    if (!words.empty()) return runCommandLine(folder, words);
    ::SetCurrentDirectoryW(widen(folder).c_str());
    KernelHandle mutex(::CreateMutexW(nullptr, TRUE, kInstanceMutexName));
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        handOverToRunningCopy(folder);
        return 0;
    }
    return runProgram(instance, folder);
}
