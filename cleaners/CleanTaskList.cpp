/*
 * Joins the five cleaner areas' task lists into one vector, area after area, keeping each area's
 * entries in order.
 */
#include "cleaners/CleanTaskList.h"

std::vector<CleanTaskEntry> cleanTaskList() {
    std::vector<CleanTaskEntry> tasks;
    for (const auto& area : {internetExplorerTasks(), mozillaFamilyTasks(), safariOperaChromiumTasks(),
                             windowsHistoryTasks(), applicationHistoryTasks()})
        tasks.insert(tasks.end(), area.begin(), area.end());
    return tasks;
}
