#include "cleaners/browsers/safari/SafariTasks.h"

#include "cleaners/browsers/CookieFiles.h"
#include "cleaners/browsers/safari/SafariCookieFiles.h"
#include "cleaners/browsers/safari/SafariFolders.h"
#include "cleaners/browsers/safari/SafariPrefs.h"
#include "engine/platform/FileSystem.h"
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
    const CookieKeepList* keep = cleaner.cookiesToKeep();
    if (!keep) return;
    const std::string folder = specialFolderPath(CSIDL_APPDATA, "\\Apple Computer\\Safari\\Cookies");
    // The files are addressed through the folder: a folder that is a link leads elsewhere.
    if (isLink(folder) || !cleaner.mayWalk(folder)) return;
    const std::pair<const char*, CookieFileReader> files[] = {
        {"\\Cookies.plist", filterSafariCookiesPlist},
        {"\\Cookies.binarycookies", filterSafariBinaryCookies}};
    for (const auto& file : files) {
        const std::string path = folder + file.first;
        if (fileExists(path)) clearCookieFile(cleaner, path, *keep, file.second);
    }
    // Whatever else the folder holds went with the cookies before there was a list, and still does
    // without one.
    if (keep->empty()) cleaner.clearFolderTree(folder, true);
}

void safariPasswords(Cleaner& cleaner) {
    cleaner.removeFileInFolders("keychain.plist", safariPreferenceFolders(cleaner));
}

void safariDownloads(Cleaner& cleaner) {
    cleaner.removeFileInFolders("Downloads.plist", safariAppFolders(cleaner));
}
