// What the browser-close and Skype-quit watches run, as data: the tasks of each browser group
// whose browser was seen to close, and the Skype tasks, each gated by its option.
#pragma once

#include "engine/process/ProcessGuardRules.h"
#include "engine/run/TaskTable.h"

#include <array>
#include <vector>

// Running flags by row of the process guard's browser table.
using BrowserFlags = std::array<bool, kBrowserCount>;

// A browser closed when it ran before the poll and does not now. The groups come in a fixed
// order (the Internet Explorer family first, once for any of its four browsers); tasks whose
// option is off are left out.
std::vector<CleanStep> browserCloseSteps(const BrowserFlags& before, const BrowserFlags& after,
                                         const GateValues& values);
std::vector<CleanStep> skypeQuitSteps(const GateValues& values);
