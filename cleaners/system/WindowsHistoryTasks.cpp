// The clean tasks of Windows, by the step each performs.
#include "cleaners/system/WindowsHistory.h"
#include "cleaners/CleanTaskList.h"

std::vector<CleanTaskEntry> windowsHistoryTasks() {
    return {
        {CleanStep::WindowsRecentDocuments, windowsRecentDocuments},
        {CleanStep::WindowsRecentItems, windowsRecentItems},
        {CleanStep::WindowsTempFolders, windowsTempFolders},
        {CleanStep::WindowsRunHistory, windowsRunHistory},
        {CleanStep::WindowsSearchFiles, windowsSearchFiles},
        {CleanStep::WindowsSearchComputers, windowsSearchComputers},
        {CleanStep::WindowsUserAssist, windowsUserAssist},
        {CleanStep::WindowsStreams, windowsStreams},
        {CleanStep::WindowsOpenSaveMru, windowsOpenSaveMru},
        {CleanStep::WindowsJumpLists, windowsJumpLists},
        {CleanStep::WindowsThumbnailCache, windowsThumbnailCache},
        {CleanStep::WindowsExplorerSearch, windowsExplorerSearch},
        {CleanStep::WindowsErrorReports, windowsErrorReports},
        {CleanStep::WindowsFolderViews, windowsFolderViews},
        {CleanStep::WindowsTimeline, windowsTimeline},
    };
}
