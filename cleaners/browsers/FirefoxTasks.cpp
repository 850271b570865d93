// The Firefox tasks. Its profiles lie directly below one root; the places database keeps the
// history together with the bookmarks, so it is scrubbed rather than removed unless the bookmarks
// go too.
#include "cleaners/browsers/FirefoxPlacesStatements.h"
#include "cleaners/browsers/MozillaFamilyTasks.h"
#include "cleaners/browsers/MozillaProfileFiles.h"
#include "cleaners/browsers/MozillaProfiles.h"
#include "engine/platform/FileSystem.h"

namespace {

void scrubPlacesIn(Cleaner& cleaner, const FolderList& folders, const std::vector<std::string>& statements) {
    for (const std::string& folder : folders) {
        const std::string places = folder + "\\places.sqlite";
        if (fileExists(places)) cleaner.effects().scrubSqliteStore(places, statements);
    }
}

} // namespace

void firefoxHistory(Cleaner& cleaner) {
    const FolderList folders = firefoxDeepFolders(cleaner);
    cleaner.removeFileInFolders("history.dat", folders);
    if (cleaner.options().browser.bookmarks & kBitFirefox) {
        cleaner.removeFileInFolders("places.sqlite", folders);
        for (const std::string& folder : folders)
            cleaner.removeFilesByPrefix(folder + "\\bookmarkbackups", "bookmarks-", 1, true);
    } else {
        // On the older schema the blanking fails on its unique addresses whenever more than one
        // place is affected; the scrub's secure delete still overwrites what the deletes remove.
        scrubPlacesIn(cleaner, folders, kFirefoxPlacesStatements);
    }
    cleaner.removeFileInFolders("formhistory.dat", folders);
    cleaner.removeFileInFolders("formhistory.sqlite", folders);
    clearDownloadFolderPrefs(cleaner, folders);
}

void firefoxPurgeDeleted(Cleaner& cleaner) {
    scrubPlacesIn(cleaner, firefoxProfileFolders(cleaner), {"VACUUM"});
}

void firefoxCache(Cleaner& cleaner) {
    for (const std::string& folder : firefoxCacheProfileFolders(cleaner)) {
        FolderList files;
        cleaner.listFiles(folder + "\\Cache", files);
        for (const std::string& path : files)
            if (fileExists(path)) cleaner.removeFile(path);
    }
}

void firefoxCookies(Cleaner& cleaner) {
    for (const std::string& folder : firefoxProfileFolders(cleaner)) {
        cleaner.removeFileInFolders("cookies.txt", {folder});
        cleaner.removeFileInFolders("cookies.sqlite", {folder});
    }
}

void firefoxPasswords(Cleaner& cleaner) {
    const FolderList folders = firefoxProfileFolders(cleaner);
    for (const char* name : {"signons.txt", "signons2.txt", "signons3.txt"}) cleaner.removeFileInFolders(name, folders);
}

void firefoxDownloads(Cleaner& cleaner) {
    const FolderList folders = firefoxRootAndProfileFolders(cleaner);
    cleaner.removeFileInFolders("downloads.rdf", folders);
    cleaner.removeFileInFolders("downloads.sqlite", folders);
}
