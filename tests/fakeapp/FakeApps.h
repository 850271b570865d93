// Starts copies of fake_app.exe (see fake_app.cpp) under the executable names a test needs, in a
// scratch folder of their own, and ends every one of them again. All copies log to one file.
#pragma once

#include "framework/Handle.h"
#include "tests/support/ScratchFolder.h"

#include <windows.h>

#include <string>
#include <vector>

// Where a browser's executable lies for the process guard to take it for that browser: below the
// folders its install mark names (its first alternative, a version folder for '#'), e.g.
// "Chromium\Application\chrome.exe"; the executable alone for a browser without a mark.
std::string fakeInstallPath(const char* installMark, const char* executable);

class FakeApps {
  public:
    FakeApps();
    ~FakeApps(); // ends whatever still runs
    FakeApps(const FakeApps&) = delete;
    FakeApps& operator=(const FakeApps&) = delete;

    // Starts <folder>\<executable> (which may name folders below it, made as needed) with this window title
    // and further fake_app arguments
    // ("--hidden", "--ignore-close" ...). Returns the program's window once it exists, nullptr
    // when the program could not be started or never made its window.
    HWND start(const std::string& executable, const std::string& title, const std::string& arguments = {});
    // The process behind a window returned by start, nullptr for others.
    HANDLE process(HWND window) const;
    // Waits (long) for the program of the window to end.
    bool waitExited(HWND window) const;
    // Posts a ping to the window and waits (long) until the program has logged it: everything
    // posted to the window before has then been handled.
    bool sync(HWND window, const std::string& title) const;
    // Terminates every program still running and waits for it; for a fixture's teardown.
    void endAll();

    // The shared log, one "<event> <title>" line each.
    std::vector<std::string> logLines() const;
    std::wstring folder() const { return folder_.wide(); }

  private:
    struct Started {
        HWND window;
        KernelHandle process;
    };
    ScratchFolder folder_;
    std::wstring logPath_;
    std::vector<Started> started_;
};
