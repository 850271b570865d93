// What Windows 7 and later keep of the files and programs a user opened: the programs' jump lists,
// Explorer's thumbnails of the user's files, error reports with the crash dumps that hold a
// program's memory, and the Timeline's activity history. Only the current user's own folders:
// the machine-wide ones need an administrator.
#include "cleaners/system/WindowsHistory.h"
#include "cleaners/system/WindowsShellFileRules.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "engine/run/Cleaner.h"
#include "framework/FileFind.h"

#include <shlobj.h>

namespace {

const bool kShredAllowed = true;

// The files directly in `folder` whose names `isTrace` picks; folders and what they hold stay.
void removeNamedFiles(Cleaner& cleaner, const std::string& folder, bool (*isTrace)(std::string_view)) {
    if (folder.empty()) return;
    cleaner.removePickedEntries(
        folder, [isTrace](const FileFindEntry& entry) { return !entry.isDirectory() && isTrace(entry.name); },
        kShredAllowed);
}

std::string inLocalAppData(const std::string& relative) {
    return specialFolderPath(CSIDL_LOCAL_APPDATA, relative);
}

// Every activity of the Timeline, with the queue of those waiting to be sent and the programs
// each names; the database's other tables are the service's settings.
std::vector<ScrubStatement> timelineStatements() {
    return {deleteRows("Activity", kEveryRow), deleteRows("ActivityOperation", kEveryRow),
            deleteRows("Activity_PackageId", kEveryRow)};
}

} // namespace

void windowsJumpLists(Cleaner& cleaner) {
    const std::string recent = recentItemsFolder();
    if (recent.empty()) return;
    removeNamedFiles(cleaner, recent + "\\AutomaticDestinations", isAutomaticJumpListName);
    removeNamedFiles(cleaner, recent + "\\CustomDestinations", isCustomJumpListName);
}

// A cache file Explorer holds open stays and is reported as in use: Explorer is never ended.
void windowsThumbnailCache(Cleaner& cleaner) {
    removeNamedFiles(cleaner, inLocalAppData("\\Microsoft\\Windows\\Explorer"), isThumbnailCacheName);
}

void windowsErrorReports(Cleaner& cleaner) {
    for (const char* reports :
         {"\\Microsoft\\Windows\\WER\\ReportArchive", "\\Microsoft\\Windows\\WER\\ReportQueue"})
        cleaner.clearFolderTree(inLocalAppData(reports), kShredAllowed);
    removeNamedFiles(cleaner, inLocalAppData("\\CrashDumps"), isCrashDumpName);
}

// One folder per account below ConnectedDevicesPlatform; a database the service holds stays, reported.
void windowsTimeline(Cleaner& cleaner) {
    const std::string platform = inLocalAppData("\\ConnectedDevicesPlatform");
    if (platform.empty()) return;
    FolderList accounts;
    cleaner.listSubfolders(platform, accounts);
    for (const std::string& account : accounts) {
        const std::string database = account + "\\ActivitiesCache.db";
        if (fileExists(database)) cleaner.effects().scrubSqliteStore(database, timelineStatements());
    }
}
