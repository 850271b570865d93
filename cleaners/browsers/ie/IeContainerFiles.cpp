#include "cleaners/browsers/ie/IeContainerFiles.h"

#include "cleaners/browsers/ie/IeCookies.h"
#include "cleaners/browsers/ie/IeRules.h"
#include "engine/effects/EffectItems.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

#include <cstdint>
#include <vector>

namespace {

// The folder followed by every folder below it, parents before their children; nothing when the
// folder is unresolved or refused by the folder guard. `owner` is the special folder it is, if any.
FolderList withSubfolders(Cleaner& cleaner, const std::string& folder, int owner = kNoOwner) {
    FolderList folders;
    if (!cleaner.mayWalk(folder, owner)) return folders;
    folders.push_back(folder);
    cleaner.listSubfoldersRecursive(folder, folders, owner);
    return folders;
}

void clearIndexDatContentBelow(Cleaner& cleaner, int csidl) {
    clearIndexDatContent(cleaner, withSubfolders(cleaner, specialFolderPath(csidl), csidl));
}

void append(FolderList& list, const FolderList& more) {
    list.insert(list.end(), more.begin(), more.end());
}

} // namespace

void clearIndexDatContent(Cleaner& cleaner, const FolderList& folders) {
    const std::uint64_t limit = indexDatLimit(cleaner.options().ie.maxIndexDatSize);
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string path = folder + "\\index.dat";
        if (!fileExists(path)) continue;
        cleaner.effects().removeFileOrLeaveIt(path);

        // What the removal left is in use: its data is zeroed instead, the file keeping its length.
        // A file the removal took away has nothing left to zero: the next folder's file is next.
        std::uint64_t length = 0;
        if (!cleaner.effects().zeroContainerData(path, limit, length)) continue;
        if (length > limit) cleaner.effects().showMessage("Warning", indexDatTooLargeText(path, length));
    }
}

void clearIeHistoryIndexDat(Cleaner& cleaner) {
    clearIndexDatContentBelow(cleaner, CSIDL_HISTORY);
}

void clearIeCacheIndexDat(Cleaner& cleaner) {
    clearIndexDatContentBelow(cleaner, CSIDL_INTERNET_CACHE);
}

void clearIeCookiesIndexDat(Cleaner& cleaner) {
    const CookieKeepList* keep = cleaner.cookiesToKeep();
    if (!keep) return;
    if (!ieKeptHostHasCookies(cleaner, *keep)) {
        clearIndexDatContentBelow(cleaner, CSIDL_COOKIES);
        return;
    }
    // The container indexes every cookie, the kept ones too: clearing it would lose them.
    for (const std::string& folder :
         withSubfolders(cleaner, specialFolderPath(CSIDL_COOKIES), CSIDL_COOKIES)) {
        const std::string path = folder + "\\index.dat";
        std::uint64_t size = 0;
        if (fileExists(path) && fileSize(path, size))
            cleaner.effects().reportStayed(fileItem(path, size),
                                           "holds the index of the cookies of the sites kept");
    }
}

void clearIeDownloads(Cleaner& cleaner) {
    cleaner.removeFileInFolders(
        "index.dat",
        withSubfolders(cleaner, specialFolderPath(CSIDL_APPDATA, "\\Microsoft\\Windows\\IEDownloadHistory")));
}

void deleteIeExtraIndexDatFiles(Cleaner& cleaner) {
    const std::string appData = specialFolderPath(CSIDL_APPDATA);
    if (appData.empty()) return;
    const OptionSet& options = cleaner.options();
    FolderList folders;
    if (options.ie.compatCacheIndexDat)
        append(folders, withSubfolders(cleaner, appData + "\\Microsoft\\Windows\\IECompatCache"));
    if (options.ie.privacIEIndexDat) {
        append(folders, withSubfolders(cleaner, appData + "\\Microsoft\\Windows\\PrivacIE"));
        // Without a "Roaming" component there is no DOM-storage folder to derive, and the
        // application-data folder itself must not be swept for index.dat files.
        append(folders, withSubfolders(cleaner, domStorageFolder(appData)));
    }
    cleaner.removeFileInFolders("index.dat", folders);
}
