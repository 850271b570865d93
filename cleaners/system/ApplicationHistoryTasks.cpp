// The clean tasks of the applications, by the step each performs.
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/CleanTaskList.h"

std::vector<CleanTaskEntry> applicationHistoryTasks() {
    return {
        {CleanStep::AppsToolbarSearch, appsToolbarSearch},
        {CleanStep::AppsOfficeMru, appsOfficeMru},
        {CleanStep::AppsMediaPlayer, appsMediaPlayer},
        {CleanStep::AppsGoogleDesktop, appsGoogleDesktop},
        {CleanStep::AppsSkypeCalls, appsSkypeCalls},
        {CleanStep::AppsSkypeChats, appsSkypeChats},
        {CleanStep::AppsSkypePurge, appsSkypePurge},
        {CleanStep::AppsAcrobatReaderRecent, appsAcrobatReaderRecent},
        {CleanStep::AppsAcrobatRecent, appsAcrobatRecent},
        {CleanStep::AppsAcrobatHistory, appsAcrobatHistory},
        {CleanStep::AppsAcrobatCollections, appsAcrobatCollections},
        {CleanStep::AppsAcrobatHistoryAndCollections, appsAcrobatHistoryAndCollections},
        {CleanStep::AppsSevenZip, appsSevenZip},
        {CleanStep::AppsWinRar, appsWinRar},
        {CleanStep::AppsRemoteDesktop, appsRemoteDesktop},
        {CleanStep::AppsVlc, appsVlc},
        {CleanStep::AppsNotepadPlusPlus, appsNotepadPlusPlus},
    };
}
