// Every clean task of the program, assembled from the cleaner areas' lists, for the program to
// install in the engine (engine/run/CleanTasks.h) as it starts.
#pragma once

#include "engine/run/CleanTasks.h"

#include <vector>

std::vector<CleanTaskEntry> cleanTaskList();

// The lists of the cleaner areas, one function per area, each defined in its area's folder.
std::vector<CleanTaskEntry> internetExplorerTasks();
std::vector<CleanTaskEntry> mozillaFamilyTasks();
std::vector<CleanTaskEntry> safariOperaChromiumTasks();
std::vector<CleanTaskEntry> windowsHistoryTasks();
std::vector<CleanTaskEntry> applicationHistoryTasks();
