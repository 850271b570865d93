/*
 * Maps each clean step to its task through a table built once, on first lookup, from the five
 * areas' lists; a step that no list names stays nullptr.
 */
#include "engine/CleanTasks.h"

namespace {

std::vector<CleanTask> makeIndex() {
    std::vector<CleanTask> index(static_cast<std::size_t>(CleanStep::Count), nullptr);
    // A step listed by two areas keeps the later area's task.
    for (const auto& area : {internetExplorerTasks(), mozillaFamilyTasks(), otherBrowserTasks(),
                             windowsHistoryTasks(), applicationHistoryTasks()})
        for (const CleanTaskEntry& entry : area) index[static_cast<std::size_t>(entry.step)] = entry.task;
    return index;
}

} // namespace

CleanTask cleanTaskOf(CleanStep step) {
    static const std::vector<CleanTask> index = makeIndex();
    const std::size_t at = static_cast<std::size_t>(step);
    return at < index.size() ? index[at] : nullptr;
}
