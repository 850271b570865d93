// The tasks of a Firefox-family browser, Firefox's first. The profiles of its first versions lie directly
// below one root; later ones may also be listed in profiles.ini or lie in the local Profiles folder alone:
// each task works on the first, then on the others that the first list does not hold
// (FirefoxProfileFolders.h), and on the current layout in every profile (FirefoxCurrentLayout.h). The places
// database keeps the history together with the bookmarks, so it is scrubbed rather than removed unless the
// bookmarks go too.
#include "cleaners/browsers/CookieStores.h"
#include "cleaners/browsers/mozilla/FirefoxCurrentLayout.h"
#include "cleaners/browsers/mozilla/FirefoxPlacesStatements.h"
#include "cleaners/browsers/mozilla/FirefoxProfileFolders.h"
#include "cleaners/browsers/mozilla/MozillaFamilyTasks.h"
#include "cleaners/browsers/mozilla/MozillaProfileFiles.h"
#include "cleaners/browsers/mozilla/MozillaProfiles.h"
#include "engine/platform/FileSystem.h"

namespace {

void scrubPlacesIn(Cleaner& cleaner, const FolderList& folders,
                   const std::vector<ScrubStatement>& statements) {
    for (const std::string& folder : folders) {
        const std::string places = folder + "\\places.sqlite";
        if (fileExists(places)) cleaner.effects().scrubSqliteStore(places, statements);
    }
}

} // namespace

void firefoxHistory(Cleaner& cleaner, const FirefoxBrowser& browser) {
    const FolderList profiles = everyFirefoxProfileFolder(cleaner, browser);
    const FolderList folders = joinedWithoutDuplicates(firefoxDeepFolders(cleaner, browser), profiles);
    cleaner.removeFileInFolders("history.dat", folders);
    if (cleaner.options().browser.bookmarks & browser.bit) {
        cleaner.removeFileInFolders("places.sqlite", folders);
        removeFirefoxHistoryStores(cleaner, profiles);
        for (const std::string& folder : folders)
            cleaner.removeFilesByPrefix(folder + "\\bookmarkbackups", "bookmarks-", 1, true);
    } else {
        // On the older schema the blanking fails on its unique addresses whenever more than one
        // place is affected; the scrub's secure delete still overwrites what the deletes remove.
        scrubFirefoxHistoryStores(cleaner, folders);
    }
    cleaner.removeFileInFolders("formhistory.dat", folders);
    cleaner.removeFileInFolders("formhistory.sqlite", folders);
    removeFirefoxFormsAndSessions(cleaner, profiles);
    clearDownloadFolderPrefs(cleaner, folders);
}

void firefoxPurgeDeleted(Cleaner& cleaner, const FirefoxBrowser& browser) {
    const FolderList profiles = everyFirefoxProfileFolder(cleaner, browser);
    scrubPlacesIn(cleaner, joinedWithoutDuplicates(firefoxProfileFolders(cleaner, browser), profiles),
                  {compactFile()});
}

void firefoxCache(Cleaner& cleaner, const FirefoxBrowser& browser) {
    const FolderList profiles = everyFirefoxProfileFolder(cleaner, browser);
    for (const std::string& folder : firefoxCacheProfileFolders(cleaner, browser)) {
        FolderList files;
        cleaner.listFiles(folder + "\\Cache", files);
        for (const std::string& path : files)
            if (fileExists(path)) cleaner.removeFile(path);
    }
    emptyFirefoxCacheFolders(cleaner, profiles);
}

void firefoxCookies(Cleaner& cleaner, const FirefoxBrowser& browser) {
    const CookieKeepList* list = cleaner.cookiesToKeep();
    if (!list) return;
    const FolderList profiles = everyFirefoxProfileFolder(cleaner, browser);
    const FolderList folders = joinedWithoutDuplicates(firefoxProfileFolders(cleaner, browser), profiles);
    // The first versions kept the cookies in a Netscape-format text file.
    clearNetscapeCookieFiles(cleaner, *list, folders);
    clearFirefoxCookieStores(cleaner, *list, folders);
}

void firefoxPasswords(Cleaner& cleaner, const FirefoxBrowser& browser) {
    const FolderList profiles = everyFirefoxProfileFolder(cleaner, browser);
    const FolderList folders = joinedWithoutDuplicates(firefoxProfileFolders(cleaner, browser), profiles);
    for (const char* name : {"signons.txt", "signons2.txt", "signons3.txt"})
        cleaner.removeFileInFolders(name, folders);
    removeFirefoxLoginStores(cleaner, profiles);
}

void firefoxDownloads(Cleaner& cleaner, const FirefoxBrowser& browser) {
    const FolderList profiles = everyFirefoxProfileFolder(cleaner, browser);
    const FolderList folders =
        joinedWithoutDuplicates(firefoxRootAndProfileFolders(cleaner, browser), profiles);
    cleaner.removeFileInFolders("downloads.rdf", folders);
    cleaner.removeFileInFolders("downloads.sqlite", folders);
    scrubFirefoxDownloadStores(cleaner, profiles);
}
