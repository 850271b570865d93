#include "cleaners/browsers/safari/SafariTasks.h"

#include "cleaners/browsers/safari/SafariFolders.h"
#include "cleaners/browsers/safari/SafariPrefs.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

void safariHistory(Cleaner& cleaner) {
    const FolderList folders = safariAppFolders(cleaner);
    for (const char* name : {"History.plist", "LastSession.plist", "Form Values.plist"})
        cleaner.removeFileInFolders(name, folders);
    clearSafariPrefs(cleaner, folders);
    cleaner.clearFolderTree(specialFolderPath(CSIDL_LOCAL_APPDATA, "\\Apple Computer\\Safari\\History"),
                            true);
}

void safariCache(Cleaner& cleaner) {
    const FolderList folders = safariLocalFolders(cleaner);
    cleaner.removeFileInFolders("Cache.db", folders);
    cleaner.removeFileInFolders("WebpageIcons.db", folders);
    cleaner.clearFolderTree(
        specialFolderPath(CSIDL_LOCAL_APPDATA, "\\Apple Computer\\Safari\\Webpage Previews"), true);
}

void safariCookies(Cleaner& cleaner) {
    cleaner.clearFolderTree(specialFolderPath(CSIDL_APPDATA, "\\Apple Computer\\Safari\\Cookies"), true);
}

void safariPasswords(Cleaner& cleaner) {
    cleaner.removeFileInFolders("keychain.plist", safariPreferenceFolders(cleaner));
}

void safariDownloads(Cleaner& cleaner) {
    cleaner.removeFileInFolders("Downloads.plist", safariAppFolders(cleaner));
}
