// The process guard: finds the supported browsers and Skype by their top-level windows, asks the
// user to close them before a clean, keeps their running state for the close watches, and carries
// the window operations of the hidden hot keys. User-interface thread only: its prompts are modal
// and its waits block.
#pragma once

#include "engine/run/CleanRun.h"
#include "engine/process/ProcessGuardRules.h"
#include "engine/process/ProcessGuardWindows.h"
#include "options/OptionSet.h"

#include <windows.h>

#include <array>
#include <deque>
#include <string>

class ProcessGuard {
  public:
    explicit ProcessGuard(const OptionSet& options) : options_(options) {}
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    // A window of the program exists: a visible one, or with anyWindow any one. Asked about
    // "AOL Explorer" while it has no visible window, the guard also closes its companion program.
    bool IsProgramRunning(const GuardedProgram& program, bool anyWindow);

    // Asks, once per open window, whether to close the program and closes the window on "Yes",
    // until no window is left or the user answers "No". Does nothing unless general.askCloseBrowser
    // is on.
    void AskToCloseProgram(const GuardedProgram& program);
    void AskToCloseAllBrowsers();
    // The pre-check of a clean: offers to close the browsers whose data the values select (every
    // browser when apps.toolbarSearch is on). Returns once every prompt is answered.
    void AskToCloseSelectedBrowsers(const GateValues& values);

    // Unattended runs, which ask nothing. Whether a browser of the table has a visible window
    // (the AOL companion is left alone); closes a browser's windows as a "Yes" would, a bounded
    // number of times, and never ends a process: false when a window is still open.
    bool IsBrowserRunning(int row) const;
    bool CloseBrowserUnasked(int row);

    // Update the running flags.
    void PollBrowsers();
    void PollSkype();
    bool browserRunning(int row) const { return browserRunning_.at(row); } // row of browserTable()
    bool skypeRunning() const { return skypeRunning_; }

    // A window of Skype or its plug-in manager exists, visible or not.
    bool IsSkypeRunning();
    // Asks the user to quit Skype while it runs. False when Skype is not running (any more), true
    // when the user declined: the caller then skips every Skype task.
    bool AskToExitSkype();

    // The hidden hot keys' window operations; each acts at once and returns.
    void MinimizeAllWindows();
    void CloseAllBrowserWindows();
    void HideAllBrowserWindows();
    // Shows the hidden windows again in the order they were hidden; also run at exit.
    void ShowHiddenBrowserWindows();

  private:
    const OptionSet& options_;
    std::array<bool, kBrowserCount> browserRunning_ = {};
    bool skypeRunning_ = false;
    std::deque<HWND> hiddenWindows_;
    int hiddenCount_ = 0;
};

// The Skype guard of the direct clean, answered by AskToExitSkype.
SkypeGuard skypeGuardOf(ProcessGuard& guard);
