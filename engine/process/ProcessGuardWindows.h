// The process guard's two window lists: which programs have top-level windows, and which windows.
#pragma once

#include "engine/platform/Processes.h"
#include "engine/process/ProcessGuardRules.h"

#include <windows.h>

#include <string>
#include <vector>

struct ListedWindow {
    std::string title;
    std::string path; // the executable of the window's process
    HWND handle = nullptr;
    DWORD pid = 0;
};
using WindowList = std::vector<ListedWindow>;

// The executable of a process, read once per process list: Windows 9x cannot open processes for
// their module names, so there its process snapshot names them.
class ExecutablePaths {
  public:
    ExecutablePaths();
    std::string of(DWORD pid);

  private:
    bool nt_;
    bool snapshotTaken_ = false;
    std::vector<ProcessEntry> snapshot_;
};

// Visible top-level windows, title and path as read. Windows without a title, the shell's
// "Program Manager", a title already listed and windows whose executable cannot be read are left
// out, so every title appears once (the first window in enumeration order).
WindowList ListVisibleWindows();
// Every top-level window under the same rules, title and path upper-cased (titles compared so).
WindowList ListAllWindows();

// The first window of the list whose executable is the program's (runsProgram), or nullptr.
const ListedWindow* findWindowOf(const WindowList& windows, const GuardedProgram& program);
