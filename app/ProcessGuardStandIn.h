// The process guard's entry points as the shell calls them. Until the guard is part of the
// program these ask nothing and close nothing, and without a Skype guard the direct clean leaves
// the Skype steps out.
#pragma once

#include "engine/CleanRun.h"

#include <windows.h>

struct OptionSet;

namespace process_guard_stand_in {

inline void askToCloseSelectedBrowsers(OptionSet&, HWND) {}
inline void showHiddenBrowserWindows() {}
inline SkypeGuard askToExitSkype() { return {}; }

} // namespace process_guard_stand_in
