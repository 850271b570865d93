// The clean tasks of the applications, by the step each performs.
#include "engine/CleanTasks.h"

std::vector<CleanTaskEntry> applicationHistoryTasks() {
    return {};
}
