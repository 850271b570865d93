#include "engine/run/CleanTasks.h"

namespace {

std::vector<CleanTask>& installedTasks() {
    static std::vector<CleanTask> tasks(static_cast<std::size_t>(CleanStep::Count));
    return tasks;
}

} // namespace

void installCleanTasks(const std::vector<CleanTaskEntry>& tasks) {
    std::vector<CleanTask>& index = installedTasks();
    index.assign(index.size(), CleanTask());
    for (const CleanTaskEntry& entry : tasks)
        index.at(static_cast<std::size_t>(entry.step)) = entry.task;
}

CleanTask cleanTaskOf(CleanStep step) {
    const std::vector<CleanTask>& index = installedTasks();
    const std::size_t at = static_cast<std::size_t>(step);
    return at < index.size() ? index[at] : CleanTask();
}
