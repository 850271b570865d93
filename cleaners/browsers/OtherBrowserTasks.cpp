// The clean tasks of Opera, Safari and Chrome, by the step each performs.
#include "engine/CleanTasks.h"

std::vector<CleanTaskEntry> otherBrowserTasks() {
    return {};
}
