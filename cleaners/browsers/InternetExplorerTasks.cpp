// The clean tasks of Internet Explorer and its family, by the step each performs.
#include "engine/CleanTasks.h"

std::vector<CleanTaskEntry> internetExplorerTasks() {
    return {};
}
