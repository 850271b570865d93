// Drives the real program from outside, as a user would: a copy of the program in a folder of its
// own (so each test has its own settings.dat), started and ended by the test, its windows found
// by process.
#pragma once

#include "framework/Handle.h"
#include "options/OptionSet.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Polls until the condition holds; false after a generous limit (emulated 32-bit code is slow).
bool waitUntil(const std::function<bool()>& condition);

// A start with arguments, as a script makes it: its exit code, what it wrote to the standard output
// and error pipes, and every window event of the process from its first instruction on.
struct CommandRun {
    bool ended = false;
    DWORD exitCode = 0;
    std::string output;
    std::string errors;
    std::vector<std::string> windowEvents; // "create <class>", "show <class> \"<title>\""
};

class ProgramUnderTest {
  public:
    // Copies the program from programPath (a Windows path) into a fresh folder under runsFolder.
    explicit ProgramUnderTest(const std::wstring& programPath, const std::wstring& runsFolder = {});
    ~ProgramUnderTest(); // ends a program still running and removes the folder

    const std::wstring& folder() const { return folder_; }
    std::wstring settingsPath() const { return folder_ + L"\\settings.dat"; }
    void writeSettings(const OptionSet& options) const;
    bool readSettings(OptionSet& options) const;

    // Starts a copy; the first one becomes the program under test.
    DWORD start();
    // Starts another copy and waits until it has ended; false when it did not end.
    bool startAndWaitForSecond(DWORD* processId = nullptr);
    // A second copy left running (it is waiting for the user); ended with the object.
    DWORD startSecond();
    bool waitForExit() const;
    // Runs a copy with these arguments (after the program's name) from startFolder and waits for
    // its end, pumping the window events it causes.
    CommandRun runCommand(const std::wstring& arguments, const std::wstring& startFolder = L"C:\\") const;
    bool running() const;
    DWORD processId() const { return processId_; }

    // The main window, visible or not; nullptr until it exists.
    HWND mainWindow() const;
    HWND waitForMainWindow() const;
    // A top-level window of the process with this caption (visible ones only).
    static HWND findWindow(DWORD processId, const std::string& caption);
    void command(int id) const;

  private:
    KernelHandle launch(DWORD& processId) const;

    std::wstring folder_;
    KernelHandle process_;
    DWORD processId_ = 0;
    KernelHandle second_;
};
