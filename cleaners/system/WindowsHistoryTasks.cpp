// The clean tasks of Windows, by the step each performs.
#include "engine/CleanTasks.h"

std::vector<CleanTaskEntry> windowsHistoryTasks() {
    return {};
}
