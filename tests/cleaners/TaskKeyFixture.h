// A registry fixture for clean tasks that remove keys of the current user: every key holds a value
// "v"; `removedBy` is the one task that deletes it, or kKeptByEveryTask for the keys that every
// task must leave as they are.
#pragma once

#include "engine/run/TaskTable.h"

#include <string>
#include <vector>

class Cleaner;

struct FixtureKey {
    std::string path;
    CleanStep removedBy;
};
const CleanStep kKeptByEveryTask = CleanStep::Count;

// Each task on the whole fixture: its own keys go, every other key keeps its value, including the
// keys a task empties but keeps and the other tasks' keys. `wipe` removes the fixture again.
void expectEachTaskRemovesOnlyItsKeys(Cleaner& cleaner, const std::vector<CleanStep>& tasks,
                                      const std::vector<FixtureKey>& keys, void (*wipe)());
