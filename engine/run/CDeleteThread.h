// The worker of a threaded clean run: it works through the task table, shredding as it removes,
// then tells its owner (the progress window) and, when the program is exiting, the main window.
#pragma once

#include "framework/Thread.h"

#include <windows.h>

#include <memory>

class Cleaner;
struct OptionSet;

// The main window's command that finishes the program exit after the run.
const int kCmdExitAfterClean = 2066;

class CDeleteThread : public Thread {
  public:
    CDeleteThread(OptionSet& options, Cleaner& cleaner, HWND mainWindow, HWND owner);

  protected:
    void Run() override;

  private:
    OptionSet& options_;
    Cleaner& cleaner_;
    HWND mainWindow_;
    HWND owner_;
};

// Creates the worker suspended with its owner set, hands the owner's progress bar to the cleaner
// and resumes it. The caller keeps the thread; destroying it waits for the end of the run.
std::unique_ptr<CDeleteThread> startThreadedCleanRun(OptionSet& options, Cleaner& cleaner, HWND mainWindow,
                                                     HWND owner, HWND progressBar);
