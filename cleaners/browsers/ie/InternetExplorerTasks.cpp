// The clean tasks of Internet Explorer and its family, by the step each performs.
#include "cleaners/CleanTaskList.h"

#include "cleaners/browsers/ie/IeCache.h"
#include "cleaners/browsers/ie/IeContainerFiles.h"
#include "cleaners/browsers/ie/InternetExplorerHistory.h"

// Pairs each Internet Explorer clean step with the function that performs it; each call builds a
// fresh list.
std::vector<CleanTaskEntry> internetExplorerTasks() {
    // Each index.dat step follows the task of the same store, and the extra index.dat deletion
    // comes last.
    return {
        {CleanStep::IeHistory, clearIeHistory},
        {CleanStep::IeHistoryIndexDat, clearIeHistoryIndexDat},
        {CleanStep::IeCache, clearIeCache},
        {CleanStep::IeCacheIndexDat, clearIeCacheIndexDat},
        {CleanStep::IeCookies, clearIeCookies},
        {CleanStep::IeCookiesIndexDat, clearIeCookiesIndexDat},
        {CleanStep::IePasswords, clearIePasswords},
        {CleanStep::IeDownloads, clearIeDownloads},
        {CleanStep::IeMostPopularSites, clearIeMostPopularSites},
        {CleanStep::IeLastSession, clearIeLastSession},
        {CleanStep::IeExtraIndexDatFiles, deleteIeExtraIndexDatFiles},
    };
}
