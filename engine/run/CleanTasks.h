// Where each clean task takes its place: the step it performs and what does it, with its context
// (a Chromium browser's task knows the browser's row). The cleaners above the engine assemble the
// list (cleaners/CleanTaskList.h) and the program installs it once as it starts; a step found in
// none of its entries has no task, and performing it does nothing.
#pragma once

#include "engine/run/TaskTable.h"

#include <functional>
#include <vector>

class Cleaner;

using CleanTask = std::function<void(Cleaner&)>;

struct CleanTaskEntry {
    CleanStep step;
    CleanTask task;
};

// Replaces the tasks every cleaner performs; called before the first clean.
void installCleanTasks(const std::vector<CleanTaskEntry>& tasks);
// Empty when the step's task is not installed (or the step is a direct action).
CleanTask cleanTaskOf(CleanStep step);
