// Where each clean task takes its place: the step it performs and the function that does it. The
// cleaner areas (Internet Explorer, the Mozilla family, the other browsers, Windows, applications)
// each hand over their own list; a step found in none of them has no task in this build.
#pragma once

#include "engine/TaskTable.h"

#include <vector>

class Cleaner;

using CleanTask = void (*)(Cleaner&);

struct CleanTaskEntry {
    CleanStep step;
    CleanTask task;
};

// nullptr when the step's task is not built (or the step is a direct action).
CleanTask cleanTaskOf(CleanStep step);

// The lists of the cleaner areas, one function per area, each defined in its area's folder.
std::vector<CleanTaskEntry> internetExplorerTasks();
std::vector<CleanTaskEntry> mozillaFamilyTasks();
std::vector<CleanTaskEntry> otherBrowserTasks();
std::vector<CleanTaskEntry> windowsHistoryTasks();
std::vector<CleanTaskEntry> applicationHistoryTasks();
