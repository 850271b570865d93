/*
 * Carries out the Opera clean tasks on the lists from OperaFolders. History, passwords, downloads
 * and speed dial remove named files in those folders. The cache task clears the cache folders
 * found in each one. The cookie task rewrites each cookies4.dat through filterOperaCookieFile,
 * keeping the hosts the user keeps.
 */
#include "cleaners/browsers/opera/OperaTasks.h"

#include "cleaners/browsers/CookieFiles.h"
#include "cleaners/browsers/opera/OperaCookieFile.h"
#include "cleaners/browsers/opera/OperaFolders.h"
#include "cleaners/browsers/opera/OperaPrefs.h"
#include "engine/platform/FileSystem.h"

void operaHistory(Cleaner& cleaner) {
    const FolderList folders = operaDeepFolders(cleaner);
    for (const char* name : {"opera.dir", "global.dat", "global_history.dat", "vlink4.dat", "autosave.win",
                             "autosave.win.bak", "typed_history.hml.win", "typed_history.xml"})
        cleaner.removeFileInFolders(name, folders);
    // The same deep list serves the preference edit, so the preference files anywhere below the
    // roaming folder or an install directory lose their folder lines.
    clearOperaFolderPrefs(cleaner, folders);
}

void operaCache(Cleaner& cleaner) {
    for (const std::string& folder : operaCacheFolders(cleaner)) {
        for (const char* name : {"\\cache4", "\\images", "\\opcache", "\\cache", "\\icons", "\\vps"}) {
            // A link in the folder's place is left alone by the walk, as every link it meets.
            const std::string cache = folder + name;
            if (fileExists(cache)) cleaner.clearFolderTree(cache, true);
        }
    }
}

void operaCookies(Cleaner& cleaner) {
    const CookieKeepList* keep = cleaner.cookiesToKeep();
    // Without a keep list the task does nothing, and every cookie file stays as it is.
    if (!keep) return;
    for (const std::string& folder : operaDeepFolders(cleaner)) {
        // The file is addressed through its folder: a folder that is a link leads elsewhere.
        if (folder.empty() || isLink(folder) || !cleaner.mayWalk(folder)) continue;
        const std::string path = folder + "\\cookies4.dat";
        if (fileExists(path)) clearCookieFile(cleaner, path, *keep, filterOperaCookieFile);
    }
}

void operaPasswords(Cleaner& cleaner) {
    cleaner.removeFileInFolders("wand.dat", operaDeepFolders(cleaner));
}

void operaDownloads(Cleaner& cleaner) {
    // The root list is used here, so a download.dat lying directly in the roaming Opera folder is
    // removed too.
    cleaner.removeFileInFolders("download.dat", operaRootFolders(cleaner));
}

void operaSpeedDial(Cleaner& cleaner) {
    const FolderList folders = operaDeepFolders(cleaner);
    for (const std::string& folder : folders) {
        const std::string thumbnails = folder + "\\thumbnails";
        if (fileExists(thumbnails)) cleaner.clearFolderTree(thumbnails, true);
    }
    // The thumbnail folders are cleared first, then the speed-dial files in the same folders are
    // removed.
    cleaner.removeFileInFolders("speeddial.ini", folders);
    cleaner.removeFileInFolders("opthumb.dat", folders);
}
